"""The table of every sprite to draw: buildings, map objects and terrain from the kit, framed pictograms for the
game's objects (named as the client asks for them, over the sample game data and the schema's enums), and the
widget kit's pieces. `build` returns sprite records {name, category, width, height, svg, borders?}.
"""

import glob
import importlib.util
import json
import math
import os
import re
import sys

import kit
import names
import pictos
import ui

HERE = os.path.dirname(os.path.abspath(__file__))
GDPACK = os.path.join(HERE, "..", "gdpack")

BUNDLE_FIELDS = ["BuildingRequirements", "CombatUnitRequirements", "ResearchRequirements", "HeroTalentsDescriptors",
                 "EquipmentDescriptors", "EquipmentSetsDescriptors", "MaterialDescriptors", "GemsDescriptors",
                 "BoostItemsDescriptors", "ShopItemsDescriptors", "MonsterDescriptors", "AHBonuses",
                 "QuestsDescriptors", "VipLevelsDescriptors", "DailyBonuses", "SatelliteDescriptors", "RuinChars",
                 "LootContainers", "CraftRecipeDescriptors", "SatelliteEventDescriptors"]
ITEM_KEYS = {"InventoryItemId", "Itemid", "EquipmentId", "GemId", "SetId", "IconId"}
ITEM_LIST_KEYS = {"CroppedIngredientIds", "MaterialsToShow"}


def _module(path, name):
    spec = importlib.util.spec_from_file_location(name, path)
    module = importlib.util.module_from_spec(spec)
    spec.loader.exec_module(module)
    return module


def load_bundle(gamedata):
    sys.path.insert(0, GDPACK)
    try:
        import content
    finally:
        sys.path.pop(0)
    return content.load_bundle(gamedata, BUNDLE_FIELDS)


def load_enums(schema_dir):
    texts = []
    for path in sorted(glob.glob(os.path.join(schema_dir, "*.proto"))):
        with open(path, encoding="utf-8") as handle:
            texts.append(handle.read())
    return names.read_enums(texts)


def sample_item_ids(bundle):
    """Every item id that the sample game data names: drops, prices, shop articles, gear, gems, materials."""
    found = set()

    def walk(value):
        if isinstance(value, dict):
            for key, item in value.items():
                if key in ITEM_KEYS and isinstance(item, str):
                    found.add(item)
                elif key in ITEM_LIST_KEYS:
                    found.update(item)
                else:
                    walk(item)
        elif isinstance(value, list):
            for item in value:
                walk(item)

    walk(bundle)
    found.update(article["Id"] for article in bundle["ShopItemsDescriptors"])
    found.update(level["Id"] for material in bundle["MaterialDescriptors"] for level in material["Levels"])
    found.update(loot["Id"] for loot in bundle["LootContainers"])
    for requirement in bundle["BuildingRequirements"] + bundle["ResearchRequirements"]:
        for level in requirement["Levels"]:
            for price in level.get("Requirements", []):
                if isinstance(price, dict) and isinstance(price.get("ItemId"), str):
                    found.add(price["ItemId"])
    return sorted(found)


class Catalogue:
    def __init__(self, content_dir, schema_dir, pictograms_path):
        art = os.path.join(content_dir, "art")
        with open(os.path.join(art, "palette.json"), encoding="utf-8") as handle:
            palette = json.load(handle)
        with open(pictograms_path, encoding="utf-8") as handle:
            self.pictograms = pictos.Pictograms(json.load(handle))
        self.colours = palette["ui"]
        self.world = palette["world"]
        self.rarity = palette["rarity"]
        self.icons = _module(os.path.join(art, "icons.py"), "orbisk_art_icons")
        self.buildings = _module(os.path.join(art, "buildings.py"), "orbisk_art_buildings")
        self.enums = load_enums(schema_dir)
        self.bundle = load_bundle(os.path.join(content_dir, "gamedata"))
        self.sprites = {}

    # helpers

    def tint(self, name):
        return self.colours.get(name) or self.world.get(name) or name

    def add(self, name, category, width, height, svg, borders=None):
        name = names.to_underscore(name)
        if name in self.sprites:
            return
        record = {"name": name, "category": category, "width": width, "height": height, "svg": svg}
        if borders:
            record["borders"] = borders
        self.sprites[name] = record

    def icon(self, name, category, pictogram, tint, size=128, shape="square", border=None, extras="", scale=0.66,
             offset=(0.0, 0.0), backdrop=""):
        svg = pictos.icon_svg(self.pictograms, self.colours, size, pictogram, self.tint(tint), shape,
                              self.tint(border) if border else None, extras, scale, offset, backdrop)
        self.add(name, category, size, size, svg)

    def badge(self, pictogram, tint, size, corner="br", ident="badge"):
        return pictos.badge(self.pictograms, pictogram, self.tint(tint), size, self.colours, corner, ident)

    def label(self, text, size, tint=None, corner="bl"):
        return pictos.label(text, size, self.colours, self.tint(tint) if tint else None, corner)

    def scene(self, size, unit, origin_y):
        return kit.Scene(size, size, unit, size / 2, origin_y)

    def iso(self, name, category, scene):
        self.add(name, category, scene.width, scene.height, scene.svg())

    # the kit's pictures

    def add_buildings(self):
        for building_type in self.enums["BuildingType"]:
            if building_type == "EmptyBuilding":
                continue
            recipe = self.buildings.RECIPES[building_type]
            for band in range(1, 6):
                scene = self.scene(256, 27, 206)
                recipe(kit, scene, self.world, band)
                # The city stands the building in a frame that every band fits; lists show it filling its own.
                self.iso(f"CityBuilding{building_type}{band}", "building", scene)
                self.add(f"Building{building_type}{band}", "building", 128, 128, scene.framed(128))

    def _village(self, scene, count, roofs, walls):
        places = [(-0.6, -0.6), (0.8, -1.2), (-1.4, 0.7), (0.7, 0.6), (-1.6, -1.6), (-0.2, 1.4), (1.5, -0.1),
                  (-0.4, -1.9), (-1.9, -0.4), (1.3, 1.3)]
        for index, (x, y) in enumerate(places[:count]):
            kit.shadow(scene, x, y, 0.9, 0.8)
            kit.block(scene, x, y, 0, 0.9, 0.8, 0.6, walls, windows=(1, 1), door="left")
            kit.gable(scene, x, y, 0.6, 0.9, 0.8, 0.45, roofs[index % len(roofs)], walls, axis="y" if index % 2 else "x")

    def _camp(self, scene, count, cloth, banner):
        places = [(-0.5, -0.5), (0.5, -1.6), (-1.6, 0.5), (0.9, -0.2), (-0.2, 0.9), (1.3, -1.5), (-1.5, 1.3),
                  (0.8, 1.0), (-1.6, -1.2)]
        for x, y in places[:count]:
            kit.gable(scene, x, y, 0, 0.8, 0.8, 0.8, cloth, kit.shade(cloth, 0.1), axis="y", overhang=0.03)
        kit.flag(scene, 0.2, 0.2, 0, 1.6, banner)

    def _generator(self, scene, kind, a):
        w = self.world
        grow = min(a, 9)
        if kind == "Food":
            kit.field_patch(scene, -1.6, -1.2, 2.2 + grow * 0.12, 2.0, w["field"], rows=3 + grow // 2)
            if grow >= 4:
                kit.field_patch(scene, -1.4, 0.9, 1.4, 0.8 + grow * 0.06, w["field"], rows=3)
            for i in range(max(0, grow - 5)):
                kit.spire(scene, 0.9 + i * 0.35, 0.5 + (i % 2) * 0.4, 0, 0.3, 0.3, 0.4, w["field"])
            kit.block(scene, 0.9, -1.5, 0, 0.8, 0.7, 0.55, w["wall"], door="left")
            kit.gable(scene, 0.9, -1.5, 0.55, 0.8, 0.7, 0.45, w["roof_red"], w["wall"], axis="y")
        elif kind == "Wood":
            spots = [(-1.2, -1.2), (0.2, -1.5), (-1.6, 0.1), (0.9, -0.4), (-0.4, -0.2), (-0.6, 1.1), (1.4, 0.9),
                     (0.5, 0.9), (1.5, -1.6), (-1.7, 1.5)]
            for x, y in spots[:2 + grow]:
                kit.conifer(scene, x, y, 1.3 + 0.05 * grow, w["fir"])
        else:
            colour = {"Stone": w["rock"], "Iron": w["iron"], "Silver": w["silver"], "Gold": w["gold"]}[kind]
            rocks = [(-1.6, -1.6, 1.6), (0.0, -1.7, 1.2), (-1.7, 0.0, 1.1), (0.4, -0.2, 0.9), (-0.5, 0.7, 0.8),
                     (1.0, 0.9, 0.7)]
            for x, y, r in rocks[:1 + (grow + 1) // 2]:
                kit.rock(scene, x, y, r, r * (0.9 + 0.05 * grow), colour)
            if kind != "Stone":
                kit.block(scene, 0.9, 0.3, 0, 0.4, 0.4, 0.3, w["log"])

    def add_map(self):
        w = self.world
        for level in range(1, 6):
            scene = self.scene(192, 18, 140)
            kit.plot(scene, -2.1, -2.1, 4.2, 4.2, w["dirt"])
            self.buildings.citadel(kit, scene, w, level)
            self.iso(f"user_city{level}", "map", scene)
        # The map shows villages to level 5; satellites name theirs by level up to the last satellite level.
        for level in range(0, max(6, len(self.bundle["SatelliteDescriptors"]))):
            scene = self.scene(192, 23, 128)
            self._village(scene, level + 1, [w["roof_red"], w["roof_orange"], w["roof_blue"]], w["wall"])
            self.iso(f"npc_village{level}", "map", scene)
            # The map stands the houses on a whole cell; lists and reports show them filling their own frame.
            self.add(f"npc_village_preview{level}", "map", 128, 128, scene.framed(128))
        for level in range(1, 6):
            scene = self.scene(192, 23, 128)
            self._camp(scene, 1 + level, w["orc"], w["roof_red"])
            kit.fence(scene, -2, -2, 4, 4, "#5a4630")
            self.iso(f"npc_orcs{level}", "map", scene)
            # The map stands the tents in a fenced cell; lists and reports show the tents alone filling their own
            # frame, where the wide thin fence would leave them a speck.
            tents = self.scene(192, 23, 128)
            self._camp(tents, 1 + level, w["orc"], w["roof_red"])
            self.add(f"npc_orcs_preview{level}", "map", 128, 128, tents.framed(128))
        for level in range(1, 10):
            scene = self.scene(192, 23, 128)
            pieces = [(-1.5, -1.5, 1.2, 0.9), (0.3, -1.6, 0.5, 0.6), (-1.6, 0.3, 0.5, 0.5), (0.2, 0.2, 0.8, 0.4),
                      (-0.6, -0.4, 0.4, 1.2), (1.0, -0.5, 0.4, 0.3), (-0.8, 1.1, 0.6, 0.35), (1.2, 1.0, 0.3, 0.5),
                      (-1.8, -0.6, 0.3, 0.7)]
            for x, y, size, h in pieces[:level]:
                kit.block(scene, x, y, 0, size, size * 0.6 + 0.2, h + level * 0.05, w["ruin"])
            for i in range(level):
                kit.block(scene, -1.2 + (i * 0.53) % 2.6, 1.4 - (i * 0.37) % 2.8, 0, 0.22, 0.22, 0.14, w["ruin"])
            self.iso(f"passive_ruins{level}", "map", scene)
            # The map stands the stones on a whole cell; lists and reports show them filling their own frame.
            self.add(f"passive_ruins_preview{level}", "map", 128, 128, scene.framed(128))
        scene = self.scene(192, 17, 142)
        dark = dict(w, wall="#7d7a74", stone="#6a6760", roof_blue="#8a2f2a", gold=w["roof_red"])
        self.buildings.citadel(kit, scene, dark, 5)
        self.iso("npc_citadel", "map", scene)
        scene = self.scene(192, 23, 128)
        kit.plot(scene, -2, -2, 4, 4, w["grass"])
        self.iso("EmptyKingdomCell", "map", scene)
        for generator in self.enums["KingdomCellGeneratorType"]:
            kind = generator.replace("Ruin", "").replace("Generator", "")
            if kind == "Empty":
                continue
            if generator.startswith("Ruin"):
                scene = self.scene(192, 23, 128)
                self._generator(scene, kind, 3)
                kit.block(scene, 0.8, 0.9, 0, 0.7, 0.4, 0.5, w["ruin"])
                kit.block(scene, -1.7, 1.0, 0, 0.4, 0.6, 0.35, w["ruin"])
                self.iso(names.generator_preview_name(generator, 1, 0), "map", scene)
                continue
            for a in range(1, 10):
                scene = self.scene(192, 23, 128)
                self._generator(scene, kind, a)
                self.iso(f"{generator}{a}", "map", scene)
        for a in range(1, 10):
            scene = self.scene(192, 23, 128)
            self._camp(scene, min(9, a + 1), "#8f6a55", w["roof_red"])
            self.iso(f"invader_camp{a}", "map", scene)
            # The generator previews of the map's inspector are looked up by their level alone.
            scene = self.scene(192, 23, 128)
            kit.plot(scene, -1.8, -1.8, 3.6, 3.6, w["dirt"])
            self._camp(scene, min(6, 1 + a // 2), "#d9cfb5", w["roof_blue"])
            for i in range(a):
                kit.block(scene, -1.5 + (i % 3) * 0.45, 1.0 + (i // 3) * 0.4, 0, 0.3, 0.3, 0.3, w["wood"])
            self.iso(str(a), "map", scene)
        for hall in self.bundle["AHBonuses"]:
            hall_id = hall["Id"]
            bonus = self.icons.HALL_BONUS[hall["AllianceHallBonusKind"]]
            scene = self.scene(192, 17, 142)
            kit.plot(scene, -2.2, -2.2, 4.4, 4.4, w["dirt"])
            colour = [w["roof_blue"], w["roof_red"], w["roof_purple"], w["roof_teal"]][hall_id % 4]
            kit.block(scene, -1.2, -1.2, 0, 2.4, 1.6, 1.6, w["wall"], windows=(2, 4), door="left")
            kit.gable(scene, -1.2, -1.2, 1.6, 2.4, 1.6, 1.0, colour, w["wall"])
            for x in (-1.8, 1.2):
                kit.block(scene, x, 0.8, 0, 0.6, 0.6, 2.2, w["wall"], windows=(2, 1))
                kit.spire(scene, x, 0.8, 2.2, 0.6, 0.6, 0.9, colour)
            kit.flag(scene, 0, -0.4, 2.6, 1.0, w["gold"])
            # Drawn on the map as well as in the hall's popup: the world finds its sprites in the atlases only.
            self.iso(f"ah_preview_{hall_id}", "map", scene)
            self.icon(f"ah_pict_{hall_id}", "alliance", bonus, "gold", shape="shield", border=colour)
            self.icon(f"ah_tab_{hall_id}", "alliance", bonus, "text", size=96, shape="round", border=colour)
            svg = pictos.wide_svg(self.pictograms, self.colours, 512, 192, bonus, self.tint("gold"), colour)
            self.add(f"a_h_wide_bg_{hall_id}", "alliance", 512, 192, svg)

    def add_map_ground(self):
        """The kingdom map's own ground: square grass tiles of 100 × 100 world units (seen from above, north up)
        that tile without a seam, the lakes as the ground under their footprint, a rock, the banner of a city, the
        shield dome and the plain pieces of the debug outlines and the lock mark."""
        w = self.world
        # One base colour for every tile, and blobs that stay clear of the edges, so that any two tiles meet without
        # a seam; the ids differ only in where the darker patches lie.
        for tile in ("01", "02", "03", "04", "05", "06"):
            seed = int(tile) * 7919
            blobs = []
            for i in range(16):
                seed = (seed * 1103515245 + 12345) & 0x7FFFFFFF
                r = 24 + (seed >> 3) % 40
                x, y = r + 8 + seed % (496 - 2 * r), r + 8 + (seed >> 9) % (496 - 2 * r)
                colour = w["grass_dark"] if i % 3 else kit.shade(w["grass"], 0.08)
                blobs.append(f'<ellipse cx="{x}" cy="{y}" rx="{r}" ry="{r * 0.8:.0f}" fill="{colour}" '
                             f'fill-opacity="0.2"/>')
            self.add(f"map_ground_{tile}", "map", 512, 512,
                     f'<svg xmlns="http://www.w3.org/2000/svg" width="512" height="512" viewBox="0 0 512 512">'
                     f'<rect width="512" height="512" fill="{w["grass"]}"/>{"".join(blobs)}</svg>')
        # Lakes: an ellipse of water with a sandy shore, as wide (x) and as deep (rows, two world units each) as
        # the generator's footprints of 4 × 2 and 6 × 3 cells around the root.
        for name, (rx, ry) in {"map_lake_01": (4, 2), "map_lake_02": (6, 3)}.items():
            width, depth = 2 * rx + 4, 4 * ry + 6
            px = 32
            W, H = width * px, depth * px
            sx, sy = (rx + 0.9) * px, (2 * ry + 1.4) * px
            self.add(name, "map", W, H,
                     f'<svg xmlns="http://www.w3.org/2000/svg" width="{W}" height="{H}" viewBox="0 0 {W} {H}">'
                     f'<ellipse cx="{W / 2}" cy="{H / 2}" rx="{sx + px * 0.45:.0f}" ry="{sy + px * 0.45:.0f}" '
                     f'fill="#d9c79c"/>'
                     f'<ellipse cx="{W / 2}" cy="{H / 2}" rx="{sx:.0f}" ry="{sy:.0f}" fill="{w["water"]}"/>'
                     f'<ellipse cx="{W / 2 - sx * 0.2:.0f}" cy="{H / 2 - sy * 0.25:.0f}" rx="{sx * 0.45:.0f}" '
                     f'ry="{sy * 0.3:.0f}" fill="#ffffff" fill-opacity="0.12"/></svg>')
        scene = self.scene(128, 22, 92)
        kit.rock(scene, -0.9, -0.9, 1.4, 1.1, w["rock"])
        kit.rock(scene, 0.2, -0.2, 0.8, 0.7, kit.shade(w["rock"], 0.1))
        self.iso("map_rock", "map", scene)
        self.add("map_banner", "map", 64, 96,
                 '<svg xmlns="http://www.w3.org/2000/svg" width="64" height="96" viewBox="0 0 64 96">'
                 '<rect x="6" y="4" width="5" height="90" fill="#5a4630"/>'
                 '<path d="M11 8 L58 16 L11 30 Z" fill="#ffffff" stroke="#14181f" stroke-width="2"/></svg>')
        self.add("map_shield", "map", 192, 160,
                 '<svg xmlns="http://www.w3.org/2000/svg" width="192" height="160" viewBox="0 0 192 160">'
                 f'<path d="M8 140 A88 120 0 0 1 184 140 Z" fill="{self.colours["blue"]}" fill-opacity="0.28" '
                 f'stroke="#cfe3ff" stroke-opacity="0.8" stroke-width="4"/></svg>')
        self.add("map_line", "map", 8, 8,
                 '<svg xmlns="http://www.w3.org/2000/svg" width="8" height="8"><rect width="8" height="8" '
                 'fill="#ffffff"/></svg>')
        self.add("map_cell", "map", 64, 64,
                 '<svg xmlns="http://www.w3.org/2000/svg" width="64" height="64" viewBox="0 0 64 64">'
                 '<path d="M32 2 L62 32 L32 62 L2 32 Z" fill="none" stroke="#ffffff" stroke-width="3"/></svg>')

    def add_map_effects(self):
        """What moves and flashes on the kingdom map: the march figures (a troop by march kind), the arrows of a
        march line and its centre ring, the bookmarks' pin, the tap's highlight, the territory's border pieces,
        the fire of a burnt city, and the marks of events on cells: gathering, siege, a satellite's event, a
        teleport and a city shooting back. Lines, rings and pins are white so that templates tint them."""
        w = self.world
        troops = {"map_march_army": (w["roof_red"], 6), "map_march_convoy": (w["wood"], 2),
                  "map_march_hero": (w["gold"], 1), "map_march_spy": ("#4a4f5a", 2),
                  "map_march_reinforce": (w["roof_teal"], 4)}
        for name, (colour, count) in troops.items():
            scene = self.scene(96, 20, 70)
            kit.plot(scene, -0.9, -0.9, 1.8, 1.8, kit.shade(w["dirt"], -0.05))
            if name == "map_march_convoy":
                kit.block(scene, -0.7, -0.35, 0.15, 1.1, 0.7, 0.55, w["wood"])
                kit.block(scene, -0.6, -0.3, 0.7, 0.9, 0.6, 0.25, "#e6dcc0")
            for i in range(count):
                x, y = -0.6 + (i % 3) * 0.45, -0.55 + (i // 3) * 0.5
                if name == "map_march_convoy":
                    x, y = 0.5, -0.5 + i * 0.5
                size = 0.42 if name == "map_march_hero" else 0.28
                kit.block(scene, x, y, 0, size, size, size * 1.6, colour)
                kit.spire(scene, x, y, size * 1.6, size, size, size * 0.8, kit.shade(colour, 0.15))
            kit.flag(scene, -0.75, 0.55, 0.2, 1.2, w["gold"] if name != "map_march_hero" else w["roof_blue"])
            self.iso(name, "map", scene)
        svg = '<svg xmlns="http://www.w3.org/2000/svg" width="{0}" height="{1}" viewBox="0 0 {0} {1}">{2}</svg>'
        # The ship a march sails across a lake in.
        self.add("map_march_ship", "map", 96, 96, svg.format(
            96, 96, f'<path d="M10 62 L86 62 L74 82 L22 82 Z" fill="{w["wood"]}" stroke="#14181f" stroke-width="2"/>'
                    '<rect x="46" y="14" width="4" height="48" fill="#5a4630"/>'
                    '<path d="M50 16 L78 52 L50 56 Z" fill="#f2ead6" stroke="#14181f" stroke-width="1.5"/>'
                    '<path d="M46 20 L24 52 L46 56 Z" fill="#e6dcc0" stroke="#14181f" stroke-width="1.5"/>'
                    f'<path d="M50 14 L64 18 L50 22 Z" fill="{w["roof_red"]}"/>'))
        self.add("map_march_arrow", "map", 32, 32, svg.format(
            32, 32, '<path d="M6 26 L16 8 L26 26 L16 20 Z" fill="#ffffff" stroke="#14181f" stroke-opacity="0.35" '
                    'stroke-width="1.5" stroke-linejoin="round"/>'))
        self.add("map_march_center", "map", 64, 64, svg.format(
            64, 64, '<circle cx="32" cy="32" r="24" fill="#ffffff" fill-opacity="0.25" stroke="#ffffff" '
                    'stroke-width="6"/><circle cx="32" cy="32" r="8" fill="#ffffff"/>'))
        self.add("map_marker", "map", 48, 72, svg.format(
            48, 72, '<path d="M24 70 C16 52 4 42 4 24 A20 20 0 0 1 44 24 C44 42 32 52 24 70 Z" fill="#ffffff" '
                    'stroke="#14181f" stroke-width="3"/><circle cx="24" cy="24" r="8" fill="#14181f" '
                    'fill-opacity="0.35"/>'))
        self.add("map_select", "map", 64, 64, svg.format(
            64, 64, '<path d="M32 3 L61 32 L32 61 L3 32 Z" fill="#ffffff" fill-opacity="0.35" stroke="#ffffff" '
                    'stroke-width="4"/>'))
        # A territory's border: a straight piece along its length, and a corner piece that draws two sides of its
        # square (the top and the left one), each a cell's edge long.
        self.add("map_territory_line", "map", 12, 64, svg.format(
            12, 64, '<rect x="2" y="0" width="8" height="64" rx="3" fill="#ffffff"/>'))
        self.add("map_territory_corner", "map", 64, 64, svg.format(
            64, 64, '<path d="M4 64 L4 4 L64 4" fill="none" stroke="#ffffff" stroke-width="8" '
                    'stroke-linejoin="round"/>'))
        self.add("map_fire", "map", 48, 64, svg.format(
            48, 64, '<path d="M24 62 C8 60 4 46 10 34 C14 26 18 22 16 8 C28 16 34 26 32 36 C36 32 38 28 38 22 '
                    'C46 34 44 60 24 62 Z" fill="#e8561c"/><path d="M24 60 C15 58 13 50 17 43 C20 38 23 34 23 26 '
                    'C30 34 33 42 31 48 C34 46 35 44 35 41 C39 50 34 59 24 60 Z" fill="#f7b731"/>'))
        self.add("map_swords", "map", 96, 96, svg.format(
            96, 96, '<g stroke="#14181f" stroke-width="3" stroke-linejoin="round">'
                    '<path d="M14 10 L22 10 L70 62 L62 70 L10 22 Z" fill="#dfe6ee"/>'
                    '<path d="M82 10 L74 10 L26 62 L34 70 L86 22 Z" fill="#dfe6ee"/>'
                    '<path d="M56 62 L70 76 M40 62 L26 76" stroke-width="8" stroke="#7a5230"/>'
                    '<circle cx="74" cy="80" r="7" fill="#e2b45a"/><circle cx="22" cy="80" r="7" fill="#e2b45a"/>'
                    '</g>'))
        self.add("map_deposit_active", "map", 96, 96, svg.format(
            96, 96, '<circle cx="48" cy="48" r="40" fill="none" stroke="#f3d36b" stroke-width="5" '
                    'stroke-dasharray="14 9"/><g fill="#f3d36b"><path d="M48 14 L52 28 L48 24 L44 28 Z"/>'
                    '<path d="M82 48 L68 52 L72 48 L68 44 Z"/><path d="M48 82 L44 68 L48 72 L52 68 Z"/>'
                    '<path d="M14 48 L28 44 L24 48 L28 52 Z"/></g>'))
        self.add("map_satellite_event", "map", 96, 96, svg.format(
            96, 96, '<path d="M48 6 L59 36 L91 37 L66 57 L75 89 L48 71 L21 89 L30 57 L5 37 L37 36 Z" '
                    'fill="#f3c94f" stroke="#8a5a12" stroke-width="4" stroke-linejoin="round"/>'))
        self.add("map_teleport", "map", 128, 128, svg.format(
            128, 128, '<circle cx="64" cy="64" r="56" fill="#7fd3ff" fill-opacity="0.18" stroke="#9fe3ff" '
                      'stroke-width="6"/><path d="M64 20 A44 44 0 0 1 108 64" fill="none" stroke="#ffffff" '
                      'stroke-width="8" stroke-linecap="round"/><path d="M64 108 A44 44 0 0 1 20 64" fill="none" '
                      'stroke="#ffffff" stroke-width="8" stroke-linecap="round"/><circle cx="64" cy="64" r="18" '
                      'fill="#c7f0ff" fill-opacity="0.6"/>'))
        self.add("map_shootback", "map", 128, 128, svg.format(
            128, 128, '<g transform="rotate(-75 64 64)" stroke="#ffcf5a" stroke-width="5" stroke-linecap="round" '
                      'fill="#ffcf5a">'
                      '<path d="M64 120 L64 20"/><path d="M64 8 L56 24 L72 24 Z"/>'
                      '<path d="M40 118 L26 30"/><path d="M24 18 L19 35 L34 32 Z"/>'
                      '<path d="M88 118 L102 30"/><path d="M104 18 L94 32 L109 35 Z"/></g>'))

    def add_map_weather(self):
        """The weather over the kingdom map, seen from above: a cloud and its shadow, birds, a patch of snowflakes,
        a sun ray, wind streaks and a tornado's funnel, all soft-edged and see-through."""
        svg = '<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" viewBox="0 0 {w} {h}">{body}</svg>'
        blur = '<defs><filter id="b" x="-20%" y="-20%" width="140%" height="140%"><feGaussianBlur stdDeviation="{s}"/>' \
               '</filter></defs>'
        puffs = [(70, 90, 52), (120, 70, 60), (175, 88, 50), (110, 110, 48), (160, 118, 40)]
        cloud = "".join(f'<circle cx="{x}" cy="{y}" r="{r}" fill="#ffffff"/>' for x, y, r in puffs)
        self.add("map_cloud", "map", 256, 192, svg.format(w=256, h=192, body=blur.format(s=6) +
                 f'<g filter="url(#b)" fill-opacity="0.6">{cloud}</g>'))
        shadow = "".join(f'<circle cx="{x}" cy="{y}" r="{r}" fill="#0d1a0a"/>' for x, y, r in puffs)
        self.add("map_cloud_shadow", "map", 256, 192, svg.format(w=256, h=192, body=blur.format(s=10) +
                 f'<g filter="url(#b)" fill-opacity="0.28">{shadow}</g>'))
        birds = "".join(f'<path d="M{x - 9} {y - 4} Q{x - 4} {y - 7} {x} {y} Q{x + 4} {y - 7} {x + 9} {y - 4}" '
                        f'fill="none" stroke="#20252c" stroke-width="2.4" stroke-linecap="round"/>'
                        for x, y in ((30, 40), (52, 28), (70, 46), (92, 34), (48, 58)))
        self.add("map_birds", "map", 128, 80, svg.format(w=128, h=80, body=birds))
        seed, flakes = 4241, []
        for _ in range(70):
            seed = (seed * 1103515245 + 12345) & 0x7FFFFFFF
            x, y, r = 6 + seed % 244, 6 + (seed >> 8) % 244, 1.5 + (seed >> 16) % 3
            flakes.append(f'<circle cx="{x}" cy="{y}" r="{r}" fill="#ffffff" fill-opacity="0.9"/>')
        self.add("map_snow", "map", 256, 256, svg.format(w=256, h=256, body="".join(flakes)))
        ray = ('<defs><linearGradient id="g" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#fff4c2" '
               'stop-opacity="0"/><stop offset="0.5" stop-color="#fff4c2" stop-opacity="0.55"/>'
               '<stop offset="1" stop-color="#fff4c2" stop-opacity="0"/></linearGradient></defs>'
               '<path d="M20 0 L44 0 L64 256 L0 256 Z" fill="url(#g)"/>')
        self.add("map_ray", "map", 64, 256, svg.format(w=64, h=256, body=ray))
        streaks = "".join(f'<path d="M{x} {y} q40 -14 80 0 t80 0" fill="none" stroke="#ffffff" stroke-opacity="0.7" '
                          f'stroke-width="3" stroke-linecap="round"/>' for x, y in ((10, 30), (60, 64), (24, 98)))
        self.add("map_wind", "map", 256, 128, svg.format(w=256, h=128, body=streaks))
        funnel = ('<defs><linearGradient id="t" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#9aa3ad"/>'
                  '<stop offset="1" stop-color="#5d6670"/></linearGradient></defs>'
                  '<path d="M8 10 Q48 0 88 10 Q70 60 56 110 Q50 140 48 156 Q44 140 40 110 Q26 60 8 10 Z" '
                  'fill="url(#t)" fill-opacity="0.85"/>'
                  + "".join(f'<path d="M{16 + k * 4} {22 + k * 22} Q48 {30 + k * 22} {80 - k * 4} {22 + k * 22}" '
                            f'fill="none" stroke="#e6eaee" stroke-opacity="0.6" stroke-width="2"/>' for k in range(4)))
        self.add("map_tornado", "map", 96, 160, svg.format(w=96, h=160, body=funnel))
        # The particles the weather's emitters scatter: a flake, a wisp of wind, a puff of mist and one bird.
        soft = ('<defs><radialGradient id="s"><stop offset="0" stop-color="#ffffff" stop-opacity="{a}"/>'
                '<stop offset="1" stop-color="#ffffff" stop-opacity="0"/></radialGradient></defs>')
        self.add("map_snowflake", "map", 16, 16, svg.format(w=16, h=16, body=soft.format(a=1) +
                 '<circle cx="8" cy="8" r="7.5" fill="url(#s)"/><circle cx="8" cy="8" r="3" fill="#ffffff"/>'))
        self.add("map_mist", "map", 64, 64, svg.format(w=64, h=64, body=soft.format(a=0.8) +
                 '<circle cx="32" cy="32" r="31" fill="url(#s)"/>'))
        self.add("map_wisp", "map", 64, 16, svg.format(w=64, h=16, body='<path d="M4 10 q14 -6 28 0 t28 0" '
                 'fill="none" stroke="#ffffff" stroke-opacity="0.8" stroke-width="2.5" stroke-linecap="round"/>'))
        self.add("map_bird", "map", 32, 20, svg.format(w=32, h=20, body='<path d="M5 9 Q11 4 16 12 Q21 4 27 9" '
                 'fill="none" stroke="#20252c" stroke-width="2.6" stroke-linecap="round"/>'))

    def add_terrain(self):
        w = self.world
        tiles = {"terrain_grass": w["grass"], "terrain_grass_dark": w["grass_dark"], "terrain_dirt": w["dirt"],
                 "terrain_water": w["water"], "terrain_road": "#e3d3a8"}
        for name, colour in tiles.items():
            scene = self.scene(128, 32, 64)
            kit.plot(scene, -1, -1, 2, 2, colour)
            self.iso(name, "terrain", scene)
        shapes = {
            "tree_conifer": lambda s: kit.conifer(s, 0, 0, 2.0, w["fir"]),
            "tree_round": lambda s: kit.round_tree(s, 0, 0, 0.5, w["leaf"]),
            "mountain": lambda s: (kit.rock(s, -1.6, -1.6, 2.4, 2.6, w["rock"]),
                                   kit.rock(s, 0.0, -0.5, 1.4, 1.5, w["rock"])),
            "wall_x": lambda s: (kit.block(s, -1, -0.25, 0, 2, 0.5, 1.1, w["stone"]),
                                 kit.crenels(s, -1, -0.25, 1.1, 2, 0.5, w["stone"])),
            "wall_y": lambda s: (kit.block(s, -0.25, -1, 0, 0.5, 2, 1.1, w["stone"]),
                                 kit.crenels(s, -0.25, -1, 1.1, 0.5, 2, w["stone"])),
            "wall_tower": lambda s: (kit.block(s, -0.45, -0.45, 0, 0.9, 0.9, 1.9, w["wall"], windows=(1, 1)),
                                     kit.spire(s, -0.45, -0.45, 1.9, 0.9, 0.9, 1.1, w["roof_blue"])),
            "wall_gate": lambda s: (kit.block(s, -0.6, -0.5, 0, 1.2, 1.0, 1.5, w["wall"], door="left"),
                                    kit.spire(s, -0.6, -0.5, 1.5, 1.2, 1.0, 1.0, w["roof_blue"])),
            "forest": lambda s: [kit.conifer(s, x, y, 1.5, w["fir"]) for x, y in
                                 ((-1, -1), (0.2, -1.3), (-1.3, 0.1), (0.3, 0.1), (-0.4, 0.9), (1.0, -0.3))],
        }
        for name, draw in shapes.items():
            scene = self.scene(128, 22, 92)
            draw(scene)
            self.iso(name, "terrain", scene)

    def add_city(self):
        """The city's own ground: square grass to tile the whole scene, the plates of empty places inside the
        walls, bare field plots outside them, and the paved square under the citadel."""
        w = self.world
        blobs = "".join(
            f'<ellipse cx="{x}" cy="{y}" rx="{r}" ry="{r * 0.55:.1f}" fill="{w["grass_dark"]}" fill-opacity="0.35"/>'
            for x, y, r in ((70, 60, 44), (190, 150, 52), (90, 200, 36), (200, 40, 24)))
        self.add("city_grass", "terrain", 256, 256,
                 f'<svg xmlns="http://www.w3.org/2000/svg" width="256" height="256" viewBox="0 0 256 256">'
                 f'<rect width="256" height="256" fill="{w["grass"]}"/>{blobs}</svg>')
        pieces = {
            "city_plate": lambda s: (kit.plot(s, -1.5, -1.5, 3, 3, kit.shade(w["dirt"], -0.06)),
                                     kit.plot(s, -1.3, -1.3, 2.6, 2.6, w["dirt"])),
            "city_field_plot": lambda s: (kit.plot(s, -1.5, -1.5, 3, 3, "#b89a6a"),
                                          kit.field_patch(s, -1.3, -1.3, 2.6, 2.6, "#c9ab74", rows=4)),
            "city_square": lambda s: (kit.plot(s, -1.9, -1.9, 3.8, 3.8, kit.shade(w["dirt"], -0.1)),
                                      kit.plot(s, -1.7, -1.7, 3.4, 3.4, kit.shade(w["dirt"], 0.05))),
            "city_highlight": lambda s: kit.plot(s, -1.5, -1.5, 3, 3, "#f3ead7"),
        }
        for name, draw in pieces.items():
            scene = self.scene(256, 27, 128)
            draw(scene)
            self.iso(name, "terrain", scene)

    def add_city_life(self):
        """What lives in the city: walkers in two colours of cloth, the counselor in his robe with his staff, the
        speech bubble over him, a pennant for the towers, the treasure chest by the square, and the smoke and glow
        over buildings at work. Figures stand on their feet at the bottom middle of the picture."""
        w = self.world

        def figure(cloth, hat, extra=""):
            return ('<svg xmlns="http://www.w3.org/2000/svg" width="48" height="72" viewBox="0 0 48 72">'
                    '<ellipse cx="24" cy="68" rx="12" ry="3.5" fill="#000000" fill-opacity="0.25"/>'
                    f'<path d="M14 66 L17 36 Q24 30 31 36 L34 66 Z" fill="{cloth}" stroke="#14181f" stroke-width="2"/>'
                    '<rect x="16" y="60" width="5" height="8" fill="#3b2a1c"/><rect x="27" y="60" width="5" '
                    'height="8" fill="#3b2a1c"/>'
                    '<circle cx="24" cy="25" r="8" fill="#f0c9a0" stroke="#14181f" stroke-width="2"/>'
                    f'<path d="M15 22 Q24 10 33 22 Z" fill="{hat}" stroke="#14181f" stroke-width="2"/>{extra}</svg>')

        self.add("city_walker_red", "terrain", 48, 72, figure(w["roof_red"], "#8a5a2b"))
        self.add("city_walker_blue", "terrain", 48, 72, figure("#4f7fb8", "#d9c79c"))
        self.add("city_walker_green", "terrain", 48, 72, figure("#5f8f45", "#6b4a2a",
                                                              '<rect x="34" y="40" width="8" height="10" rx="2" '
                                                              'fill="#b08a50" stroke="#14181f" stroke-width="2"/>'))
        self.add("city_counselor", "terrain", 48, 72, figure(
            "#6a4c9c", "#e8c860",
            '<rect x="37" y="14" width="3.5" height="54" fill="#6b4a2a" stroke="#14181f" stroke-width="1"/>'
            '<circle cx="38.8" cy="13" r="4.5" fill="#9fd8ff" stroke="#14181f" stroke-width="1.5"/>'
            '<path d="M18 33 L24 48 L30 33" fill="none" stroke="#e8c860" stroke-width="2.5"/>'))
        self.add("city_bubble", "terrain", 72, 64,
                 '<svg xmlns="http://www.w3.org/2000/svg" width="72" height="64" viewBox="0 0 72 64">'
                 '<path d="M8 6 H64 Q70 6 70 12 V38 Q70 44 64 44 H34 L22 58 L24 44 H8 Q2 44 2 38 V12 Q2 6 8 6 Z" '
                 'fill="#fffaf0" stroke="#14181f" stroke-width="3"/>'
                 f'<rect x="32" y="12" width="8" height="18" rx="3" fill="{self.colours["gold"]}" '
                 'stroke="#14181f" stroke-width="1.5"/>'
                 f'<circle cx="36" cy="36" r="4" fill="{self.colours["gold"]}" stroke="#14181f" '
                 'stroke-width="1.5"/></svg>')
        self.add("city_pennant", "terrain", 48, 64,
                 '<svg xmlns="http://www.w3.org/2000/svg" width="48" height="64" viewBox="0 0 48 64">'
                 '<rect x="4" y="2" width="4" height="60" fill="#5a4630"/>'
                 f'<path d="M8 4 Q26 8 44 6 Q30 14 44 22 Q26 20 8 24 Z" fill="{w["roof_red"]}" stroke="#14181f" '
                 'stroke-width="2"/></svg>')
        self.add("city_chest", "terrain", 64, 56,
                 '<svg xmlns="http://www.w3.org/2000/svg" width="64" height="56" viewBox="0 0 64 56">'
                 '<ellipse cx="32" cy="50" rx="26" ry="5" fill="#000000" fill-opacity="0.25"/>'
                 '<rect x="8" y="22" width="48" height="28" rx="3" fill="#ffffff" stroke="#14181f" stroke-width="3"/>'
                 '<path d="M8 24 Q32 2 56 24 Z" fill="#ffffff" stroke="#14181f" stroke-width="3"/>'
                 '<rect x="28" y="26" width="8" height="10" fill="#f3d36b" stroke="#14181f" stroke-width="2"/>'
                 '<path d="M8 30 H56" stroke="#14181f" stroke-width="2"/></svg>')
        self.add("city_smoke", "terrain", 48, 48,
                 '<svg xmlns="http://www.w3.org/2000/svg" width="48" height="48" viewBox="0 0 48 48">'
                 '<circle cx="20" cy="30" r="12" fill="#e8e4dc" fill-opacity="0.8"/>'
                 '<circle cx="30" cy="20" r="10" fill="#f2efe8" fill-opacity="0.75"/>'
                 '<circle cx="24" cy="12" r="7" fill="#ffffff" fill-opacity="0.7"/></svg>')
        self.add("city_glow", "terrain", 96, 96,
                 '<svg xmlns="http://www.w3.org/2000/svg" width="96" height="96" viewBox="0 0 96 96">'
                 '<defs><radialGradient id="g"><stop offset="0" stop-color="#fff2b0" stop-opacity="0.9"/>'
                 '<stop offset="1" stop-color="#ffb040" stop-opacity="0"/></radialGradient></defs>'
                 '<circle cx="48" cy="48" r="46" fill="url(#g)"/></svg>')

    # pictograms of the game's objects

    def add_resources(self):
        for resource, (pictogram, tint) in self.icons.RESOURCES.items():
            self.icon(resource, "resource", pictogram, tint, size=96, shape="plain", scale=0.86)
        for generator in self.enums["KingdomCellGeneratorType"]:
            kind = generator.replace("Ruin", "").replace("Generator", "")
            pictogram, tint = self.icons.RESOURCES[kind]
            self.icon(kind.lower() + "_small", "resource", pictogram, tint, size=48, shape="plain", scale=0.86)

    def _boost_parts(self, kind):
        subject = next(((p, t) for word, p, t in self.icons.SUBJECTS if word in kind), self.icons.DEFAULT_SUBJECT)
        modifier = next(((p, t) for word, p, t in self.icons.MODIFIERS if word in kind and p != subject[0]), None)
        return subject, modifier

    def _boost_icon(self, name, kind, shape="round", border="line", text=None, size=128):
        (pictogram, tint), modifier = self._boost_parts(kind)
        extras = self.badge(*modifier, size) if modifier else ""
        if text:
            extras += self.label(text, size, corner="bl")
        self.icon(name, "boost", pictogram, tint, size=size, shape=shape, border=border, extras=extras)

    def add_boosts(self):
        for kind in self.enums["BoostKind"]:
            self._boost_icon(kind, kind)
            self._boost_icon(kind + "_Event", kind, shape="diamond", border="gold")
            # The row icon of the kind that the interface's table of boost kinds names.
            self._boost_icon("BoostKind" + kind, kind, shape="square", size=64)
            background = names.BOOST_BACKGROUNDS.get(kind)
        for booster in self.bundle["BoostItemsDescriptors"]:
            kind = booster["Value"]["Kind"]
            # One picture for every duration of its unit: the card says the booster's own duration over it.
            self._boost_icon(f"{kind}_{booster['TimeStr'][-1]}", kind, border="green")
        # The boosters' rows stretch these over their heads, which stand about five times as wide as high in either
        # layout, in front of the kind's own round picture.
        for name, (pictogram, tint) in self.icons.BACKGROUNDS.items():
            svg = pictos.wide_svg(self.pictograms, self.colours, 944, 196, pictogram, self.tint(tint), self.tint(tint),
                                  medallion=False)
            self.add(name, "background", 944, 196, svg)

    def add_items(self):
        rarity = self.rarity
        for item_id in sample_item_ids(self.bundle):
            self._item(item_id)
        for material, pictogram in self.icons.MATERIALS.items():
            self.icon(material, "item", pictogram, "#d8c8a8", border="line")
        for descriptor in self.bundle["EquipmentDescriptors"]:
            place = int(descriptor["CroppedId"][-1])
            tier = descriptor["Tier"]
            self.icon(descriptor["CroppedId"], "item", self.icons.EQUIPMENT_PLACES[place], rarity[tier],
                      border=rarity[tier], extras=pictos.pips(tier, 128, self.tint("gold"), self.colours))
        for descriptor in self.bundle["EquipmentSetsDescriptors"]:
            tier = descriptor["Tier"]
            self.icon(descriptor["CroppedId"], "item", self.icons.SET_PICTOGRAM, rarity[tier], border=rarity[tier],
                      extras=pictos.pips(tier, 128, self.tint("gold"), self.colours))
        for descriptor in self.bundle["GemsDescriptors"]:
            number = descriptor["CroppedId"][3:]
            for level in descriptor["Levels"]:
                r = level["Level"]
                self.icon(level["GemId"], "item", "cut-diamond", self.icons.GEMS[number], border=rarity[r - 1],
                          extras=self.label(str(r), 128, rarity[r - 1], corner="bl"))
                if descriptor["Type"] == "Relic":
                    self.icon("Fragment" + level["GemId"], "item", "crystal-growth", self.icons.GEMS[number],
                              border=rarity[r - 1], extras=self.label(str(r), 128, rarity[r - 1], corner="bl"))
        for knife in range(1, 7):
            self.icon(f"Knife{knife}", "item", self.icons.KNIFE, rarity[knife - 1], border=rarity[knife - 1])
        for loot, (pictogram, tint) in self.icons.LOOTS.items():
            self.icon(loot, "item", pictogram, tint, border=tint)
        for kind, (pictogram, tint) in self.icons.CARDS.items():
            self.icon(kind, "item", pictogram, tint, border="gold" if kind.startswith("Card") else "line")

    def _item(self, item_id):
        kind = names.item_kind(item_id)
        cropped = item_id.split("_", 1)[0]
        amount = item_id.split("_", 1)[1] if "_" in item_id else ""
        if kind in names.UNIQUE_BOOST_KINDS:
            source = self.icons.BOOST_CARDS[kind]
            pictogram, tint = source if isinstance(source, tuple) else self.icons.RESOURCES[source]
            self.icon(item_id.lower(), "item", pictogram, tint, border="gold",
                      extras=self.label(amount, 128, "gold", corner="bc") if amount else "", offset=(0, -0.06))
        elif kind == "FragmentGem":
            self.icon(item_id, "item", "crystal-growth", "#b98ae6", border="#b98ae6",
                      extras=self.label(amount, 128, corner="bc") if amount else "", offset=(0, -0.06))
        elif kind in self.icons.CARDS:
            # The amounts of such a card share its one picture (the game looks it up by the card's kind), which
            # therefore names no amount: it would be the first amount's on every card.
            pictogram, tint = self.icons.CARDS[kind]
            self.icon(cropped, "item", pictogram, tint, border="gold")
        elif kind in self.icons.RESOURCES:
            pictogram, tint = self.icons.RESOURCES[kind]
            self.icon(cropped, "resource", pictogram, tint, size=96, shape="plain", scale=0.86)

    def add_units(self):
        for requirement in self.bundle["CombatUnitRequirements"]:
            unit = requirement["UnitType"]
            tier = int(unit["Name"][len(unit["Kind"]):])
            pictogram = self.icons.UNITS[unit["Kind"]]
            colour = self.rarity[tier - 1]
            self.icon(unit["Name"], "unit", pictogram, "text", border=colour,
                      extras=pictos.pips(tier, 128, self.tint("gold"), self.colours), offset=(0, 0.03))
            backdrop = (f'<circle cx="128" cy="140" r="92" fill="{colour}" fill-opacity="0.22"/>')
            self.icon(unit["Name"] + "Big", "unit", pictogram, "text", size=256, border=colour, scale=0.7,
                      extras=pictos.pips(tier, 256, self.tint("gold"), self.colours), backdrop=backdrop,
                      offset=(0, 0.03))

    def add_research(self):
        opened = {}
        for requirement in self.bundle["CombatUnitRequirements"]:
            for need in requirement["Requirements"]:
                if need["RequirementType"] == "ResearchRequirement":
                    opened.setdefault(need["ResearchRequirement"]["ResearchId"], requirement["UnitType"])
        for research in self.bundle["ResearchRequirements"]:
            boosts = research["Levels"][0]["Boosts"]
            if not boosts:
                # A research that gives no boost opens troops: it shows the first troop it opens, with its tier.
                unit = opened[research["ResearchId"]]
                tier = int(unit["Name"][len(unit["Kind"]):])
                self.icon(research["Icon"], "research", self.icons.UNITS[unit["Kind"]], "text", border="blue",
                          extras=pictos.pips(tier, 128, self.tint("gold"), self.colours), offset=(0, 0.03))
                continue
            first = boosts[0]
            kind = first["Kind"]
            (pictogram, tint), modifier = self._boost_parts(kind)
            extras = self.badge(*modifier, 128) if modifier else ""
            if kind.endswith("LevelValue"):
                # Researches that open levels one by one tell the level they open.
                extras += self.label(str(first["Value"]), 128, "gold", corner="bl")
            self.icon(research["Icon"], "research", pictogram, tint, border="blue", extras=extras)
        for group, (pictogram, tint) in self.icons.RESEARCH_GROUPS.items():
            if group in self.enums["ResearchVisualGroup"]:
                self.icon(group, "research", pictogram, tint, size=128, border="gold")
        for talent in self.bundle["HeroTalentsDescriptors"]:
            kind = talent["Boosts"][0]["Kind"]
            (pictogram, tint), modifier = self._boost_parts(kind)
            extras = self.badge(*modifier, 128) if modifier else ""
            self.icon(talent["Icon"], "talent", pictogram, tint, shape="round", border="gold", extras=extras)

    def add_people(self):
        for kind in names.HERO_KINDS:
            cls = kind.replace("Female", "").replace("Male", "")
            face = self.icons.HERO_FACES[kind]
            self.icon(kind + "Avatar", "hero", face, "text", size=192, shape="round", border="gold",
                      extras=self.badge(self.icons.HEROES[cls], "gold", 192))
            # The big picture stands on the frame's own ground: a faint disc behind the face read as a grey plate.
            self.icon(kind + "Skin", "hero", face, "text", size=256, border="gold", scale=0.74,
                      extras=self.badge(self.icons.HEROES[cls], "gold", 256))
            self.icon(cls + "Icon", "hero", self.icons.HEROES[cls], "gold", size=96, shape="round", border="gold")
        for index, kind in enumerate(names.USER_AVATARS):
            pictogram = self.icons.AVATARS[index]
            ring = ["gold", "blue", "green", "red", "#b98ae6"][index // 2]
            self.icon(kind, "avatar", pictogram, "text", size=192, shape="round", border=ring)
            self.icon(kind + "_small", "avatar", pictogram, "text", size=96, shape="round", border=ring)
        for kind, pictogram in self.icons.EQUIP_SLOTS.items():
            self.icon("Equip" + kind, "item", pictogram, "dim", border="line")
        # The kinds' own pictures, by the kinds' names, for the headings of the workshop's lists.
        for kind, pictogram in self.icons.EQUIP_SLOTS.items():
            if kind != "Shield":
                self.icon(kind, "item", pictogram, "gold", size=96, shape="plain", scale=0.8)
        for category, pictogram in self.icons.ITEM_CATEGORIES.items():
            self.icon("ItemCategory_" + category, "item", pictogram, "gold", size=96, shape="plain", scale=0.8)

    def add_monsters(self):
        biomes = {"Forest": "#4f7a3a", "Ice": "#6fa0c8", "Desert": "#c9a25a"}
        seen = set()
        for monster in self.bundle["MonsterDescriptors"]:
            kind = monster["MonsterKind"]
            if kind in seen:
                continue
            seen.add(kind)
            pictogram = self.icons.MONSTER_KINDS[kind]
            self.icon(kind, "monster", pictogram, "#d9c9a8", shape="round", border="red")
            self.icon(kind + "_Event", "monster", pictogram, "#d9c9a8", shape="diamond", border="gold")
            family = kind.split("_", 1)[0]
            big_pictogram, big_tint = self.icons.MONSTERS[family]
            self.icon(family + "_big", "monster", big_pictogram, big_tint, size=256, shape="round", border="red",
                      scale=0.72)
            # The popups show each kind large, by the kind's own part of its name.
            self.icon(kind.split("_", 1)[-1] + "_big", "monster", pictogram, big_tint, size=256, shape="round",
                      border="red", scale=0.72)
        # The troop kinds, as the PC troops list and the troop quests show them.
        for name, (pictogram, tint) in {"17_troops_infantry": ("swordman", "red"),
                                        "18_troops_cavalery": ("mounted-knight", "red"),
                                        "20_archer": ("bowman", "red"), "21_troops_castle": ("catapult", "red"),
                                        "36_spy": ("hooded-figure", "dim")}.items():
            self.icon(name, "item", pictogram, tint)
        for biome, colour in biomes.items():
            svg = pictos.wide_svg(self.pictograms, self.colours, 512, 256,
                                  {"Forest": "pine-tree", "Ice": "snowflake-1", "Desert": "cactus"}[biome],
                                  colour, colour)
            self.add(biome, "background", 512, 256, svg)

    def add_alliance_banners(self):
        # An alliance's banner in three layers, as the banner widget stacks them: the cloth in the alliance's colour
        # (a cut per back, a colour per code from 0), the trim over it, and the emblem on top.
        ic = self.icons
        s = 128
        cuts = ["M16,8 H112 V104 L64,124 L16,104 z", "M16,8 H112 V120 L64,96 L16,120 z",
                "M16,8 H112 V96 Q64,132 16,96 z", "M16,8 H112 V112 L88,100 L64,120 L40,100 L16,112 z",
                "M16,8 H112 V90 L64,124 L16,90 z", "M24,8 H104 Q120,64 64,124 Q8,64 24,8 z",
                "M16,8 H112 V116 H16 z", "M16,8 H112 L96,64 L112,120 H16 L32,64 z"]
        for back, cut in enumerate(cuts, start=1):
            for code, colour in enumerate(ic.BANNER_COLOURS):
                svg = (f'<svg xmlns="http://www.w3.org/2000/svg" width="{s}" height="{s}" viewBox="0 0 {s} {s}">'
                       f'<path d="{cut}" fill="{colour}"/>'
                       f'<path d="{cut}" fill="#ffffff" fill-opacity="0.08" transform="translate(0,-4)"/></svg>')
                self.add(f"AllianceBannerBack{back}_{code}", "alliance", s, s, svg)
            trim = ic.BANNER_TRIMS[(back - 1) % len(ic.BANNER_TRIMS)]
            svg = (f'<svg xmlns="http://www.w3.org/2000/svg" width="{s}" height="{s}" viewBox="0 0 {s} {s}">'
                   f'<path d="{cut}" fill="none" stroke="{self.tint(trim)}" stroke-width="{4 + back % 3 * 2}" '
                   f'stroke-linejoin="round"/><rect x="10" y="4" width="108" height="10" rx="4" '
                   f'fill="{self.tint(trim)}"/></svg>')
            self.add(f"AllianceBannerOver{back}", "alliance", s, s, svg)
        for logo, pictogram in enumerate(ic.BANNER_LOGOS, start=1):
            self.icon(f"AllianceBannerLogo{logo}", "alliance", pictogram, "text", size=s, shape="plain", scale=0.5,
                      offset=(0, -0.04))

    def add_alliance_and_more(self):
        ic = self.icons
        self.add_alliance_banners()
        for rank, (pictogram, tint) in ic.RANKS.items():
            self.icon("AllianceRank_" + rank, "alliance", pictogram, tint, shape="shield", border=tint)
            self.icon(f"AllianceRank_{rank}_Shine", "alliance", pictogram, tint, shape="shield", border="gold",
                      backdrop='<circle cx="64" cy="64" r="50" fill="#e2b45a" fill-opacity="0.3"/>')
            if rank not in ("UndefinedRank", "NotAMember"):
                self.icon(f"rank_{rank.lower()}_small", "alliance", pictogram, tint, size=48, shape="plain",
                          scale=0.9)
        for role, (pictogram, tint) in ic.ROLES.items():
            self.icon("roles_" + role, "alliance", pictogram, tint, size=48, shape="round", border=tint)
        flags = ["#4a86c5", "#c8503f", "#4f9a4a", "#e2b45a", "#7b5cc0", "#2f9c97"]
        for index, language in enumerate(self.enums["LanguageKind"]):
            code = ic.LANGUAGE_CODES.get(language, language[:2].upper())
            font = 30 if len(code) < 3 else 24
            colour = flags[index % len(flags)]
            second = flags[(index + 2) % len(flags)]
            body = (f'<rect x="4" y="12" width="88" height="60" rx="8" fill="{colour}" stroke="#14181f" '
                    f'stroke-width="3"/><path d="M4,52 L92,32 L92,64 Q92,72 84,72 L12,72 Q4,72 4,64 z" '
                    f'fill="{second}"/><text x="48" y="52" font-family="Noto Sans" font-weight="bold" '
                    f'font-size="{font}" fill="#f3ead7" stroke="#14181f" stroke-width="1.5" '
                    f'text-anchor="middle">{code}</text>')
            svg = f'<svg xmlns="http://www.w3.org/2000/svg" width="96" height="84" viewBox="0 0 96 84">{body}</svg>'
            self.add(language.lower() + "_flag", "language", 96, 84, svg)
            round_svg = (f'<svg xmlns="http://www.w3.org/2000/svg" width="64" height="64" viewBox="0 0 64 64">'
                         f'<circle cx="32" cy="32" r="29" fill="{colour}" stroke="#14181f" stroke-width="3"/>'
                         f'<text x="32" y="42" font-family="Noto Sans" font-weight="bold" font-size="{font - 4}" '
                         f'fill="#f3ead7" text-anchor="middle">{code}</text></svg>')
            self.add("chat_widget_" + language.lower(), "language", 64, 64, round_svg)
        for kind, (pictogram, tint) in ic.LADDER_GOALS.items():
            self.icon(kind, "event", pictogram, tint, shape="round", border=tint)
            svg = pictos.wide_svg(self.pictograms, self.colours, 512, 256, pictogram, self.tint(tint), self.tint(tint))
            self.add(kind + "Big", "event", 512, 256, svg)
        for state, (pictogram, tint) in ic.HALL_CYCLE.items():
            self.icon(f"ah_{state}_event", "event", pictogram, tint, shape="diamond", border=tint)
        for kind, (pictogram, tint) in ic.REPORTS.items():
            self.icon(kind, "report", pictogram, tint, size=96, shape="round", border=tint)
        # The ladders' leagues, the first the highest: ruby down to bronze, and grey for none.
        league_colours = ["#c8503f", "#b98ae6", "#4a86c5", "#e2b45a", "#c9d3de", "#c98a4b", "#a9b1bd"]
        for number in range(1, 8):
            colour = league_colours[number - 1]
            self.icon(f"League0{number}", "league", "laurel-crown", colour, shape="shield", border=colour,
                      extras=self.label(str(number) if number < 7 else "-", 128, colour, corner="bc"),
                      offset=(0, -0.05))
        # The ladder's leagues by number (0 below the first): four leagues to a metal, bronze up to amethyst, and the
        # last in red; the number sits at the shield's foot.
        ladder_colours = ["#a9b1bd", "#c98a4b", "#c9d3de", "#e2b45a", "#4a86c5", "#b98ae6", "#c8503f"]
        for number in range(0, 21):
            colour = ladder_colours[0 if number == 0 else 6 if number == 20 else 1 + (number - 1) // 4]
            self.icon(f"league_ico_{number}", "league", "laurel-crown", colour, size=96, shape="shield", border=colour,
                      extras=self.label(str(number), 96, colour, corner="bc"), offset=(0, -0.05))
        for level in range(0, len(self.bundle["VipLevelsDescriptors"]) + 1):
            self.icon(f"vip_level_{level}", "vip", "crown", "gold", size=96, shape="diamond", border="gold",
                      extras=self.label(str(level), 96, "gold", corner="bc"), offset=(0, -0.04), scale=0.5)
        for name, (pictogram, tint) in ic.BUNDLES.items():
            self.icon(name, "shop", pictogram, tint, size=192, border=tint, scale=0.6)
        for pack in range(1, 6):
            self.icon(f"Goldpack{pack}", "shop", "coins-pile", "gold", size=192, border="gold",
                      scale=0.44 + 0.06 * pack, offset=(0, 0.02), extras=pictos.pips(pack, 192, self.tint("gold"),
                                                                                       self.colours))
        # The bank's ribbons by an offer's flag colour (1 to 8): a hanging banner of that colour, notched at its foot.
        for number, colour in enumerate(["red", "gold", "green", "blue", "#7b5cc0", "#2f9c97", "#c98a4b", "#b98ae6"],
                                        start=1):
            self.add(f"bank_ribbon{number}", "shop", 96, 128,
                     '<svg xmlns="http://www.w3.org/2000/svg" width="96" height="128" viewBox="0 0 96 128">'
                     f'<path d="M14 4 H82 V122 L48 98 L14 122 Z" fill="{self.tint(colour)}" '
                     f'stroke="{self.tint("ink")}" stroke-width="5" stroke-linejoin="round"/></svg>')
        # The acts' scenes, one per picture number. The second serves the storehouse, the first company and the
        # first gathering: a supply wagon, which suits all three, where crossed swords suited only the company.
        for act in sorted(set(names.ACT_IMAGES.values())):
            svg = pictos.wide_svg(self.pictograms, self.colours, 512, 256,
                                  ["castle", "old-wagon", "troll", "treasure-map", "laurel-crown", "wyvern",
                                   "knight-banner", "crown", "magic-portal", "dragon-head", "ogre", "queen-crown"]
                                  [(act - 1) % 12], self.tint("gold"), self.tint(["blue", "red", "green"][act % 3]))
            self.add(f"act_{act}", "campaign", 512, 256, svg)
        for chapter in range(1, 13):
            self.icon(f"chapter_{chapter}", "campaign", "scroll-unfurled", "gold", border="gold",
                      extras=self.label(str(chapter), 128, "gold", corner="bc"), offset=(0, -0.05))
        # The close and back marks are drawn as plain strokes: no pictogram of the set reads as simply.
        self.add("icon_close", "ui_icon", 96, 96,
                 '<svg xmlns="http://www.w3.org/2000/svg" width="96" height="96" viewBox="0 0 96 96">'
                 f'<path d="M26 26 L70 70 M70 26 L26 70" stroke="{self.tint("text")}" stroke-width="11" '
                 'stroke-linecap="round" fill="none"/></svg>')
        self.add("icon_back", "ui_icon", 96, 96,
                 '<svg xmlns="http://www.w3.org/2000/svg" width="96" height="96" viewBox="0 0 96 96">'
                 f'<path d="M58 22 L32 48 L58 74" stroke="{self.tint("gold")}" stroke-width="11" '
                 'stroke-linecap="round" stroke-linejoin="round" fill="none"/></svg>')
        for name, (pictogram, tint) in ic.UI_ICONS.items():
            self.icon(name, "ui_icon", pictogram, tint, size=96, shape="plain", scale=0.84)
        for name, (pictogram, tint) in ic.MINIMAP_MARKERS.items():
            self.icon(name, "ui_icon", pictogram, tint, size=96, shape="round", border=tint, scale=0.6)
        for name, (pictogram, tint) in ic.MINIMAP_FILTERS.items():
            self.icon(name, "ui_icon", pictogram, tint, size=96, shape="plain", scale=0.84)
        # The watch tower's reach around the city on the mini-map, stretched to an ellipse there.
        self.add("minimap_watch_zone", "ui_icon", 128, 128,
                 '<svg xmlns="http://www.w3.org/2000/svg" width="128" height="128" viewBox="0 0 128 128">'
                 f'<circle cx="64" cy="64" r="60" fill="{self.tint("blue")}" fill-opacity="0.22" '
                 f'stroke="{self.tint("blue")}" stroke-width="4" stroke-dasharray="10 6"/></svg>')

    def add_ui(self):
        for name, width, height, borders, svg in ui.all_pieces(self.colours, self.rarity):
            self.add(name, "ui", width, height, svg, borders=list(borders) if any(borders) else None)

    def add_preloader(self):
        """The frames that stand in for a picture on its way, the sheet PreloaderSpriteSheet: a ring of twelve dots whose
        bright head turns one dot per frame, PreloaderSpriteSheet_00 to PreloaderSpriteSheet_11."""
        size, dots = 64, 12
        for frame in range(dots):
            circles = []
            for dot in range(dots):
                angle = math.tau * dot / dots
                x, y = size / 2 + 22 * math.sin(angle), size / 2 - 22 * math.cos(angle)
                age = (frame - dot) % dots
                opacity = max(0.15, 1 - age / (dots * 0.75))
                radius = 5.5 if age == 0 else 4.5
                circles.append(f'<circle cx="{x:.2f}" cy="{y:.2f}" r="{radius}" fill="{self.colours["gold"]}" '
                               f'fill-opacity="{opacity:.2f}"/>')
            svg = (f'<svg xmlns="http://www.w3.org/2000/svg" width="{size}" height="{size}" '
                   f'viewBox="0 0 {size} {size}">{"".join(circles)}</svg>')
            self.add(f"PreloaderSpriteSheet_{frame:02d}", "preloader", size, size, svg)

    def build(self):
        self.add_preloader()
        self.add_buildings()
        self.add_map()
        self.add_terrain()
        self.add_map_ground()
        self.add_map_effects()
        self.add_map_weather()
        self.add_city()
        self.add_city_life()
        self.add_resources()
        self.add_boosts()
        self.add_items()
        self.add_units()
        self.add_research()
        self.add_people()
        self.add_monsters()
        self.add_alliance_and_more()
        self.add_ui()
        return sorted(self.sprites.values(), key=lambda sprite: (sprite["category"], sprite["name"]))


def build(content_dir, schema_dir, pictograms_path):
    return Catalogue(content_dir, schema_dir, pictograms_path).build()
