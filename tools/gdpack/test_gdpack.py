"""The packer: the schema reader, the encoder's writing rules, the bundle file's layout and the command's failures."""

import contextlib
import gzip
import io
import os
import struct
import unittest

import test_support as T

import bundle
import checks
import gdpack
import schema
import wire


def setUpModule():
    global ENCODER, SCHEMA
    SCHEMA = schema.load_file(T.compile_schema())
    ENCODER = wire.Encoder(SCHEMA)


def double(value):
    return struct.pack("<d", value).hex()


class SchemaReaderTest(unittest.TestCase):
    def test_reads_the_bundle_and_its_enums(self):
        fields = SCHEMA.message("orbisk.protocol.GDBundle").fields
        self.assertEqual(len(fields), 29)
        self.assertEqual([f.number for f in fields], [n for n in range(1, 31) if n != 17])
        boosts = SCHEMA.message("orbisk.protocol.GDBundle").by_name["HeroReliableBoosts"]
        self.assertEqual((boosts.label, boosts.type, boosts.type_name),
                         (schema.REPEATED, schema.ENUM, ".orbisk.protocol.BoostKind"))
        kinds = SCHEMA.enum("orbisk.protocol.BoostKind")
        self.assertEqual(kinds.by_name["MonsterAttackLevelValue"], 54)
        self.assertEqual(kinds.by_name["BoostKind_MonsterAttackLevelValue"], 54)
        self.assertEqual(kinds.by_number[54], "MonsterAttackLevelValue")
        level = SCHEMA.message("orbisk.protocol.GDBundleHeader").by_name["GDLevel"]
        self.assertEqual((level.label, level.default), (schema.OPTIONAL, "1"))

    def test_damaged_descriptor_set_fails(self):
        with self.assertRaises(schema.SchemaError):
            schema.load(b"\x0a\x05\x12\x03ab")


class EncoderTest(unittest.TestCase):
    CASES = [
        # The header: GDVersion always written, GDLevel only when not 1, ApiVersion when present even if empty.
        ("GDBundleHeader", {"GDVersion": 0}, "1000"),
        ("GDBundleHeader", {"GDVersion": 5, "GDLevel": 1}, "1005"),
        ("GDBundleHeader", {"GDLevel": 2, "GDVersion": 5}, "10051802"),
        ("GDBundleHeader", {"GDVersion": 1, "ApiVersion": ""}, "0a001001"),
        # Required numbers are written at zero; optional ones at zero are left out.
        ("BuildingLevelDescriptor", {"Level": 1, "Influence": 0}, "0801" "3800" "4000" "4800"),
        ("BuildingLevelDescriptor", {"Level": 1, "Influence": 3}, "0801" "1803" "3800" "4000" "4800"),
        ("BuildingDescriptor", {"BuildingType": "EmptyBuilding", "Slot": "UniqueSlot"}, "0800" "1000" "2000"),
        ("LootContainerDescriptor", {"Id": "L1", "LockedChest": False}, "0a024c31" "2800"),
        ("LootContainerDescriptor", {"Id": "L1", "LockedChest": True}, "0a024c31" "2800" "3001"),
        # A negative signed number is a ten-byte varint; a double is eight little-endian bytes.
        ("CraftRecipeDescriptor", {"SilverAmountRequirement": -1},
         "1800" "20ffffffffffffffffff01" "2800" "3000"),
        ("ChestSpinProbability", {"Probability": 12.5, "RarityLevel": 3}, "09" + double(12.5) + "1003"),
        # Enums by short name, by prefixed name or by number.
        ("SimpleBoostValue", {"Kind": "MonsterAttackLevelValue", "Value": 1}, "0836" "1001"),
        ("SimpleBoostValue", {"Kind": "BoostKind_MonsterAttackLevelValue", "Value": 1}, "0836" "1001"),
        ("SimpleBoostValue", {"Kind": 54, "Value": 1}, "0836" "1001"),
        # Repeated enums are never packed; repeated messages keep list order; None counts as absent.
        ("GDBundle", {"HeroReliableBoosts": ["MarchSpeedPercent", 6]}, "9801" "07" "9801" "06"),
        ("GeneralConstDescriptor", {"Key": "A", "Value": None}, "0a0141"),
        ("HelpEntry", {"Links": ["a", "b"], "Item": ""}, "0a00" "220161" "220162" "3000"),
        ("BoosterDescriptor", {"Value": {"Kind": 1, "Value": 200}, "Seconds": 60},
         "1205" "0801" "10c801" "183c"),
    ]

    def test_writing_rules(self):
        for type_name, value, expected in self.CASES:
            with self.subTest(type_name=type_name, value=value):
                self.assertEqual(ENCODER.encode(f"orbisk.protocol.{type_name}", value).hex(), expected)

    FAULTS = [
        ("BuildingLevelDescriptor", {"Levle": 1}, "has no field Levle"),
        ("BuildingDescriptor", {"BuildingType": "Castle"}, "'Castle' is no member of BuildingType"),
        ("UnitKindModificatorsDescriptor", {"UnitKind": 0}, "0 is no member of CombatUnitKind"),
        ("HeroTalentDescriptor", {"TalentId": "Talent1"}, "VisualGroup: must be given"),
        ("BuildingLevelDescriptor", {"Level": 1 << 31}, "Level: 2147483648 is out of range"),
        ("BuildingLevelDescriptor", {"TimeInSecs": -1}, "TimeInSecs: -1 is out of range"),
        ("BuildingLevelDescriptor", {"Level": "1"}, "Level: expected an integer"),
        ("BuildingLevelDescriptor", {"Level": True}, "Level: expected an integer"),
        ("HelpEntry", {"IsArticle": 1}, "IsArticle: expected a bool"),
        ("ChestSpinProbability", {"Probability": float("nan")}, "is not a finite number"),
        ("BuildingDescriptor", {"Levels": {"Level": 1}}, "Levels: expected a list"),
        ("GDBundle", {"BuildingRequirements": [{"BuildingType": "Farm", "Levels": [{"Level": 1, "Gold": "x"}]}]},
         "GDBundle.BuildingRequirements[0].Levels[0].Gold: expected an integer"),
    ]

    def test_faults_name_the_value(self):
        for type_name, value, message in self.FAULTS:
            with self.subTest(type_name=type_name, value=value):
                with self.assertRaises(wire.EncodeError) as caught:
                    ENCODER.encode(f"orbisk.protocol.{type_name}", value)
                self.assertIn(message, str(caught.exception))


class BundleFileTest(unittest.TestCase):
    def test_layout_and_repeatable_gzip(self):
        data = bundle.write(b"\x10\x07", b"\x98\x01\x06")
        self.assertEqual(data, bundle.write(b"\x10\x07", b"\x98\x01\x06"))
        self.assertEqual(data[:4], b"\x1f\x8b\x08\x00")
        self.assertEqual(data[4:8], b"\x00\x00\x00\x00")  # no modification time
        self.assertEqual(gzip.decompress(data), b"\x02\x00\x00\x00\x10\x07\x03\x00\x00\x00\x98\x01\x06")
        self.assertEqual(bundle.read(data), (b"\x10\x07", b"\x98\x01\x06"))

    def test_reading_edges(self):
        self.assertEqual(bundle.read(bundle.write(b"\x10\x00", b"")), (b"\x10\x00", b""))
        self.assertEqual(bundle.read(gzip.compress(b"")), (None, None))
        self.assertEqual(bundle.read(gzip.compress(b"\x00\x00\x00\x00")), (b"", None))
        for damaged in (b"\x01\x00", b"\x05\x00\x00\x00\x10"):
            with self.subTest(damaged=damaged), self.assertRaises(ValueError):
                bundle.read(gzip.compress(damaged))


class CommandTest(unittest.TestCase):
    LISTS = "BuildingRequirements = [{'BuildingType': 'Farm', 'MaxLevel': 1, 'Slot': 'OusideCitadel', " \
            "'Levels': [{'Level': %d}]}]\n"

    def _folder(self, directory, level=1, version='{"GDVersion": 3, "GDLevel": 2}', extra=None):
        with open(os.path.join(directory, "version.json"), "w") as handle:
            handle.write(version)
        with open(os.path.join(directory, "city.py"), "w") as handle:
            handle.write(self.LISTS % level)
        if extra:
            with open(os.path.join(directory, "more.py"), "w") as handle:
                handle.write(extra)
        return directory

    def test_packs_a_folder_with_its_version(self):
        with T.temporary_dir() as directory:
            out = os.path.join(directory, "out", "gd_bundle.bytes")
            self.assertEqual(gdpack.main(["--schema", T.SCHEMA_PB, "--content", self._folder(directory),
                                          "--out", out]), 0)
            with open(out, "rb") as handle:
                header, body = bundle.read(handle.read())
            self.assertEqual(header.hex(), "10031802")
            self.assertEqual(body, ENCODER.encode(bundle.BUNDLE_TYPE, {"BuildingRequirements": [
                {"BuildingType": "Farm", "MaxLevel": 1, "Slot": "OusideCitadel", "Levels": [{"Level": 1}]}]}))

    def test_a_fault_fails_and_keeps_the_old_output(self):
        faults = [
            ({"level": 2}, "level 1 says 2"),
            ({"version": '{"GDLevel": 1}'}, "GDVersion is missing"),
            ({"extra": "BuildingRequirements = []\n"}, "defined by both city and more"),
            ({"extra": "Consts = [{'Key': 1}]\n"}, "Key: expected a text"),
        ]
        for arguments, message in faults:
            with self.subTest(message=message), T.temporary_dir() as directory:
                out = os.path.join(directory, "gd_bundle.bytes")
                with open(out, "wb") as handle:
                    handle.write(b"old")
                errors = io.StringIO()
                with contextlib.redirect_stderr(errors):
                    result = gdpack.main(["--schema", T.SCHEMA_PB, "--content", self._folder(directory, **arguments),
                                          "--out", out])
                self.assertEqual(result, 1)
                self.assertIn(message, errors.getvalue())
                with open(out, "rb") as handle:
                    self.assertEqual(handle.read(), b"old")


def building(building_type="Farm", levels=(1,), requirements=()):
    return {"BuildingType": building_type, "MaxLevel": len(levels),
            "Levels": [{"Level": level, "Requirements": list(requirements)} for level in levels]}


class ChecksTest(unittest.TestCase):

    FAULTS = [
        ({"BuildingRequirements": [building(levels=(1, 2, 4))]}, "level 3 says 4"),
        ({"BuildingRequirements": [building(requirements=[
            {"RequirementType": "BuildingRequirement", "Building": {"BuildingType": "Mine", "Level": 1}}])]},
         "no building Mine"),
        ({"BuildingRequirements": [building(requirements=[
            {"RequirementType": "BuildingRequirement", "Building": {"BuildingType": "Farm", "Level": 2}}])]},
         "building Farm never reaches level 2"),
        ({"ResearchRequirements": [{"ResearchId": "Tech1", "MaxLevel": 1, "Levels": [{"Level": 1}]}] * 2},
         "research Tech1 is given twice"),
        ({"ResearchRequirements": [{"ResearchId": "Tech1", "MaxLevel": 0, "Levels": []}]}, "a research needs levels"),
        ({"QuestsDescriptors": [{"Id": "Quest1", "LootContainerId": "Loot9", "TriggerAction": "TrainTrigger",
                                 "TriggerUnitId": "Infantry1"}]}, "no loot container Loot9"),
        ({"QuestsDescriptors": [{"Id": "Quest1", "TriggerAction": "TrainTrigger", "TriggerUnitId": "Infantry9"}]},
         "no troop Infantry9"),
        ({"RuinChars": [{"Level": 3}, {"Level": 3}]}, "ruins level 3 is given twice"),
        ({"Consts": [{"Key": "A", "Value": "1"}, {"Key": "A", "Value": "2"}]}, "key A is given twice"),
        ({"DailyBonuses": [{"Id": f"D{n}"} for n in range(8)]}, "8 days are no whole weeks"),
        ({"CraftRecipeDescriptors": [{"EquipmentDescriptorCroppedId": "Equipment1", "CroppedIngredientIds": ["M"]}],
          "EquipmentDescriptors": [{"CroppedId": "Equipment1",
                                    "Levels": [{"EquipmentId": f"Equipment1_{r}"} for r in range(1, 7)]}]},
         "no material or equipment M"),
        ({"EquipmentDescriptors": [{"CroppedId": "Equipment1", "Levels": [{"EquipmentId": "Equipment1_1"}]}]},
         "the levels must be Equipment1_1 to Equipment1_6"),
        ({"MonsterDescriptors": [{"MonsterKindId": 4, "Level": 2}]}, "monster kind 4 has no level 1"),
        ({"ShopItemsDescriptors": [{"Id": "Booster3"}]}, "no booster Booster3"),
        ({"ShopItemsDescriptors": [{"Id": "Boost3"}]}, "Boost3 is of no item kind"),
        ({"LootContainers": [{"Id": "Loot1", "Slots": [{"InventoryItemId": "Material1_2"}]}]}, "no item Material1_2"),
        ({"LootContainers": [{"Id": "Loot1", "Slots": [{"InventoryItemId": "Loot2"}]}]}, "no item Loot2"),
    ]

    def test_faults(self):
        for data, message in self.FAULTS:
            with self.subTest(message=message):
                found = checks.check(data)
                self.assertTrue(any(message in fault for fault in found), found)

    def test_consistent_data_has_no_faults(self):
        data = {"BuildingRequirements": [building("Citadel", (1, 2)), building(requirements=[
            {"RequirementType": "BuildingRequirement", "Building": {"BuildingType": "Citadel", "Level": 2}},
            {"RequirementType": "InventoryRequirement", "InventoryId": "Wood", "InventoryCount": 5}])],
            "LootContainers": [{"Id": "Loot1", "Slots": [{"InventoryItemId": "Gold"}, {"InventoryItemId": "Loot1"}]}]}
        self.assertEqual(checks.check(data), [])


if __name__ == "__main__":
    unittest.main()
