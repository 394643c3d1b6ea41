"""Draws the mini-map's two pictures of the sample kingdom: the whole map as a trapeze seen from the south, its far
(north) edge narrower than its near one, with grass, forests, lakes, mountains, rocks and the locked rim where the
map has them. The plain picture is the one the window opens on; the detailed one, twice as fine and with the borders
of the 4 x 8 alliance-hall zones, fades in as the player zooms.

The trapeze's corners are fixed here and in the mini-map's template: in a picture of SIZE x SIZE the top side runs
from TOP_INSET to SIZE - TOP_INSET at MARGIN from the top, the bottom side over the full width at MARGIN from the
bottom. Pixels outside the trapeze are transparent. PNGs are written with the standard library alone.
"""

import struct
import zlib

SIZE = 1200
TOP_INSET = 180
MARGIN = 40

GROUND = {"Ground_04": (0x7f, 0xae, 0x4e), "Ground_05": (0x7a, 0xaa, 0x4b), "Ground_06": (0x83, 0xb0, 0x53)}
FOREST = (0x3f, 0x7d, 0x3f)
WATER = (0x4a, 0x86, 0xc5)
SHORE = (0x9c, 0xc4, 0xe6)
MOUNTAIN = (0x8c, 0x90, 0x99)
FOOTHILL = (0x8f, 0x8b, 0x6a)
PEAK = (0xd4, 0xcd, 0xbd)
ROCK = (0xa5, 0x9f, 0x94)
RIM = (0x2b, 0x35, 0x42)
ZONE_LINE = (0xe2, 0xb4, 0x5a)
CITADEL = (0xd4, 0xcd, 0xbd)


def cell_colours(world, width, height, zone, citadel, ground_of):
    """An RGB triple per cell, row by row, from the decor and the locks."""
    colours = [ground_of(x, y) for y in range(height) for x in range(width)]
    for (x, y), (template, _rotation, offsets) in world.decor.items():
        if "Pine" in template or "Fir" in template:
            colour = FOREST
        elif "Lake" in template:
            colour = WATER
        elif "Mountain" in template:
            colour = MOUNTAIN
        else:
            colour = ROCK
        cells = [(x, y)] + [(x + dx, y + dy) for dx, dy in offsets if (dx, dy) != (0, 0)]
        for cx, cy in cells:
            if 0 <= cx < width and 0 <= cy < height:
                colours[cx + cy * width] = colour
        if colour is MOUNTAIN and 0 <= x < width and 0 <= y < height:
            colours[x + y * width] = PEAK
            # Foothills around a range, so that it reads at the picture's scale.
            for fx in range(x - 2, x + 4):
                for fy in range(y - 3, y + 5):
                    k = fx + fy * width
                    if 0 <= fx < width and 0 <= fy < height and colours[k] not in (MOUNTAIN, PEAK, WATER):
                        colours[k] = FOOTHILL
    for k, locked in enumerate(world.locked):
        x, y = k % width, k // width
        if locked and (x in (0, width - 1) or y in (0, height - 1)):
            colours[k] = RIM
    # Lakes get a lighter shore where water meets land.
    shore = []
    for k, colour in enumerate(colours):
        if colour is WATER:
            x, y = k % width, k // width
            for nx, ny in ((x - 1, y), (x + 1, y), (x, y - 2), (x, y + 2)):
                if 0 <= nx < width and 0 <= ny < height and colours[nx + ny * width] is not WATER:
                    shore.append(k)
                    break
    for k in shore:
        colours[k] = SHORE
    cx, cy = citadel
    for y in range(cy - 6, cy + 7):
        for x in range(cx - 3, cx + 4):
            if (x - cx) ** 2 * 4 + (y - cy) ** 2 <= 36:
                colours[x + y * width] = CITADEL
    return colours


def trapeze_rows(size):
    """Per picture row: None outside the trapeze, else (t from the top side, left edge, width) in pixels."""
    scale = size / SIZE
    top, bottom = MARGIN * scale, size - MARGIN * scale
    rows = []
    for py in range(size):
        y = py + 0.5
        if y < top or y > bottom:
            rows.append(None)
            continue
        t = (y - top) / (bottom - top)
        inset = TOP_INSET * scale * (1 - t)
        rows.append((t, inset, size - 2 * inset))
    return rows


def picture(colours, width, height, size, zone=None):
    """RGBA bytes of the trapeze picture; `zone` draws the zone borders every that many cells."""
    out = bytearray(size * size * 4)
    for py, row in enumerate(trapeze_rows(size)):
        if row is None:
            continue
        t, left, span = row
        cy = min(height - 1, int(t * height))
        # Far rows are lighter and hazier, near ones a little darker: the picture reads as ground seen at a slant.
        light = 1.08 - 0.16 * t
        base = cy * width
        zone_row = zone and (cy % zone == 0 or cy % zone == zone - 1) and 0 < cy < height - 1
        start = int(left)
        for px in range(start, min(size, int(left + span) + 1)):
            u = (px + 0.5 - left) / span
            if u < 0 or u >= 1:
                continue
            cx = int(u * width)
            r, g, b = colours[base + cx]
            if zone and (zone_row or (cx % zone == 0 and 0 < cx < width - 1)):
                r, g, b = (r + ZONE_LINE[0]) // 2, (g + ZONE_LINE[1]) // 2, (b + ZONE_LINE[2]) // 2
            edge = min(px + 0.5 - left, left + span - px - 0.5)
            alpha = 255 if edge >= 1 else max(0, int(255 * edge))
            k = (py * size + px) * 4
            out[k] = min(255, int(r * light))
            out[k + 1] = min(255, int(g * light))
            out[k + 2] = min(255, int(b * light))
            out[k + 3] = alpha
    return bytes(out)


def png(rgba, width, height):
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    stride = width * 4
    raw = b"".join(b"\x00" + rgba[y * stride:(y + 1) * stride] for y in range(height))
    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw, 9))
            + chunk(b"IEND", b""))


def pictures(world, width, height, zone, citadel, ground_of):
    """{file name: PNG bytes} of the plain and the detailed picture."""
    colours = cell_colours(world, width, height, zone, citadel, ground_of)
    plain, detailed = SIZE // 2, SIZE
    return {
        "mini_map_background.png": png(picture(colours, width, height, plain), plain, plain),
        "mini_map_background_zoomed.png": png(picture(colours, width, height, detailed, zone), detailed, detailed),
    }
