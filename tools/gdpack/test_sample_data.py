"""The sample game data as packed: complete, readable by protoc, repeatable, and holding what the client looks for."""

import os
import unittest
from fractions import Fraction

import test_support as T

import bundle
import gdpack


def setUpModule():
    global DATA, PACKED, VERSION, LISTS
    PACKED, DATA, VERSION = gdpack.pack(T.compile_schema(), T.GAMEDATA)
    LISTS = {name: DATA[name] for name in DATA}


def by(list_name, key):
    return {record[key]: record for record in DATA[list_name]}


INTEGER = r"-?\d+"
DECIMAL = r"-?\d+(\.\d+)?"
# The constants the client parses, with the form of their text.
CONSTS = {
    "MaxTierOfAreaToSpawnNewUser": INTEGER, "MaxPopulationPerTierArea": INTEGER,
    "AllianceHallTaxChangeCooldownInSeconds": INTEGER, "AllianceHallTaxMaxValue": INTEGER,
    "AllianceHallResourceLimit": INTEGER, "AllianceHallMarchResourceLimit": r"\d+",
    "MarchPauseOnMonsterBattleInSeconds": INTEGER, "MaxAllianceHallConvoys": INTEGER,
    "AllianceHallTradeConvoySpeed": DECIMAL, "TradeConvoyBaseSpeed": DECIMAL, "HeroMovingBaseSpeed": DECIMAL,
    "MonsterHideoutWithGoldProbability": DECIMAL, "DecreaseMonsterHideoutRssBy": DECIMAL,
    "AllianceHallZoneHeight": INTEGER, "AllianceHallZoneWidth": INTEGER,
    "FirstPushAboutShieldHeadStart": INTEGER, "SecondPushAboutShieldHeadStart": INTEGER,
    "PushAboutVipHeadStart": INTEGER, "NightTimeBounds": r"\{?([01]?\d|2[0-3]):[0-5]\d,([01]?\d|2[0-3]):[0-5]\d\}?",
    "ComeBackBaitCooldowns": r"\{?\d+(,\d+)*\}?", "NpcCitadel": r"\[?\d+:\d+\]?",
    "Reward_SupportNpcCitadelConquer": r".+", "AllianceHallsPushNotificationCitadelLevel": INTEGER,
    "PushNotificationsValidityRangeInDays": INTEGER, "AllianceHallPushNotificationHeadStartInMinutes": INTEGER,
    "SendToLimbInDays": INTEGER, "InactiveCityDays": INTEGER, "InactiveCityLevel": INTEGER,
    "AmountOfSatellitesPerArea": INTEGER, "SatelliteEventCooldownInHours": INTEGER, "SafeSatelliteAmount": INTEGER,
    "SatelliteSiegeDurationInMinutes": INTEGER, "HeroEnergyRegenerationPerMinuteBase": INTEGER,
    "HeroEnergyMaxValue": r"\d+", "HealTimePercents": r"\d+", "MaxWoundedTroopsPercent": DECIMAL,
    "WoundedTroopsIncreasePerOpponentPowerIncrease": DECIMAL, "FreeShieldCooldown": INTEGER,
    "FreeShieldDuration": INTEGER, "GachaChestAmountOfSlots": INTEGER, "FreeGachaChestCooldown": INTEGER,
    "SatelliteLogLifespan": INTEGER, "AlianceShopHistoryHours": INTEGER,
    "ResourceHideoutCleanupDelayInMinutes": INTEGER, "ChatBanDurations_Hours": r"\{?\d+(;\d+)*\}?",
    "KingdomTopUsersControlCount": INTEGER, "MaxKingdomPopulationForMigration": INTEGER,
    "KingdomGracePeriodForMigration": INTEGER, "KingdomMigrationCooldown": INTEGER,
}

# Cells reserved for one building type; every other type stands inside (0 to 25) or outside (26 to 51).
PRESET_CELLS = {8: "Market", 9: "Garrison", 10: "ShrineOfWar", 11: "Menagerie", 12: "Forge", 17: "Workshop"}
BUILDING_TYPES = ["Farm", "StoreHouse", "Hospital", "Barracks", "Sawmill", "Quarry", "Mine", "Market", "Villa",
                  "Forge", "HeroHouse", "Academy", "Citadel", "Menagerie", "Staff", "Workshop", "ShrineOfWar",
                  "Garrison", "Walls", "WatchTower"]


class PackedBundleTest(unittest.TestCase):
    def test_protoc_reads_both_messages_and_writes_them_back_unchanged(self):
        header, body = bundle.read(PACKED)
        for type_name, data in (("GDBundleHeader", header), ("GDBundle", body)):
            with self.subTest(type_name=type_name):
                text = T.protoc("decode", type_name, data)
                self.assertEqual(T.protoc("encode", type_name, text), data)
        self.assertIn(b"GDVersion: %d" % VERSION["GDVersion"], T.protoc("decode", "GDBundleHeader", header))

    def test_repeatable_and_current(self):
        self.assertEqual(gdpack.pack(T.SCHEMA_PB, T.GAMEDATA)[0], PACKED)
        if T.BUILT_BUNDLE and os.path.exists(T.BUILT_BUNDLE):
            with open(T.BUILT_BUNDLE, "rb") as handle:
                self.assertEqual(handle.read(), PACKED, "the built bundle is not the packed source")

    def test_version_is_level_one(self):
        self.assertEqual(VERSION.get("GDLevel", 1), 1)
        self.assertGreater(VERSION["GDVersion"], 0)


class SampleDataTest(unittest.TestCase):
    def test_every_list_is_filled(self):
        self.assertEqual(len(LISTS), 29)
        self.assertEqual([name for name, items in LISTS.items() if not items], [])

    def test_constants_are_the_client_s_keys_in_their_forms(self):
        values = {c["Key"]: c["Value"] for c in DATA["Consts"]}
        self.assertEqual(sorted(values), sorted(CONSTS))
        for key, form in CONSTS.items():
            with self.subTest(key=key):
                self.assertRegex(values[key], f"^{form}$")

    def test_buildings_and_their_places(self):
        buildings = by("BuildingRequirements", "BuildingType")
        self.assertEqual(sorted(buildings), sorted(BUILDING_TYPES))
        for name, record in buildings.items():
            with self.subTest(building=name):
                self.assertEqual(record["MaxLevel"], 25)
                self.assertEqual([level["Level"] for level in record["Levels"]], list(range(1, 26)))
                unique = name in PRESET_CELLS.values() or name in ("Citadel", "Walls")
                self.assertEqual(record["Slot"] == "UniqueSlot", unique)
                self.assertLess(record["Levels"][0]["TimeInSecs"], 60)
        inside = [n for n, r in buildings.items() if r["Slot"] == "InsideCitadel"]
        outside = [n for n, r in buildings.items() if r["Slot"] == "OusideCitadel"]
        self.assertIn("Barracks", inside)
        self.assertIn("Farm", outside)

    def test_ids_the_client_names(self):
        units = {u["UnitType"]["Name"]: u for u in DATA["CombatUnitRequirements"]}
        researches = by("ResearchRequirements", "ResearchId")
        shop = by("ShopItemsDescriptors", "Id")
        loot = by("LootContainers", "Id")
        recipes = by("CraftRecipeDescriptors", "EquipmentDescriptorCroppedId")
        equipment = by("EquipmentDescriptors", "CroppedId")
        materials = {m["CroppedId"] for m in DATA["MaterialDescriptors"]}
        for name in ("Infantry1", "Infantry5", "Beasts4", "Spies3"):
            self.assertIn(name, units)
        self.assertNotIn("Beasts5", units)
        self.assertIn("Tech100", researches)
        for item_id in ("CardTimeBoost_5m", "CardVipTime_1d", "CardIncreaseLandmarksLimit_12"):
            self.assertIn(item_id, shop)
        for chest in ("Loot101175", "Loot101176", "Loot101177", "Loot101178"):
            self.assertIn(chest, shop)
            self.assertIn(chest, loot)
        self.assertIn("Talent10", by("HeroTalentsDescriptors", "TalentId"))
        self.assertIn("Gem12_4", by("GemsDescriptors", "CroppedId")["Gem12"]["Levels"][3]["GemId"])
        # The forge's tour crafts Equipment1027, a weapon, from materials alone.
        self.assertTrue(set(recipes["Equipment1027"]["CroppedIngredientIds"]) <= materials)
        self.assertEqual(equipment["Equipment1027"]["EquipmentSlot"], "WeaponRightArmSlot")

    def test_special_researches(self):
        def first_kinds(record):
            return [b["Kind"] for b in record["Levels"][0]["Boosts"]]

        forge = [r["ResearchId"] for r in DATA["ResearchRequirements"] if "ItemTierUnlock" in first_kinds(r)]
        self.assertEqual(forge[0], "Tech101")
        monster = [r for r in DATA["ResearchRequirements"] if "MonsterAttackLevelValue" in first_kinds(r)]
        self.assertEqual([r["Levels"][0]["Boosts"][0]["Value"] for r in monster], list(range(1, len(monster) + 1)))
        self.assertEqual(len(monster), max(m["Level"] for m in DATA["MonsterDescriptors"] if not m["IsNpc"]))
        groups = {r["VisualGroup"] for r in DATA["ResearchRequirements"]}
        self.assertEqual(groups, {"Economy", "Espionage", "Military", "Research", "Invaders", "Beast",
                                  "MilitaryUpgrade"})

    def test_boosters_and_chest_chances(self):
        units = {"m": 60, "h": 3600, "d": 86400}
        for booster in DATA["BoostItemsDescriptors"]:
            with self.subTest(booster=booster["Id"]):
                self.assertRegex(booster["Id"], r"^Booster\d+$")
                self.assertEqual(int(booster["TimeStr"][:-1]) * units[booster["TimeStr"][-1]], booster["Seconds"])
        for spin in DATA["ChestSpinChars"]:
            with self.subTest(spin=spin["SpinNumber"]):
                chances = spin["ProbabilityList"]
                self.assertEqual([c["RarityLevel"] for c in chances], list(range(1, 7)))
                self.assertTrue(all(0 <= c["Probability"] <= 1 for c in chances))
                self.assertEqual(sum(Fraction(c["Probability"]).limit_denominator(1000) for c in chances), 1)

    def test_weeks_and_ordered_levels(self):
        self.assertEqual(len(DATA["DailyBonuses"]) % 7, 0)
        self.assertEqual([v["Level"] for v in DATA["VipLevelsDescriptors"]],
                         list(range(1, len(DATA["VipLevelsDescriptors"]) + 1)))
        hero = DATA["HeroDescriptor"]
        self.assertTrue(all(b["TotalXP"] == a["TotalXP"] + b["XP"] for a, b in zip(hero, hero[1:])))
        for quest in DATA["QuestsDescriptors"]:
            self.assertRegex(quest["Id"], r"^Quest\d+$")
        builds = {q["TriggerBuilding"]["BuildingType"] for q in DATA["QuestsDescriptors"]
                  if q["TriggerAction"] == "BuildTrigger" and q["TriggerBuilding"]["Level"] == 1}
        self.assertEqual(builds, set(BUILDING_TYPES) - {"Citadel"})


if __name__ == "__main__":
    unittest.main()
