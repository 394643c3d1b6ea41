"""How the client names the picture of a game object, mirrored here so that the art can be checked against it.

Each rule takes the object and `has`, the test of whether a sprite of a name exists, and returns the sprite name
that the client ends up with, or None. The rules follow the client's fallbacks (an item's second attempt, the
common loot, a booster's plain boost picture), so a name that resolves here shows a picture in the game.
"""

import re
import struct

# Client-side enums whose names form sprite names.
HERO_KINDS = ["AnimalFemale", "AnimalMale", "InfantryFemale", "InfantryMale", "RangedFemale", "RangedMale",
              "SpyFemale", "SpyMale", "TechnicFemale", "TechnicMale", "CavaleryFemale", "CavaleryMale"]
USER_AVATARS = ["AvatarMale1", "AvatarFemale1", "AvatarMale2", "AvatarFemale2", "AvatarMale3", "AvatarFemale3",
                "AvatarMale4", "AvatarFemale4", "AvatarMale5", "AvatarFemale5"]
EQUIPMENT_KINDS = ["Sets", "Helmets", "Armor", "Weapon", "Boots", "Amulets"]
ITEM_CATEGORIES = ["Resources", "TimeBooster", "Equipment", "VIPItem", "ResBooster", "HeroItem", "Shield",
                   "ArmyBoosters", "Material", "Gem", "Unit", "Other"]
REPORT_ICONS = ["None", "SuccessfulAttack", "FailedAttack", "SuccessfulDefence", "FailedDefence",
                "SuccessfulEspionage", "FailedEspionage", "SuccessfulGathering", "ReceivedTradeConvoy",
                "ReinforcementSend", "ReinforcementRecieved", "SuccessfulDefenceEspionage", "FailedDefenceEspionage",
                "MarchPurposeMismatchKind", "SuccessfulJointAttack", "FailedJointAttack",
                "SuccessfulDefenceJointAttack", "FailedDefenceJointAttack", "SuccessfulMonsterAttack",
                "SuccessfulInvaderSpotGathering"]

# Item kinds by the prefix of an item id. Kinds not listed here read as Unknown, which takes the same folder rule
# as the resources and cards.
UNIQUE_BOOST_KINDS = {"CardFood", "CardStone", "CardIron", "CardWood", "CardSilver", "CardGold", "CardXP",
                      "CardTimeBoost"}
FOLDER_KINDS = {"Equipment": "Equipments", "Material": "Materials", "Knife": "Knifes", "Tech": "Techs",
                "Talent": "Talents"}
TROOP_KINDS = {"Beasts", "Infantry", "Cavalry", "Archers", "Siege", "Spies"}
ACT_IMAGES = {"1": 1, "2": 1, "3": 1, "4": 1, "5": 7, "6": 2, "7": 2, "8": 2, "9": 1, "10": 1, "11": 3, "12": 1,
              "13": 4, "14": 5, "15": 6, "16": 8, "17": 9, "18": 1, "19": 2, "20": 11, "21": 12, "22": 6}


def to_underscore(text):
    if text is None:
        return ""
    out = []
    for index, char in enumerate(text):
        if char.isupper() and index > 0 and (text[index - 1].islower() or text[index - 1].isdigit()):
            out.append("_")
        out.append("-" == char and "_" or char)
    return "".join(out).lower()


def external(name, has):
    name = to_underscore(name)
    return name if has(name) else None


def preview(path, has):
    return external(path.rsplit("/", 1)[-1], has)


def read_enums(proto_texts):
    """Enum name to its member names in declared order (prefixes stripped), and to {member: number}."""
    enums = {}
    for text in proto_texts:
        for name, body in re.findall(r"^enum (\w+) \{(.*?)^\}", text, re.S | re.M):
            members = {}
            for member, number in re.findall(r"(\w+)\s*=\s*(-?\d+)", body):
                members[member[len(name) + 1:] if member.startswith(name + "_") else member] = int(number)
            enums[name] = members
    return enums


# Heroes and avatars

def hero_avatar(kind, has):
    return external(kind + "Avatar", has)


def hero_skin(kind, has):
    return external(kind + "Skin", has)


def hero_class_icon(kind, has):
    for cut in ("Male", "Female"):
        if cut in kind:
            return external(kind[:kind.index(cut)] + "Icon", has)
    return external(kind + "Icon", has)


def avatar(kind, small, has):
    return external(kind + ("_small" if small else ""), has)


# Items

def item_kind(item_id):
    prefix = re.match(r"[^0-9_]*", item_id).group(0)
    return prefix


def item_icon(item_id, prefer_small, has, boosters):
    item_id = item_id[0].upper() + item_id[1:]
    kind = item_kind(item_id)
    cropped = item_id.split("_", 1)[0]
    if kind in UNIQUE_BOOST_KINDS:
        return preview("Unique/Boosts/" + item_id.lower(), has)
    if kind == "Gem":
        return preview("Gems/" + item_id, has)
    if kind == "Booster":
        booster = boosters.get(cropped)
        return booster_icon(booster, has) if booster else None
    if kind == "Loot":
        return preview("Loots/" + cropped, has) or preview("Loots/LootCommon", has)
    if kind in TROOP_KINDS:
        return preview(item_id, has)
    if kind == "FragmentGem":
        return preview("Relics/Fragments/" + item_id, has)
    folder = FOLDER_KINDS.get(kind, "Unique")
    first = f"{folder}/{cropped}_small" if prefer_small else f"{folder}/{cropped}"
    second = f"{folder}/{cropped}" if prefer_small else f"{folder}/Small/{cropped}"
    return preview(first, has) or preview(second, has)


def unit_icon(unit_name, big, has):
    return preview(unit_name + ("Big" if big else ""), has)


def category_icon(category, has):
    return external("ItemCategory_" + category, has)


def equipment_slot_icon(kind, shield_slot, has):
    return external("Equip" + ("Shield" if shield_slot else kind), has)


def booster_icon(booster, has):
    kind = booster["Value"]["Kind"]
    return preview(f"Boosts/{kind}_{booster['TimeStr'][-1]}", has) or boost_icon(kind, has)


def boost_icon(kind, has):
    return preview("Boosts/" + kind, has)


def boost_event_icon(kind, has):
    return preview(f"Events/Boosts/{kind}_Event", has)


BOOST_BACKGROUNDS = {
    "BuildingSpeedPercent": "influence_goal_big", "MarchSpeedPercent": "reinforcment_sent_news",
    "OverallSpeedPercent": "reinforcment_sent_news", "MarchCapacityPercent": "train_army_big",
    "TrainSpeedPercent": "train_army_big", "UnitsTrainSizePercent": "train_army_big",
    "HeroAttackPercent": "attack_success_background", "UnitsAttackPercent": "opponents_goal_big",
    "ResearchSpeedPercent": "defence_success_background", "ArmyUpkeepReductionPercent": "reinforcment_resived_news",
    "XPBonusPercent": "power_goal_big", "IronProductionSpeedPercent": "resources_background",
    "StoneProductionSpeedPercent": "resources_background", "WoodProductionSpeedPercent": "resources_background",
    "FoodProductionSpeedPercent": "resources_background", "SilverProductionSpeedPercent": "resources_background",
    "ResourceProductionSpeedPercent": "resources_goal_big", "AttackImmuneFlag": "alliance_hall_news",
}


def boost_background(kind, has):
    return preview(BOOST_BACKGROUNDS.get(kind, "invaders_goal_big"), has)


# Buildings, research, talents, quests

def icon_number(level):
    n = int(struct.unpack("f", struct.pack("f", level / struct.unpack("f", struct.pack("f", 4.9))[0]))[0])
    return n + 1 if n < 5 else n


def building_icon(building_type, level, has):
    return preview(f"Buildings/Building{building_type}{icon_number(max(1, level))}", has)


def icon_folder(icon_id):
    if icon_id.startswith("Tech") or icon_id[:1].isdigit():
        return "Researches"
    return "HeroSkills" if icon_id.startswith("Skill") else "Troops"


def research_icon(descriptor, has):
    icon = descriptor.get("Icon")
    return preview(f"{icon_folder(icon)}/{icon}", has) if icon else None


def research_group_icon(group, has):
    return preview(group, has)


def quest_icon(quest, research_by_id, has):
    action = quest["TriggerAction"]
    if action == "BuildTrigger":
        return building_icon(quest["TriggerBuilding"]["BuildingType"], quest["TriggerBuilding"]["Level"], has)
    if action == "TrainTrigger":
        return preview(quest["TriggerUnitId"], has)
    if action == "ResearchTrigger":
        return research_icon(research_by_id[quest["TriggerTech"]["ResearchId"]], has)
    raise ValueError(f"unknown quest trigger {action}")


# Kingdom map

RUIN_GENERATORS = {"RuinFoodGenerator": "FoodGenerator", "RuinWoodGenerator": "WoodGenerator",
                   "RuinIronGenerator": "IronGenerator", "RuinStoneGenerator": "StoneGenerator",
                   "RuinSilverGenerator": "SilverGenerator", "RuinGoldGenerator": "GoldGenerator"}


def generator_preview_name(generator, level, monster_kind):
    if generator in RUIN_GENERATORS:
        return "rg_" + generator.lower()
    a = max(1, level - 1)
    return f"invader_camp{a}" if monster_kind != 0 else f"{generator}{a}"


def cell_preview(object_type, generator, monster_name, level, hall_id, has, monster_kind=0):
    level = max(1, level)
    if object_type == "EmptyKingdomCell":
        return external("EmptyKingdomCell", has)
    if object_type in ("ResourceGenerator", "RuinResourceGenerator"):
        return external(generator_preview_name(generator, level, monster_kind), has)
    if object_type == "UserCity":
        return external(f"user_city{min(5, max(1, level // 5 + 1))}", has)
    if object_type == "Monster":
        return monster_icon(monster_name, has)
    if object_type == "AllianceHall":
        return external(f"ah_preview_{hall_id}", has) if hall_id is not None else None
    if object_type in ("NPC_Village", "SatelliteCity"):
        return external(f"npc_village_preview{min(5, max(0, level))}", has)
    if object_type == "NPC_Orcs":
        return external(f"npc_orcs_preview{min(5, max(1, level))}", has)
    if object_type == "PassiveRuins":
        return external(f"passive_ruins_preview{max(1, level - 1)}", has)
    if object_type == "NpcCitadel":
        return external("npc_citadel", has)
    return None


def monster_icon(name, has):
    return preview("MapObjects/Monster/" + name, has)


def monster_icon_big(name, has):
    return preview(f"MapObjects/Monster_big/{name.split('_', 1)[0]}_big", has)


def monster_background_big(biome, has):
    return preview("MapObjects/Monster_big_background/" + ("Forest" if biome == "UndefinedBiome" else biome), has)


def event_monster_icon(name, has):
    return preview(f"Events/Monsters/{name}_Event", has)


def resource_icon(generator, has):
    generator = RUIN_GENERATORS.get(generator, generator)
    return preview("Unique/Small/" + generator.lower().replace("generator", "") + "Small", has)


def generator_preview(generator, level, has):
    return preview(f"MapObjects/ResourceGenerator/{generator}/{max(level - 1, 1)}", has)


def invader_generator_preview(level, has):
    return preview(f"MapObjects/ResourceGenerator/InvaderCamp/{max(level - 1, 1)}", has)


def satellite_icon(level, has):
    return external(f"npc_village_preview{max(1, level - 1)}", has)


# Alliances, ranks, languages

def hall_names(hall_id):
    return [f"a_h_wide_bg_{hall_id}", f"ah_preview_{hall_id}", f"ah_pict_{hall_id}", f"ah_tab_{hall_id}"]


def rank_icon(rank, has):
    return preview("Pictograms/AllianceRank_" + rank, has)


def rank_icon_shine(rank, has):
    return preview(f"AllianceRank/AllianceRank_{rank}_Shine", has)


def rank_small_icon(rank, has):
    if rank in ("UndefinedRank", "NotAMember"):
        return None
    return external(f"rank_{rank.lower()}_small", has)


def language_icon(language, has):
    return external(language.lower() + "_flag", has)


def language_round_icon(language, has):
    return external("chat_widget_" + language.lower(), has)


# Campaign, events, reports, shop

def act_image(act_id, has):
    return external(f"act_{ACT_IMAGES.get(act_id, 1)}", has)


def chapter_image(index, has):
    return external(f"chapter_{index}", has)


def ladder_goal_icon(kind, has):
    return external(kind, has)


# The events screen's card of the alliance halls' shield cycle, by the halls' state ("ShieldsUp").
def hall_cycle_event_icon(state, has):
    return external(f"ah_{state}_event", has)


def ladder_goal_big(kind, has):
    return preview(f"Events/Big/{kind}Big", has)


def report_icon(kind, has):
    return preview("Pictograms/PersonalReports/" + kind, has)


def league_icon(number, has):
    return preview(f"leagues/League0{number}", has)


# The ladder ranking's league of a score: 0 to 20, clamped.
def ladder_league_icon(number, has):
    return external(f"league_ico_{min(max(number, 0), 20)}", has)


def vip_level_icon(level, has):
    return external(f"vip_level_{level}", has)


BUNDLES = {"MilitaryBundle": "military_bundle", "CraftBundle": "craft_bundle", "EconomyBundle": "economy_bundle",
           "GeneralBundle": "general_bundle", "BoosterBundle": "booster_bundle", "GoldBundle": "gold_bundle",
           "SubscriptionResources": "s_resources_bundle", "SubscriptionSilver": "s_silver",
           "SubscriptionGold": "s_gold_bundle", "SubscriptionThief": "s_thief_bundle",
           "RelicsBundle": "relics_bundle"}


def bundle_icon(bundle_type, has):
    return preview("Bundles/" + BUNDLES[bundle_type], has) if bundle_type in BUNDLES else None


def gold_pack_icon(gold, has):
    number = 1 if gold <= 5000 else 2 if gold <= 20000 else 3 if gold <= 40000 else 4 if gold <= 80000 else 5
    return preview(f"Bundles/Goldpack{number}", has)
