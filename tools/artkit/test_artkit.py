"""Checks the drawn art against the names the client asks for, and the kit's own behaviour.

The art and sounds are read from the build (ORBISK_ART_DIR, ORBISK_SOUNDS_DIR); the sample game data and the
schema from the source tree.
"""

import glob
import json
import os
import re
import struct
import subprocess
import sys
import tempfile
import unittest
import wave
import xml.etree.ElementTree as ElementTree
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

import catalogue  # noqa: E402
import names  # noqa: E402
import smiles  # noqa: E402
import synth  # noqa: E402

ROOT = os.path.abspath(os.path.join(HERE, "..", ".."))
ART = os.environ.get("ORBISK_ART_DIR", "")
SOUNDS = os.environ.get("ORBISK_SOUNDS_DIR", "")
CONTENT = os.environ.get("ORBISK_CONTENT", os.path.join(ROOT, "content"))
SCHEMA = os.environ.get("ORBISK_SCHEMA_DIR", os.path.join(ROOT, "schema"))


def read_png(path):
    """Decodes an 8-bit RGB or RGBA, non-interlaced PNG (what the rasteriser writes) to (width, height, rows of
    RGBA bytes). The rasteriser writes a fully opaque picture as RGB."""
    with open(path, "rb") as handle:
        data = handle.read()
    width, height = struct.unpack(">II", data[16:24])
    chunks, position = [], 8
    while position < len(data):
        length, kind = struct.unpack(">I4s", data[position:position + 8])
        if kind == b"IDAT":
            chunks.append(data[position + 8:position + 8 + length])
        position += 12 + length
    raw = zlib.decompress(b"".join(chunks))
    channels = {6: 4, 2: 3}[data[25]]
    stride = width * channels
    rows, previous = [], bytearray(stride)
    for y in range(height):
        start = y * (stride + 1)
        kind, line = raw[start], bytearray(raw[start + 1:start + 1 + stride])
        for i in range(stride):
            left = line[i - channels] if i >= channels else 0
            up = previous[i]
            corner = previous[i - channels] if i >= channels else 0
            if kind == 1:
                line[i] = (line[i] + left) & 255
            elif kind == 2:
                line[i] = (line[i] + up) & 255
            elif kind == 3:
                line[i] = (line[i] + (left + up) // 2) & 255
            elif kind == 4:
                p = left + up - corner
                pa, pb, pc = abs(p - left), abs(p - up), abs(p - corner)
                line[i] = (line[i] + (left if pa <= pb and pa <= pc else up if pb <= pc else corner)) & 255
        previous = line
        if channels == 3:
            line = b"".join(bytes(line[i:i + 3]) + b"\xff" for i in range(0, stride, 3))
        rows.append(bytes(line))
    return width, height, rows


def png_size(path):
    with open(path, "rb") as handle:
        head = handle.read(24)
    if head[:8] != b"\x89PNG\r\n\x1a\n":
        raise ValueError(f"{path} is not a PNG")
    return struct.unpack(">II", head[16:24])


class ToUnderscoreTest(unittest.TestCase):
    def test_cases(self):
        cases = {"BuildingStoreHouse3": "building_store_house3", "AvatarMale1_small": "avatar_male1_small",
                 "EmptyKingdomCell": "empty_kingdom_cell", "loot_common": "loot_common",
                 "Monster_Troll": "monster_troll", "rg_ruinfoodgenerator": "rg_ruinfoodgenerator",
                 "a-b": "a_b", "XPBonus": "xpbonus", "Tech200": "tech200", None: ""}
        for text, expected in cases.items():
            self.assertEqual(names.to_underscore(text), expected, text)

    def test_icon_number_of_levels(self):
        for level, expected in {0: 1, 4: 1, 5: 2, 9: 2, 10: 3, 12: 3, 15: 4, 19: 4, 20: 5, 25: 5, 29: 5,
                                30: 6, 34: 6}.items():
            self.assertEqual(names.icon_number(level), expected, level)


@unittest.skipUnless(ART and os.path.exists(os.path.join(ART, "index.json")), "the art has not been built")
class CoverageTest(unittest.TestCase):
    """Walks the client's picture rules over the sample game data and every enum value they take."""

    @classmethod
    def setUpClass(cls):
        with open(os.path.join(ART, "index.json"), encoding="utf-8") as handle:
            cls.index = json.load(handle)["sprites"]
        cls.produced = {entry["name"] for entry in cls.index}
        cls.bundle = catalogue.load_bundle(os.path.join(CONTENT, "gamedata"))
        cls.enums = catalogue.load_enums(SCHEMA)

    def has(self, name):
        return name in self.produced

    def check(self, cases):
        """`cases` is a list of (description, resolved name or None); returns nothing, fails listing misses."""
        missing = [description for description, name in cases if name is None]
        self.assertEqual(missing, [], f"{len(missing)} objects without a picture")

    def test_every_sprite_is_a_png_of_its_size(self):
        for entry in self.index:
            path = os.path.join(ART, entry["name"] + ".png")
            self.assertEqual(png_size(path), (entry["width"], entry["height"]), entry["name"])
            borders = entry.get("borders")
            if borders:
                left, top, right, bottom = borders
                self.assertLess(left + right, entry["width"], entry["name"])
                self.assertLess(top + bottom, entry["height"], entry["name"])

    def test_buildings_at_every_level(self):
        cases = []
        for requirement in self.bundle["BuildingRequirements"]:
            for level in range(0, requirement["MaxLevel"] + 1):
                cases.append((f"{requirement['BuildingType']} {level}",
                              names.building_icon(requirement["BuildingType"], level, self.has)))
        for building_type in self.enums["BuildingType"]:
            if building_type != "EmptyBuilding":
                cases.append((building_type, names.building_icon(building_type, 24, self.has)))
        self.check(cases)

    def test_a_buildings_list_picture_fills_its_frame_whole(self):
        """The drawn part spans most of the frame on its long side, and nothing of it is cut at the frame's edge;
        the city's own picture of the same band leaves room around it for the taller bands."""
        def drawn(name):
            width, height, rows = read_png(os.path.join(ART, name + ".png"))
            seen = [(x, y) for y, row in enumerate(rows) for x in range(width) if row[4 * x + 3] > 24]
            xs, ys = [x for x, _ in seen], [y for _, y in seen]
            return width, height, min(xs), min(ys), max(xs), max(ys)

        for building_type in [t for t in self.enums["BuildingType"] if t != "EmptyBuilding"]:
            for band in (1, 5):
                name = names.to_underscore(f"Building{building_type}{band}")
                width, height, left, top, right, bottom = drawn(name)
                self.assertGreater(max(right - left, bottom - top) + 1, 0.8 * width, name)
                self.assertTrue(left > 0 and top > 0 and right < width - 1 and bottom < height - 1, name)
        width, _, left, _, right, _ = drawn("city_building_farm1")
        self.assertLess(right - left, 0.8 * width)

    def test_items_of_the_sample_data(self):
        boosters = {booster["Id"]: booster for booster in self.bundle["BoostItemsDescriptors"]}
        cases = []
        for item_id in catalogue.sample_item_ids(self.bundle):
            for small in (False, True):
                cases.append((f"{item_id} small={small}", names.item_icon(item_id, small, self.has, boosters)))
        for descriptor in self.bundle["EquipmentDescriptors"] + self.bundle["MaterialDescriptors"]:
            cases.append((descriptor["CroppedId"], names.item_icon(descriptor["CroppedId"], False, self.has,
                                                                   boosters)))
        for category in names.ITEM_CATEGORIES:
            cases.append((category, names.category_icon(category, self.has)))
        for kind in names.EQUIPMENT_KINDS:
            cases.append((kind, names.equipment_slot_icon(kind, False, self.has)))
        cases.append(("shield slot", names.equipment_slot_icon("Sets", True, self.has)))
        self.check(cases)

    def test_unknown_loot_falls_back_to_the_common_chest(self):
        self.assertEqual(names.item_icon("Loot999999", False, self.has, {}), "loot_common")

    def test_each_material_has_its_own_pictogram_by_its_id(self):
        icons = catalogue._module(os.path.join(CONTENT, "art", "icons.py"), "orbisk_art_icons_test")
        materials = [descriptor["CroppedId"] for descriptor in self.bundle["MaterialDescriptors"]]
        self.assertEqual(sorted(icons.MATERIALS), sorted(materials))
        self.assertEqual(len(set(icons.MATERIALS.values())), len(materials), "two materials share a pictogram")
        for material in materials:
            with self.subTest(material):
                self.assertIn(material.lower(), self.produced)

    def test_units_research_talents_quests(self):
        cases = []
        for requirement in self.bundle["CombatUnitRequirements"]:
            for big in (False, True):
                cases.append((requirement["UnitType"]["Name"],
                              names.unit_icon(requirement["UnitType"]["Name"], big, self.has)))
        research_by_id = {research["ResearchId"]: research for research in self.bundle["ResearchRequirements"]}
        for research in self.bundle["ResearchRequirements"]:
            cases.append((research["ResearchId"], names.research_icon(research, self.has)))
        for group in self.enums["ResearchVisualGroup"]:
            cases.append((group, names.research_group_icon(group, self.has)))
        for talent in self.bundle["HeroTalentsDescriptors"]:
            cases.append((talent["TalentId"], names.research_icon(talent, self.has)))
        for quest in self.bundle["QuestsDescriptors"]:
            cases.append((quest["Id"], names.quest_icon(quest, research_by_id, self.has)))
        self.check(cases)

    def test_boosts(self):
        cases = []
        for kind in self.enums["BoostKind"]:
            cases += [(kind, names.boost_icon(kind, self.has)), (kind + " event", names.boost_event_icon(kind, self.has)),
                      (kind + " background", names.boost_background(kind, self.has))]
        for booster in self.bundle["BoostItemsDescriptors"]:
            cases.append((booster["Id"], names.booster_icon(booster, self.has)))
        self.check(cases)

    def test_heroes_and_avatars(self):
        cases = []
        for kind in names.HERO_KINDS:
            cases += [(kind, names.hero_avatar(kind, self.has)), (kind + " skin", names.hero_skin(kind, self.has)),
                      (kind + " class", names.hero_class_icon(kind, self.has))]
        for kind in names.USER_AVATARS:
            cases += [(kind, names.avatar(kind, False, self.has)), (kind + " small", names.avatar(kind, True, self.has))]
        self.check(cases)
        self.assertEqual(names.hero_class_icon("CavaleryFemale", self.has), "cavalery_icon")

    def test_kingdom_map(self):
        cases = []
        monster_names = {monster["MonsterKindId"]: monster["MonsterKind"] for monster in self.bundle["MonsterDescriptors"]}
        for monster in self.bundle["MonsterDescriptors"]:
            name = monster["MonsterKind"]
            cases += [(name, names.cell_preview("Monster", "EmptyGenerator", name, monster["Level"], None, self.has)),
                      (name + " big", names.monster_icon_big(name, self.has)),
                      (name + " own big", names.monster_icon_big(name.split("_", 1)[-1], self.has)),
                      (name + " event", names.event_monster_icon(name, self.has))]
        for biome in self.enums["BiomeZoneEnum"]:
            cases.append((biome, names.monster_background_big(biome, self.has)))
        generators = list(self.enums["KingdomCellGeneratorType"])
        for level in range(1, 11):
            for object_type in self.enums["KingdomCellObjectType"]:
                if object_type in ("Monster", "AllianceHall"):
                    continue
                for generator in generators if "ResourceGenerator" in object_type else ["EmptyGenerator"]:
                    if object_type == "ResourceGenerator" and generator.startswith("Ruin"):
                        continue
                    if "ResourceGenerator" in object_type and generator == "EmptyGenerator":
                        continue
                    cases.append((f"{object_type} {generator} {level}",
                                  names.cell_preview(object_type, generator, "", level, None, self.has)))
                    if object_type == "ResourceGenerator":
                        cases.append((f"invaders {level}", names.cell_preview(object_type, generator, "", level,
                                                                              None, self.has, monster_kind=1)))
            for generator in generators:
                cases.append((f"{generator} preview {level}", names.generator_preview(generator, level, self.has)))
            cases.append((f"invader preview {level}", names.invader_generator_preview(level, self.has)))
        for generator in generators:
            cases.append((generator, names.resource_icon(generator, self.has)))
        for level in range(1, 101, 3):
            cases.append((f"city {level}", names.cell_preview("UserCity", "EmptyGenerator", "", level, None, self.has)))
        for satellite in self.bundle["SatelliteDescriptors"]:
            cases.append((f"satellite {satellite['Level']}", names.satellite_icon(satellite["Level"], self.has)))
        for hall in self.bundle["AHBonuses"]:
            cases += [(hall_name, names.external(hall_name, self.has)) for hall_name in names.hall_names(hall["Id"])]
            cases.append((f"hall {hall['Id']}", names.cell_preview("AllianceHall", "", "", 1, hall["Id"], self.has)))
        self.assertTrue(monster_names)
        self.check(cases)
        self.assertEqual(names.cell_preview("UserCity", "", "", 10, None, self.has), "user_city3")
        self.assertEqual(names.cell_preview("NPC_Village", "", "", 7, None, self.has), "npc_village_preview5")

    def test_alliance_languages_events_shop(self):
        cases = []
        for rank in self.enums["AllianceMemberRank"]:
            cases += [(rank, names.rank_icon(rank, self.has)), (rank + " shine", names.rank_icon_shine(rank, self.has))]
            if rank not in ("UndefinedRank", "NotAMember"):
                cases.append((rank + " small", names.rank_small_icon(rank, self.has)))
        for language in self.enums["LanguageKind"]:
            cases += [(language, names.language_icon(language, self.has)),
                      (language + " round", names.language_round_icon(language, self.has))]
        for act in list(names.ACT_IMAGES) + ["99"]:
            cases.append((f"act {act}", names.act_image(act, self.has)))
        for kind in self.enums["LadderGoalKind"]:
            cases += [(kind, names.ladder_goal_icon(kind, self.has)), (kind + " big", names.ladder_goal_big(kind, self.has))]
        for state in self.enums["AllianceHallState"]:
            cases.append((f"hall cycle {state}", names.hall_cycle_event_icon(state, self.has)))
        for kind in names.REPORT_ICONS:
            cases.append((kind, names.report_icon(kind, self.has)))
        for league in self.enums["LeagueType"].values():
            cases.append((f"league {league}", names.league_icon(league, self.has)))
        for league in range(-1, 22):
            cases.append((f"ladder league {league}", names.ladder_league_icon(league, self.has)))
        for level in range(0, len(self.bundle["VipLevelsDescriptors"]) + 1):
            cases.append((f"vip {level}", names.vip_level_icon(level, self.has)))
        for bundle_type in self.enums["BankBundleType2"]:
            if bundle_type != "UndefinedBundleType":
                cases.append((bundle_type, names.bundle_icon(bundle_type, self.has)))
        for gold in (1, 5000, 5001, 20000, 40000, 80000, 80001):
            cases.append((f"gold pack {gold}", names.gold_pack_icon(gold, self.has)))
        self.check(cases)

    def test_atlas_pages_hold_the_sprites_pixel_for_pixel(self):
        with open(os.path.join(ART, "atlases.json"), encoding="utf-8") as handle:
            atlases = json.load(handle)["atlases"]
        placed = [sprite["name"] for value in atlases.values() for sprite in value["sprites"]]
        self.assertEqual(len(placed), len(set(placed)))
        self.assertTrue({"button_gold_normal", "building_citadel5", "loot_common"} <= set(placed))
        self.assertTrue(atlases["atlas_ui_1"]["doNotUnload"])
        for name, value in atlases.items():
            sprites = value["sprites"]
            for a in sprites:
                self.assertLessEqual(a["x"] + a["width"], value["width"], a["name"])
                self.assertLessEqual(a["y"] + a["height"], value["height"], a["name"])
        # Compare a few sprites with their place on the page.
        ui = atlases["atlas_ui_1"]
        _, _, page = read_png(os.path.join(ART, ui["texture"]))
        for sprite in ui["sprites"][::16]:
            width, height, rows = read_png(os.path.join(ART, sprite["name"] + ".png"))
            x, y = sprite["x"], sprite["y"]
            for row in range(height):
                self.assertEqual(page[y + row][x * 4:(x + width) * 4], rows[row], sprite["name"])

    def test_atlas_pages_repeat_a_sprites_edge_into_its_padding(self):
        # A filtered sample at a tile's edge reads the padding: empty padding shows as a seam between tiles.
        with open(os.path.join(ART, "atlases.json"), encoding="utf-8") as handle:
            atlases = json.load(handle)["atlases"]
        value = next(v for v in atlases.values() if any(s["name"] == "city_grass" for s in v["sprites"]))
        grass = next(s for s in value["sprites"] if s["name"] == "city_grass")
        _, _, page = read_png(os.path.join(ART, value["texture"]))
        x, y, w, h = grass["x"], grass["y"], grass["width"], grass["height"]

        def pixel(px, py):
            return tuple(page[py][px * 4:px * 4 + 4])

        for inner, outer in (((x, y + h // 2), (x - 1, y + h // 2)), ((x + w - 1, y + 7), (x + w, y + 7)),
                             ((x + 9, y), (x + 9, y - 1)), ((x + w // 3, y + h - 1), (x + w // 3, y + h))):
            if outer[0] < 0 or outer[1] < 0:
                continue
            got, want = pixel(*outer), pixel(*inner)
            self.assertEqual(got[3], 255, outer)
            for a, b in zip(got[:3], want[:3]):
                self.assertLessEqual(abs(a - b), 2, (outer, got, want))

    def test_widget_kit_pieces(self):
        expected = ["window_frame", "popup_frame", "panel", "panel_raised", "tab_selected", "tab_normal", "badge",
                    "bar_track", "bar_fill_green", "slider_track", "slider_fill", "slider_knob", "input_field"]
        expected += [f"button_{tone}_{state}" for tone in ("gold", "green", "red", "blue", "plain")
                     for state in ("normal", "hover", "pressed", "disabled")]
        by_name = {entry["name"]: entry for entry in self.index}
        for name in expected:
            self.assertIn(name, by_name)
        self.assertIn("borders", by_name["button_gold_normal"])
        # The HUD's bars hide what lies under them.
        width, height, rows = read_png(os.path.join(ART, "panel_hud.png"))
        self.assertEqual(rows[height // 2][width // 2 * 4 + 3], 255)


class InfluenceTest(unittest.TestCase):
    def test_influence_wears_the_fist_of_the_players_strip_wherever_it_shows(self):
        icons = catalogue._module(os.path.join(CONTENT, "art", "icons.py"), "orbisk_art_icons_influence")
        fist = icons.UI_ICONS["icon_power"]
        subjects = {name: (pictogram, tint) for name, pictogram, tint in icons.SUBJECTS}
        for where, picture in {"the resource": icons.RESOURCES["Influence"], "a kind of boost": subjects["Influence"],
                               "a ladder's goal": icons.LADDER_GOALS["InfluenceGoal"],
                               "a level's gain and the rankings": icons.UI_ICONS["15_power"]}.items():
            with self.subTest(where):
                self.assertEqual(picture, fist)


class ButtonPictogramTest(unittest.TestCase):
    def test_a_buttons_pictogram_is_not_tinted_in_the_buttons_own_colour(self):
        """A blue pictogram on a blue button all but vanishes. Gold buttons draw theirs in the label's ink."""
        icons = catalogue._module(os.path.join(CONTENT, "art", "icons.py"), "orbisk_art_icons_buttons")
        lost = []
        for path in sorted(glob.glob(os.path.join(CONTENT, "templates", "**", "*.xml"), recursive=True)):
            for element in ElementTree.parse(path).getroot().iter():
                tone, icon = element.get("tone"), element.get("icon")
                if tone and tone != "gold" and icons.UI_ICONS.get(icon, (None, None))[1] == tone:
                    lost.append(f"{os.path.relpath(path, CONTENT)}: {element.get('name') or element.tag} ({icon})")
        self.assertEqual(lost, [])


@unittest.skipUnless(os.environ.get("ORBISK_PICTOGRAMS"), "needs the pictograms")
class SmilesTest(unittest.TestCase):
    def test_the_emoji_table_reads_and_each_picture_has_its_own_cell(self):
        _svg, width, height, table = smiles.atlas(smiles.faces())
        cells = {}
        for (codes, body), line in zip(smiles.faces(), table.splitlines()):
            fields = line.split(";")
            self.assertEqual(fields[0], codes)
            self.assertTrue(all(re.fullmatch("[0-9a-f]{1,6}", part) for part in codes.split("-")), codes)
            left, top, right, bottom = map(float, fields[1:])
            self.assertTrue(0 <= left < right <= 1 and 0 <= bottom < top <= 1, line)
            self.assertAlmostEqual((right - left) * width, smiles.CELL)
            self.assertAlmostEqual((top - bottom) * height, smiles.CELL)
            cells.setdefault(body, set()).add(tuple(fields[1:]))
        self.assertTrue(all(len(places) == 1 for places in cells.values()), "a picture drawn once")
        self.assertEqual(len({next(iter(places)) for places in cells.values()}), len(cells), "a cell a picture")


class KitTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        sprites = catalogue.build(CONTENT, SCHEMA, os.environ["ORBISK_PICTOGRAMS"])
        cls.svg = {sprite["name"]: sprite["svg"] for sprite in sprites}

    @staticmethod
    def extent(svg):
        """The area of the box around every polygon of a drawing, in square pixels."""
        xs, ys = [], []
        for points in re.findall(r'points="([^"]+)"', svg):
            for pair in points.split():
                x, y = pair.split(",")
                xs.append(float(x))
                ys.append(float(y))
        return (max(xs) - min(xs)) * (max(ys) - min(ys))

    def test_buildings_grow_with_their_level_and_keep_their_own_shape(self):
        types = [t for t in catalogue.load_enums(SCHEMA)["BuildingType"] if t != "EmptyBuilding"]
        for building_type in types:
            bands = [self.svg[names.to_underscore(f"CityBuilding{building_type}{band}")] for band in range(1, 6)]
            self.assertEqual(len(set(bands)), 5, building_type)
            self.assertGreater(self.extent(bands[4]), self.extent(bands[0]) * 1.15, building_type)
        middles = [self.svg[names.to_underscore(f"CityBuilding{t}3")] for t in types]
        self.assertEqual(len(set(middles)), len(types))


class RepeatableTest(unittest.TestCase):
    """The same recipes give the same bytes, and a second run redraws nothing."""

    @unittest.skipUnless(os.environ.get("ORBISK_SVG_RASTER") and os.environ.get("ORBISK_PICTOGRAMS"),
                         "needs the rasteriser and the pictograms")
    def test_art_is_repeatable_and_incremental(self):
        with tempfile.TemporaryDirectory() as first, tempfile.TemporaryDirectory() as second:
            command = [sys.executable, "-B", os.path.join(HERE, "artkit.py"), "--content", CONTENT, "--schema", SCHEMA,
                       "--pictograms", os.environ["ORBISK_PICTOGRAMS"], "--raster", os.environ["ORBISK_SVG_RASTER"],
                       "--no-sheet"]
            subprocess.run(command + ["--out", first], check=True, capture_output=True)
            again = subprocess.run(command + ["--out", second], check=True, capture_output=True, text=True)
            redo = subprocess.run(command + ["--out", second], check=True, capture_output=True, text=True)
            self.assertIn(" 0 drawn", redo.stdout)
            self.assertNotIn(" 0 drawn", again.stdout)
            for path in sorted(glob.glob(os.path.join(first, "*.png")))[::37]:
                with open(path, "rb") as a, open(os.path.join(second, os.path.basename(path)), "rb") as b:
                    self.assertEqual(a.read(), b.read(), path)

    def test_sounds_are_repeatable(self):
        voices = [synth.load_recipes(os.path.join(CONTENT, "sounds")).EFFECTS["chest_open"]]
        data = [synth.to_wav(synth.effect(voices[0], 22050), 22050) for _ in range(2)]
        self.assertEqual(data[0], data[1])


@unittest.skipUnless(SOUNDS and os.path.exists(os.path.join(SOUNDS, "index.json")), "the sounds have not been built")
class SoundsTest(unittest.TestCase):
    def test_libraries_name_the_client_sounds(self):
        with open(os.path.join(SOUNDS, "index.json"), encoding="utf-8") as handle:
            index = json.load(handle)
        libraries = index["libraries"]
        self.assertEqual(sorted(libraries), ["Ambient", "Build-starts", "Kingdom", "Notifications", "Spinner",
                                             "UI_Sounds"])
        clip_names = {clip["name"] for library in libraries.values() for clip in library["clips"]}
        for sound_id in ("CityTheme", "WarTheme", "WorldTheme", "Click", "QuestStartButton", "ChestOpen", "Gold",
                         "ButtonTimeBoost", "BattleStepsLoop", "BattleAnimation", "Teleportation"):
            self.assertIn(sound_id, clip_names)
        for library in libraries.values():
            keys = [clip["key"] for clip in library["clips"]]
            self.assertEqual(len(keys), len(set(keys)))
            self.assertTrue(all(1 <= key <= 255 for key in keys))
            for clip in library["clips"]:
                with wave.open(os.path.join(SOUNDS, clip["clipName"] + ".wav"), "rb") as handle:
                    seconds = handle.getnframes() / handle.getframerate()
                    self.assertEqual((handle.getnchannels(), handle.getsampwidth()), (1, 2))
                if library["playType"] == 1:
                    self.assertGreaterEqual(seconds, 20)
                    self.assertLessEqual(seconds, 40)
                else:
                    self.assertLess(seconds, 2.5)


if __name__ == "__main__":
    unittest.main()
