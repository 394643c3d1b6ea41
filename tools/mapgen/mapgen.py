#!/usr/bin/env python3
"""Generates the sample kingdom map's data files from a seed: the decor (forests, lakes, mountains, rocks), the
locked cells (under lakes and mountains, and the map's rim), the four weather masks and the ground tiles.

The same seed always gives the same bytes: the generator draws from its own small random source, never from the
platform's. Places that must stay free (the alliance halls and the NPC citadel of the sample game data) get no decor
and no lock. Files are rewritten only when their bytes change.
"""

import argparse
import math
import pathlib
import struct
import sys

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent))
import minimap  # noqa: E402

WIDTH, HEIGHT = 512, 1024
# Where the sample game data puts the alliance halls (zones of 128 cells) and the NPC citadel.
ZONE = 128
CITADEL = (WIDTH // 2, HEIGHT // 2)
FREE_RADIUS = 5
# Weather masks: (file, width, height, share of cells set, rows of the map's north where snow always falls).
BACKGROUND_WIDTH, BACKGROUND_HEIGHT = 7, 22
GROUND_IDS = ("Ground_04", "Ground_05", "Ground_06")


class Random:
    """splitmix64: small, fast and the same on every platform and Python version."""

    def __init__(self, seed):
        self.state = seed & 0xFFFFFFFFFFFFFFFF

    def next(self):
        self.state = (self.state + 0x9E3779B97F4A7C15) & 0xFFFFFFFFFFFFFFFF
        z = self.state
        z = ((z ^ (z >> 30)) * 0xBF58476D1CE4E5B9) & 0xFFFFFFFFFFFFFFFF
        z = ((z ^ (z >> 27)) * 0x94D049BB133111EB) & 0xFFFFFFFFFFFFFFFF
        return z ^ (z >> 31)

    def below(self, n):
        return self.next() % n

    def uniform(self):
        return (self.next() >> 11) / float(1 << 53)

    def choice(self, items):
        return items[self.below(len(items))]


def covered(position, offset):
    """The cell an offset reaches from a root, as the client computes it: odd columns sit half a cell lower."""
    x, y = position[0] + offset[0], position[1] + offset[1]
    if position[0] % 2 == 1 and x % 2 == 0:
        y += 1
    return x, y


def free_places():
    places = [(column * ZONE + ZONE // 2, row * ZONE + ZONE // 2)
              for row in range(HEIGHT // ZONE) for column in range(WIDTH // ZONE)]
    return places + [CITADEL]


class Map:
    def __init__(self):
        self.decor = {}  # root cell -> (template, rotation, offsets)
        self.taken = set()  # cells that a decor covers
        self.locked = bytearray(WIDTH * HEIGHT)
        self.reserved = set()
        for cx, cy in free_places():
            for x in range(cx - FREE_RADIUS, cx + FREE_RADIUS + 1):
                for y in range(cy - 2 * FREE_RADIUS, cy + 2 * FREE_RADIUS + 1):
                    self.reserved.add((x, y))

    @staticmethod
    def inside(cell, margin=0):
        return margin <= cell[0] < WIDTH - margin and margin <= cell[1] < HEIGHT - margin

    def fits(self, cells, margin):
        return all(self.inside(c, margin) and c not in self.taken and c not in self.reserved for c in cells)

    def place(self, root, template, rotation=0.0, offsets=(), lock=False):
        cells = [root] + [covered(root, o) for o in offsets if o != (0, 0)]
        if not self.fits(cells, 1):
            return False
        self.decor[root] = (template, rotation, list(offsets))
        self.taken.update(cells)
        if lock:
            for x, y in cells:
                self.locked[x + y * WIDTH] = 1
        return True


def blob(rng, rx, ry):
    """Offsets of an elliptical patch around a root, in cells; a row is twice as deep as a column is wide, so rx
    columns and ry = rx / 2 rows make a round patch on the ground."""
    offsets = []
    for dx in range(-rx, rx + 1):
        for dy in range(-ry, ry + 1):
            if (dx, dy) != (0, 0) and (dx / (rx + 0.5)) ** 2 + (dy / (ry + 0.5)) ** 2 <= 1.0:
                offsets.append((dx, dy))
    return offsets[:255]


def generate(seed):
    rng = Random(seed)
    world = Map()
    for _ in range(60):  # lakes
        root = (rng.below(WIDTH), rng.below(HEIGHT))
        large = rng.below(3) == 0
        world.place(root, "Decor/Lake_02" if large else "Decor/Lake_01", 0.0,
                    blob(rng, 6, 3) if large else blob(rng, 4, 2), lock=True)
    for _ in range(90):  # mountain ranges
        x, y = rng.below(WIDTH), rng.below(HEIGHT)
        for _ in range(3 + rng.below(5)):
            world.place((x, y), "Decor/Mountain_01", 0.0, [(1, 0), (0, 1), (1, 1)], lock=True)
            x, y = x + rng.below(5) - 2, y + rng.below(7) - 3
    for _ in range(400):  # forests
        cx, cy = rng.below(WIDTH), rng.below(HEIGHT)
        radius = 3 + rng.below(7)
        for _ in range(radius * radius * 2):
            angle, distance = rng.uniform() * 2 * math.pi, rng.uniform() * radius
            cell = (int(cx + distance * math.cos(angle)), int(cy + 0.5 * distance * math.sin(angle)))
            world.place(cell, rng.choice(("Decor/Pine_01", "Decor/Pine_02", "Decor/Fir_01")),
                        float(rng.below(4) * 90))
    for _ in range(1500):  # lone rocks
        world.place((rng.below(WIDTH), rng.below(HEIGHT)), "Decor/Rock_01", float(rng.below(4) * 90))
    for x in range(WIDTH):  # the rim
        for y in (0, HEIGHT - 1):
            world.locked[x + y * WIDTH] = 1
    for y in range(HEIGHT):
        for x in (0, WIDTH - 1):
            world.locked[x + y * WIDTH] = 1
    return rng, world


def string_bytes(text):
    data = text.encode("latin-1")
    return struct.pack("<h", len(data)) + data


def decor_bytes(world):
    names, index = [], {}
    records = bytearray()
    for (x, y), (template, rotation, offsets) in sorted(world.decor.items(), key=lambda item: (item[0][1], item[0][0])):
        if template not in index:
            index[template] = len(names)
            names.append(template)
        stored = [o for o in offsets if o != (0, 0)]
        records += struct.pack("<hhfhB", x, y, rotation, index[template], len(stored))
        for dx, dy in stored:
            records += struct.pack("<hh", dx, dy)
    out = bytearray(b"DCU\x02") + struct.pack("<hhh", WIDTH, HEIGHT, len(names))
    for name in names:
        out += string_bytes(name)
    out += struct.pack("<i", len(world.decor)) + records
    return bytes(out)


def bit_area_bytes(width, height, flags):
    bits = bytearray((width * height + 7) // 8)
    for k, flag in enumerate(flags):
        if flag:
            bits[k // 8] |= 1 << (k % 8)
    return struct.pack("<ii", width, height) + bytes(bits)


def weather(rng, width, height, share, north_rows=0):
    return [1 if (y < north_rows or rng.uniform() < share) else 0 for y in range(height) for x in range(width)]


def backgrounds_bytes(rng):
    out = bytearray(struct.pack("<hh", BACKGROUND_WIDTH, BACKGROUND_HEIGHT))
    for _ in range(BACKGROUND_WIDTH * BACKGROUND_HEIGHT):
        out += string_bytes(rng.choice(GROUND_IDS))
    return bytes(out)


def files(seed):
    rng, world = generate(seed)
    out = {
        "map/map_decor.bytes": decor_bytes(world),
        "map/map_lock_cells.bytes": bit_area_bytes(WIDTH, HEIGHT, world.locked),
        "map/map_snow_grid.bytes": bit_area_bytes(70, 220, weather(rng, 70, 220, 0.02, north_rows=24)),
        "map/map_ray_grid.bytes": bit_area_bytes(7, 22, weather(rng, 7, 22, 0.3)),
        "map/map_wind_grid.bytes": bit_area_bytes(35, 73, weather(rng, 35, 73, 0.1)),
        "map/map_tornado_grid.bytes": bit_area_bytes(70, 220, weather(rng, 70, 220, 0.01)),
        "resources/Data/backgrounds.bytes": backgrounds_bytes(rng),
        # The seed itself, from which the sandbox draws the kingdom's objects.
        "map/map_seed.txt": str(seed).encode(),
    }
    out.update({"art/" + name: data for name, data in minimap_pictures(world, out["resources/Data/backgrounds.bytes"]).items()})
    return out


def minimap_pictures(world, backgrounds):
    """The mini-map's pictures of this map, its ground tinted by the ground tiles."""
    ids, at = [], 4
    for _ in range(BACKGROUND_WIDTH * BACKGROUND_HEIGHT):
        (length,) = struct.unpack_from("<h", backgrounds, at)
        ids.append(backgrounds[at + 2:at + 2 + length].decode("latin-1"))
        at += 2 + length
    tints = [minimap.GROUND.get(name, minimap.GROUND["Ground_04"]) for name in ids]

    def ground_of(x, y):
        return tints[min(BACKGROUND_WIDTH - 1, x * BACKGROUND_WIDTH // WIDTH)
                     + min(BACKGROUND_HEIGHT - 1, y * BACKGROUND_HEIGHT // HEIGHT) * BACKGROUND_WIDTH]

    return minimap.pictures(world, WIDTH, HEIGHT, ZONE, CITADEL, ground_of)


def main(argv=None):
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--seed", type=int, default=1024)
    parser.add_argument("--out", required=True, type=pathlib.Path, help="the content folder of the build")
    parser.add_argument("--stamp", type=pathlib.Path, help="touched once the files are written")
    args = parser.parse_args(argv)
    for name, data in files(args.seed).items():
        path = args.out / name
        if path.exists() and path.read_bytes() == data:
            continue
        path.parent.mkdir(parents=True, exist_ok=True)
        path.write_bytes(data)
    if args.stamp:
        args.stamp.touch()
    return 0


if __name__ == "__main__":
    sys.exit(main())
