"""Which pictogram (a Game Icons name) stands for what, and in which tint.

Tints name colours of the look's palette (`ui` and `world` in palette.json) or are plain hex colours. Boost kinds
are long names made of words ("FoodProductionSpeedPercent"); their pictures are composed from `SUBJECTS` (the
big pictogram: the first word of the name found there) and `MODIFIERS` (a small badge: the first word found
there), so that every kind gets a picture and related kinds look related.
"""

RESOURCES = {
    "Food": ("wheat", "gold"), "Wood": ("wood-pile", "#c98a4b"), "Stone": ("stone-block", "#c9ccd2"),
    "Iron": ("metal-bar", "#8fa8c8"), "Silver": ("crown-coin", "#dfe6ee"), "Gold": ("two-coins", "gold"),
    "XP": ("star-medal", "gold"), "VipPoints": ("crown", "gold"), "FragmentGem": ("crystal-growth", "#b98ae6"),
    "Drafts": ("scroll-unfurled", "text"), "Influence": ("fist", "gold"), "Power": ("fist", "red"),
    "Energy": ("energy-tank", "green"), "Empty": ("cancel", "dim"), "Subscription": ("ticket", "gold"),
}

# Item kinds with a name of their own: (pictogram, tint).
CARDS = {
    "CardVipPoints": ("crown", "gold"), "CardVipTime": ("stopwatch", "gold"), "CardHeroEnergy": ("energy-tank", "green"),
    "CardTeleport": ("magic-portal", "blue"), "CardRandomTeleport": ("perspective-dice-six-faces-random", "blue"),
    "CardRevertTeleport": ("return-arrow", "blue"), "CardMoveToDifferentKingdom": ("world", "blue"),
    "CardNewbieMoveToDifferentKingdom": ("world", "green"), "CardChangeHeroName": ("quill-ink", "text"),
    "CardChangePlayerName": ("quill-ink", "gold"), "CardChangePlayerAvatar": ("portrait", "gold"),
    "CardChangeCityName": ("castle", "gold"), "CardChangeAllianceName": ("quill-ink", "blue"),
    "CardChangeAllianceBanner": ("knight-banner", "blue"), "CardMarchSpeed": ("sprint", "blue"),
    "CardChangeHero": ("swap-bag", "gold"), "CardDeleteBuilding": ("hammer-break", "red"),
    "CardHeroPointsReset": ("backward-time", "gold"), "CardRefreshDailyQuest": ("scroll-unfurled", "green"),
    "CardRefreshClanQuest": ("scroll-unfurled", "blue"), "CardRefreshVipQuest": ("scroll-unfurled", "gold"),
    "CardAddInventorySlot": ("knapsack", "green"), "CardGroupAttackSlot": ("crossed-swords", "red"),
    "CardMarchBoost": ("sprint", "green"), "CardRecallMarch": ("return-arrow", "red"),
    "CardIncreaseLandmarksLimit": ("flag-objective", "green"), "Unknown": ("uncertainty", "dim"),
}

# Resource and speed-up cards (named by their lower-cased id): the kind's pictogram with the amount written on it.
BOOST_CARDS = {"CardFood": "Food", "CardWood": "Wood", "CardStone": "Stone", "CardIron": "Iron",
               "CardSilver": "Silver", "CardGold": "Gold", "CardXP": "XP", "CardTimeBoost": ("hourglass", "blue")}

# Each material's pictogram, by the material's id, so that it shows what the material's name says.
MATERIALS = {"Material1": "animal-hide", "Material2": "broken-bone", "Material3": "metal-bar",
             "Material4": "ivory-tusks", "Material5": "feather", "Material6": "fish-scales", "Material7": "rock-golem",
             "Material8": "rune-stone"}
EQUIPMENT_PLACES = {1: "visored-helm", 2: "gem-necklace", 3: "breastplate", 4: "leather-boot", 5: "round-shield",
                    6: "battle-axe", 7: "broadsword"}
SET_PICTOGRAM = "battle-gear"
GEMS = {"11": "#c8503f", "12": "#4a86c5", "13": "#4f9a4a", "14": "#e2b45a", "15": "#dfe6ee", "16": "#2f9c97",
        "21": "#b98ae6", "22": "#e88a3c"}
KNIFE = "bowie-knife"

UNITS = {"Infantry": "swordman", "Cavalry": "mounted-knight", "Archers": "bowman", "Siege": "catapult",
         "Spies": "hooded-figure", "Beasts": "wolf-head"}

HEROES = {"Animal": "bear-head", "Infantry": "spartan-helmet", "Ranged": "bow-arrow", "Spy": "cowled",
          "Technic": "gears", "Cavalery": "horse-head"}
# Each hero kind's face, and its class's emblem as a badge.
HERO_FACES = {"AnimalFemale": "woman-elf-face", "AnimalMale": "barbarian", "InfantryFemale": "swordwoman",
              "InfantryMale": "spartan-helmet", "RangedFemale": "elf-helmet", "RangedMale": "hood",
              "SpyFemale": "female-vampire", "SpyMale": "ninja-mask", "TechnicFemale": "mining-helmet",
              "TechnicMale": "dwarf-face", "CavaleryFemale": "crested-helmet", "CavaleryMale": "black-knight-helm"}

AVATARS = ["visored-helm", "woman-elf-face", "crested-helmet", "elf-helmet", "viking-helmet", "crowned-heart",
           "overlord-helm", "queen-crown", "samurai-helmet", "nun-face"]

EQUIP_SLOTS = {"Sets": "battle-gear", "Helmets": "visored-helm", "Armor": "breastplate", "Weapon": "broadsword",
               "Boots": "leather-boot", "Amulets": "gem-necklace", "Shield": "round-shield"}

ITEM_CATEGORIES = {"Resources": "wheat", "TimeBooster": "hourglass", "Equipment": "breastplate", "VIPItem": "crown",
                   "ResBooster": "profit", "HeroItem": "visored-helm", "Shield": "round-shield",
                   "ArmyBoosters": "crossed-swords", "Material": "wood-pile", "Gem": "gems", "Unit": "swordman",
                   "Other": "swap-bag"}

# Research groups, and a research's picture by the boost it gives (see SUBJECTS).
RESEARCH_GROUPS = {"Economy": ("profit", "green"), "Espionage": ("hooded-figure", "dim"),
                   "Military": ("crossed-swords", "red"), "Research": ("open-book", "blue"),
                   "Invaders": ("troll", "red"), "Beast": ("wolf-head", "#c98a4b"),
                   "MilitaryUpgrade": ("upgrade", "gold"), "UndefinedGroup": ("open-book", "dim")}

SUBJECTS = [
    ("Food", "wheat", "gold"), ("Wood", "wood-pile", "#c98a4b"), ("Stone", "stone-block", "#c9ccd2"),
    ("Iron", "metal-bar", "#8fa8c8"), ("Silver", "crown-coin", "#dfe6ee"), ("Gold", "two-coins", "gold"),
    ("Infantry", "swordman", "red"), ("Cavalry", "mounted-knight", "red"), ("Archers", "bowman", "red"),
    ("Siege", "catapult", "red"), ("Spies", "hooded-figure", "dim"), ("Spy", "hooded-figure", "dim"),
    ("Beasts", "wolf-head", "#c98a4b"), ("Monster", "troll", "red"), ("Invader", "troll", "red"),
    ("Hero", "visored-helm", "gold"), ("Building", "trowel", "gold"), ("Research", "open-book", "blue"),
    ("Train", "barracks-tent", "red"), ("March", "footprint", "blue"), ("Hospital", "health-potion", "red"),
    ("Healing", "health-potion", "red"), ("Craft", "anvil", "dim"), ("Fuse", "cut-diamond", "blue"),
    ("Gem", "gems", "blue"), ("Wall", "stone-tower", "text"), ("WatchTower", "watchtower", "text"),
    ("Troop", "crossed-swords", "red"), ("Units", "crossed-swords", "red"), ("Army", "crossed-swords", "red"),
    ("Resource", "swap-bag", "green"), ("Mining", "mining", "green"), ("XP", "star-medal", "gold"),
    ("Vip", "crown", "gold"), ("Quest", "scroll-unfurled", "green"), ("Influence", "fist", "gold"),
    ("Attack", "crossed-swords", "red"), ("Defence", "shield", "blue"), ("Immune", "shield", "blue"),
    ("Shield", "shield", "blue"), ("Timer", "hourglass", "blue"), ("Inventory", "knapsack", "green"),
    ("Teleport", "magic-portal", "blue"), ("Alliance", "knight-banner", "blue"), ("Energy", "energy-tank", "green"),
    ("Item", "swap-bag", "gold"), ("Set", "battle-gear", "gold"), ("Overall", "sprint", "blue"),
]
MODIFIERS = [
    ("Attack", "crossed-swords", "red"), ("Defence", "shield", "blue"), ("Health", "heart-plus", "green"),
    ("Speed", "sprint", "blue"), ("Capacity", "knapsack", "gold"), ("Protection", "shield", "blue"),
    ("Production", "profit", "green"), ("Max", "upgrade", "gold"), ("Number", "upgrade", "gold"),
    ("Regeneration", "heart-plus", "green"), ("Cost", "two-coins", "gold"), ("Critical", "bullseye", "red"),
    ("Upkeep", "wheat", "gold"), ("Debuf", "broken-shield", "red"), ("Range", "eye-target", "blue"),
    ("Unlock", "open-treasure-chest", "gold"), ("Flag", "checked-shield", "green"),
]
DEFAULT_SUBJECT = ("upgrade", "gold")

MONSTERS = {"Monster": ("troll", "#7fae4e"), "Npc": ("orc-head", "#9c8a5a")}
MONSTER_KINDS = {"Monster_Troll": "troll", "Monster_Wyvern": "wyvern", "Monster_Golem": "rock-golem",
                 "Monster_Harpy": "harpy", "Npc_OrcRaider": "orc-head", "Npc_OrcWarlord": "ogre"}

RANKS = {"UndefinedRank": ("person", "dim"), "NotAMember": ("person", "dim"), "Rookie": ("rank-1", "dim"),
         "Warrior": ("rank-2", "green"), "Ensign": ("rank-3", "blue"), "General": ("crown", "blue"),
         "Chief": ("crown", "gold")}

# The roles an alliance gives its members, as their rows show them.
ROLES = {"UndefinedRole": ("person", "dim"), "TreasurerRole": ("two-coins", "gold"), "RecruiterRole": ("person", "green"),
         "WarmongerRole": ("crossed-swords", "red"), "PunishedRole": ("hooded-figure", "red"),
         "NoRole": ("person", "dim"), "ChiefRole": ("crown", "gold")}

# The alliance halls' shield cycle on the events screen, by the halls' state.
HALL_CYCLE = {"shields_up": ("checked-shield", "gold"), "shields_down": ("broken-shield", "red")}
LADDER_GOALS = {"ResourcesGoal": ("swap-bag", "green"), "InvadersGoal": ("troll", "red"),
                "OpponentsGoal": ("crossed-swords", "red"), "InfluenceGoal": ("fist", "gold"),
                "PowerGoal": ("fist", "red"), "QuestsGoal": ("scroll-unfurled", "green"),
                "TrainArmy": ("barracks-tent", "red"), "FightForAllianceHall": ("knight-banner", "blue")}

REPORTS = {
    "None": ("envelope", "dim"), "SuccessfulAttack": ("crossed-swords", "green"),
    "FailedAttack": ("crossed-swords", "red"), "SuccessfulDefence": ("shield", "green"),
    "FailedDefence": ("broken-shield", "red"), "SuccessfulEspionage": ("spy", "green"),
    "FailedEspionage": ("spy", "red"), "SuccessfulGathering": ("swap-bag", "green"),
    "ReceivedTradeConvoy": ("old-wagon", "gold"), "ReinforcementSend": ("sprint", "blue"),
    "ReinforcementRecieved": ("knight-banner", "blue"), "SuccessfulDefenceEspionage": ("eye-shield", "green"),
    "FailedDefenceEspionage": ("eye-shield", "red"), "MarchPurposeMismatchKind": ("uncertainty", "dim"),
    "SuccessfulJointAttack": ("sword-clash", "green"), "FailedJointAttack": ("sword-clash", "red"),
    "SuccessfulDefenceJointAttack": ("checked-shield", "green"), "FailedDefenceJointAttack": ("cracked-shield", "red"),
    "SuccessfulMonsterAttack": ("troll", "green"), "SuccessfulInvaderSpotGathering": ("open-treasure-chest", "gold"),
}

BUNDLES = {"military_bundle": ("crossed-swords", "red"), "craft_bundle": ("anvil", "dim"),
           "economy_bundle": ("profit", "green"), "general_bundle": ("open-treasure-chest", "gold"),
           "booster_bundle": ("hourglass", "blue"), "gold_bundle": ("two-coins", "gold"),
           "s_resources_bundle": ("wheat", "green"), "s_silver": ("crown-coin", "#dfe6ee"),
           "s_gold_bundle": ("coins-pile", "gold"), "s_thief_bundle": ("hooded-figure", "dim"),
           "relics_bundle": ("crystal-growth", "#b98ae6")}

# Backgrounds named by the boost rules and by events: (pictogram, tint).
BACKGROUNDS = {"influence_goal_big": ("laurel-crown", "gold"), "reinforcment_sent_news": ("sprint", "blue"),
               "train_army_big": ("barracks-tent", "red"), "attack_success_background": ("crossed-swords", "red"),
               "opponents_goal_big": ("sword-clash", "red"), "defence_success_background": ("shield", "blue"),
               "reinforcment_resived_news": ("knight-banner", "blue"), "power_goal_big": ("fist", "red"),
               "resources_background": ("swap-bag", "green"), "resources_goal_big": ("profit", "green"),
               "alliance_hall_news": ("castle", "blue"), "invaders_goal_big": ("troll", "red")}

LOOTS = {"LootCommon": ("chest", "#c98a4b"), "Loot101175": ("chest", "green"), "Loot101176": ("chest", "blue"),
         "Loot101177": ("locked-chest", "#b98ae6"), "Loot101178": ("locked-chest", "gold"),
         "Loot101180": ("open-treasure-chest", "blue")}

HALL_BONUS = {1: "barracks-tent", 2: "trowel", 3: "open-book", 4: "mining"}

# An alliance's banner: the cloth's colours by colour code (from 0), the trims of the eight cuts, the eight emblems.
BANNER_COLOURS = ["#4a86c5", "#c8503f", "#4f9a4a", "#e2b45a", "#7b5cc0", "#2f9c97", "#c98a4b", "#46536a", "#a9b1bd"]
BANNER_TRIMS = ["gold", "text", "dim", "gold"]
BANNER_LOGOS = ["wolf-head", "castle", "crossed-swords", "laurel-crown", "crown", "visored-helm", "open-book",
                "crystal-growth"]

# Pictograms of the HUD, menus and widgets: name: (pictogram, tint).
UI_ICONS = {
    "icon_kingdom": ("treasure-map", "gold"), "icon_items": ("knapsack", "gold"), "icon_troops": ("crossed-swords", "gold"),
    "icon_mail": ("envelope", "gold"), "icon_contacts": ("conversation", "gold"), "icon_alliance": ("knight-banner", "gold"), "icon_menu": ("hamburger-menu", "gold"),
    "icon_events": ("laurel-crown", "gold"), "icon_chest": ("open-treasure-chest", "gold"), "time": ("hourglass", "text"),
    "icon_vip": ("crown", "gold"),
    "icon_check": ("check-mark", "green"), "icon_survey": ("checklist", "gold"), "icon_star": ("round-star", "gold"), "icon_star_empty": ("round-star", "dim"),
    "icon_quest": ("scroll-unfurled", "gold"), "icon_daily_quests": ("sundial", "gold"),
    "icon_build": ("hammer-nails", "gold"),
    "icon_upgrade_arrow": ("upgrade", "green"), "icon_upgrade_arrow_full": ("upgrade", "gold"),
    "icon_research": ("open-book", "gold"), "icon_march": ("sprint", "gold"), "icon_settings": ("gears", "text"),
    "icon_chat": ("talk", "text"), "icon_shop": ("shop", "gold"), "icon_heroes": ("visored-helm", "gold"),
    "chat_widget_main": ("talk", "gold"), "chat_widget_alliance": ("knight-banner", "blue"),
    "icon_lock": ("padlock", "dim"), "icon_info": ("info", "blue"), "icon_power": ("fist", "gold"),
    "icon_search": ("magnifying-glass", "text"), "icon_location": ("position-marker", "gold"),
    # The pictograms of the timer kinds, and of the resource capacities of the boost rows.
    "04_build": ("hammer-nails", "gold"), "06_troops_training": ("swordman", "gold"),
    "05_knowledge": ("open-book", "gold"), "marches_number": ("sprint", "gold"), "12_poduction": ("anvil", "gold"),
    "22_lives": ("health-potion", "red"), "beasts": ("wolf-head", "gold"), "02_info": ("info", "blue"),
    "10_hero": ("visored-helm", "gold"),
    "45_food_capacity": ("wheat", "gold"), "46_wood": ("wood-pile", "#c98a4b"),
    "44_stone_capacity": ("stone-block", "#c9ccd2"), "47_iron_capacity": ("metal-bar", "#8fa8c8"),
    "48_silver_capacity": ("crown-coin", "#dfe6ee"), "icon_incoming": ("crossed-swords", "text"),
    # The players at the alliance's door (its join requests), and those inside it (its members).
    "icon_join_requests": ("entry-door", "gold"), "icon_members": ("three-friends", "gold"),
    "icon_fold": ("contract", "text"), "icon_unfold": ("expand", "text"),
    # The arrow of a row that folds out: it points right while folded and is turned down as the row opens.
    "icon_disclosure": ("play-button", "gold"),
    # The experience and influence that a building's next level brings.
    "xp_bonus_percent_pic": ("star-medal", "gold"), "15_power": ("fist", "gold"),
    # The kingdom map's navigation and its popups.
    "icon_home": ("house", "gold"), "icon_coordinates": ("compass", "gold"), "icon_bookmarks": ("bookmarklet", "gold"),
    "icon_watchtower": ("watchtower", "gold"), "icon_minimap": ("radar-sweep", "gold"), "icon_halls": ("castle", "gold"),
    "icon_kingdoms": ("world", "gold"), "icon_home_arrow": ("plain-arrow", "gold"), "icon_garrison": ("camping-tent", "gold"),
    "icon_shield": ("round-shield", "blue"), "icon_spy": ("spyglass", "text"), "icon_energy": ("lightning-trio", "gold"),
    "icon_boosters": ("magic-potion", "green"),
    # The HUD's news button, and its connection indicator: open, slow to answer, lost.
    "icon_news": ("newspaper", "gold"), "icon_connection": ("aerial-signal", "green"),
    "icon_connection_slow": ("aerial-signal", "gold"), "icon_connection_lost": ("unplugged", "red"),
    # The colours of the player's map markers.
    "icon_marker_red": ("position-marker", "red"), "icon_marker_green": ("position-marker", "green"),
    "icon_marker_purple": ("position-marker", "#b07ce0"), "icon_marker_orange": ("position-marker", "#f0a040"),
    "icon_marker_blue": ("position-marker", "blue"),
    # The social accounts a game account links to, by kind.
    "account_fb": ("person", "blue"), "account_google_play_service": ("gamepad", "green"),
    "account_game_center": ("joystick", "green"), "account_vk": ("person", "blue"), "account_ok": ("person", "gold"),
    "account_selvane": ("linked-rings", "gold"), "account_cindral": ("linked-rings", "blue"),
    "icon_restore": ("backup", "gold"), "icon_privacy": ("checked-shield", "blue"),
    # The entries of the game menu that the HUD's pictograms do not cover.
    "menu_profile": ("person", "gold"), "menu_counselor": ("wooden-sign", "gold"), "menu_campaign": ("castle", "gold"),
    "menu_daily_bonus": ("calendar", "gold"), "menu_ratings": ("podium", "gold"), "menu_pvp": ("sword-clash", "red"),
    "menu_gacha": ("locked-chest", "gold"), "menu_forge": ("anvil", "gold"), "menu_workshop": ("cut-diamond", "blue"),
    "menu_satellites": ("stone-tower", "blue"), "menu_blacklist": ("skull-crossed-bones", "red"),
    "menu_moderation": ("checked-shield", "red"), "menu_how_to_play": ("spell-book", "gold"),
    # The rankings: the flag on the first ten places.
    "ranking_top_flag": ("flag-objective", "gold"),
    # The city's statistics, by what each counts.
    "07_damage_troops": ("crossed-swords", "red"), "08_defence": ("round-shield", "blue"),
    "37_supply": ("knight-banner", "blue"), "38_hero": ("visored-helm", "gold"), "39_other": ("swordman", "gold"),
    "41_buildings": ("castle", "gold"), "ah_stat": ("stone-tower", "gold"), "51_satellit": ("stone-tower", "blue"),
    "42_supply_recource": ("swap-bag", "green"), "43_res": ("profit", "green"),
    "40_citadel_statistics": ("histogram", "gold"),
    # The gem catalogue's groups that the city's statistics lack: economy and the other boosts.
    "received_trade_convoy": ("profit", "green"), "undefined_troop": ("cut-diamond", "gold"),
    # The counselor's tasks.
    "11_clan_list": ("knight-banner", "gold"), "2_items_resources": ("hammer-nails", "gold"),
    "21_academy_research": ("open-book", "gold"), "37_marsh_force": ("sprint", "gold"),
    "5_items_warriors": ("troll", "#7fae4e"), "22_hero_skills_main": ("visored-helm", "gold"),
    "18_barrack_training": ("barracks-tent", "red"), "34_forge_materials": ("anvil", "gold"),
    "35_forge_craft": ("swordman", "gold"), "24_workshop_combine": ("cut-diamond", "blue"),
    "25_workshop_fuse_gems": ("gem-pendant", "blue"),
    "menu_help": ("help", "blue"), "menu_debug": ("big-gear", "red"), "menu_dice": ("dice-six-faces-five", "gold"),
    "menu_vip": ("queen-crown", "gold"),
    # The system reports of the mail, by kind.
    "mail_icon_mail": ("envelope", "gold"), "26_huma_campaign": ("scroll-unfurled", "gold"),
    "personal_ladder_win": ("podium", "gold"), "clan_icon_admission": ("knight-banner", "green"),
    "clan_icon_message_clansmen": ("talk", "blue"), "clan_icon_message_wall": ("wooden-sign", "gold"),
    "clan_icon_incoming_requests": ("upgrade", "gold"), "clan_icon_disband": ("knight-banner", "red"),
    "satellite_broke_free": ("stone-tower", "red"), "satellite_captured": ("stone-tower", "green"),
    # The campaign's quests, by what they ask for.
    "cq_farm": ("wheat", "gold"), "cq_hospital": ("hammer-nails", "green"), "cq_citadel": ("castle", "gold"),
    "cq_q_optional_localization_3": ("open-book", "blue"), "cq_q_have_total_troops": ("swordman", "gold"),
    "cq_spend_food": ("wheat", "green"), "cq_q_spy_npc": ("spyglass", "text"),
    # A kind without a picture of its own shows the army's bonus; supplies sent to a town have theirs.
    "cq_army_bonus": ("crossed-swords", "gold"), "cq_34": ("swap-bag", "green"),
}

# Languages are shown by their ISO 639 codes on a two-colour flag.
LANGUAGE_CODES = {"English": "EN", "Swedish": "SV", "Russian": "RU", "Norwegian": "NO", "Spanish": "ES",
                  "Ukrainian": "UK", "German": "DE", "Portuguese": "PT", "French": "FR", "Filipino": "FIL",
                  "Italian": "IT", "Persian": "FA", "Japanese": "JA", "Hindi": "HI", "Korean": "KO", "Hebrew": "HE",
                  "Turkish": "TR", "Belarusian": "BE"}

# The mini-map's markers (round, framed in the tint) and its filter buttons (plain): name: (pictogram, tint).
MINIMAP_MARKERS = {
    "minimap_icon_food": ("wheat", "gold"), "minimap_icon_wood": ("wood-pile", "#c98a4b"),
    "minimap_icon_steel": ("metal-bar", "#8fa8c8"), "minimap_icon_stone": ("stone-block", "#c9ccd2"),
    "minimap_icon_silver": ("crown-coin", "#dfe6ee"), "minimap_icon_gold": ("two-coins", "gold"),
    "minimap_icon_city_blue": ("castle", "blue"), "minimap_icon_city_green": ("castle", "green"),
    "minimap_icon_city_red": ("castle", "red"), "minimap_icon_city_gray": ("castle", "dim"),
    "minimap_icon_monster": ("troll", "#7fae4e"), "minimap_icon_monster_nest": ("cave-entrance", "red"),
    "minimap_icon_ah_build": ("hammer-nails", "gold"), "minimap_icon_ah_resources": ("mining", "gold"),
    "minimap_icon_ah_research": ("open-book", "gold"), "minimap_icon_ah_army": ("barracks-tent", "gold"),
    "minimap_icon_ruin": ("castle-ruins", "#a59f94"), "minimap_icon_satellite_blue": ("stone-tower", "blue"),
    "minimap_icon_satellite_gray": ("stone-tower", "dim"),
}
MINIMAP_FILTERS = {
    "minimap_filter_resources": ("wheat", "gold"), "minimap_filter_monsters": ("troll", "#7fae4e"),
    "minimap_filter_ruins": ("castle-ruins", "#a59f94"), "minimap_filter_satellites": ("stone-tower", "blue"),
    "minimap_filter_monster_lairs": ("cave-entrance", "red"), "minimap_filter_ruin_resource": ("ancient-ruins", "gold"),
}
