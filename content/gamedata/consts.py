"""The named constants of the rules, as text in the forms the client parses, and the help tree.

Times are given in the unit the key names (minutes unless it says otherwise); decimals use a point.
"""

from .shop import GEM_CHEST
from .world import KINGDOM_HEIGHT, KINGDOM_WIDTH, ZONE

_CONSTS = {
    "MaxTierOfAreaToSpawnNewUser": 2,
    "MaxPopulationPerTierArea": 500,
    "AllianceHallTaxChangeCooldownInSeconds": 3600,
    "AllianceHallTaxMaxValue": 20,
    "AllianceHallResourceLimit": 5000000,
    "AllianceHallMarchResourceLimit": 500000,
    "MarchPauseOnMonsterBattleInSeconds": 5,
    "MaxAllianceHallConvoys": 3,
    "AllianceHallTradeConvoySpeed": "1.5",
    "TradeConvoyBaseSpeed": "1.0",
    "HeroMovingBaseSpeed": "80.0",
    "MonsterHideoutWithGoldProbability": "0.1",
    "DecreaseMonsterHideoutRssBy": "0.5",
    "AllianceHallZoneHeight": ZONE,
    "AllianceHallZoneWidth": ZONE,
    "FirstPushAboutShieldHeadStart": 60,
    "SecondPushAboutShieldHeadStart": 10,
    "PushAboutVipHeadStart": 30,
    "NightTimeBounds": "{23:00,7:30}",
    "ComeBackBaitCooldowns": "{1,3,7}",
    "NpcCitadel": f"[{KINGDOM_WIDTH // 2}:{KINGDOM_HEIGHT // 2}]",
    "Reward_SupportNpcCitadelConquer": GEM_CHEST,
    "AllianceHallsPushNotificationCitadelLevel": 10,
    "PushNotificationsValidityRangeInDays": 7,
    "AllianceHallPushNotificationHeadStartInMinutes": 15,
    "SendToLimbInDays": 30,
    "InactiveCityDays": 14,
    "InactiveCityLevel": 5,
    "AmountOfSatellitesPerArea": 8,
    "SatelliteEventCooldownInHours": 4,
    "SafeSatelliteAmount": 2,
    "SatelliteSiegeDurationInMinutes": 30,
    "HeroEnergyRegenerationPerMinuteBase": 1,
    "HeroEnergyMaxValue": 100,
    "HealTimePercents": 50,
    "MaxWoundedTroopsPercent": "0.6",
    "WoundedTroopsIncreasePerOpponentPowerIncrease": "0.05",
    "FreeShieldCooldown": 1440,
    "FreeShieldDuration": 480,
    "GachaChestAmountOfSlots": 9,
    "FreeGachaChestCooldown": 1440,
    "SatelliteLogLifespan": 10080,
    "AlianceShopHistoryHours": 72,
    "ResourceHideoutCleanupDelayInMinutes": 90,
    "ChatBanDurations_Hours": "{1;24;168}",
    "KingdomTopUsersControlCount": 10,
    "MaxKingdomPopulationForMigration": 5000,
    "KingdomGracePeriodForMigration": 7,
    "KingdomMigrationCooldown": 30,
}

Consts = [{"Key": key, "Value": str(value)} for key, value in _CONSTS.items()]

# Folders and their articles. The help screens show an entry's `Item` as its title, so these are the titles.
_HELP = {
    "City": ["Buildings", "Resources", "Research", "Building queue"],
    "Army": ["Troops", "Beasts", "Hospital", "Marches"],
    "Hero": ["Levels", "Talents", "Equipment", "Gems"],
    "Kingdom": ["Monsters", "Ruins", "Satellites", "Teleport"],
    "Alliance": ["Roles", "Halls", "Shop", "Joint attacks"],
}

HelpEntries = []
for _folder, _articles in _HELP.items():
    HelpEntries.append({"Item": _folder, "Icon": f"Help/{_folder}", "IsArticle": False})
    HelpEntries += [{"Item": name, "Parent": _folder, "Icon": f"Help/{_folder}",
                     "Images": [f"Help/{_folder}_{name.replace(' ', '')}"], "IsArticle": True} for name in _articles]
