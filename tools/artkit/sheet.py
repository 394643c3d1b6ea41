"""The contact sheet: every sprite on one page, by category, each in a cell with its name below it. Sprites of
the world (buildings, map, terrain) sit on grass as in the game; the rest on the panel colour."""

import re
from xml.sax.saxutils import escape

CELL = 120
COLUMNS = 20
LABEL = 14
HEADER = 44
WORLD = {"building", "map", "terrain"}


def contact_sheet(index, columns=COLUMNS):
    groups = {}
    for entry in index:
        groups.setdefault(entry["category"], []).append(entry)
    width = columns * CELL + 16
    parts = []
    y = 8
    for category in sorted(groups):
        entries = groups[category]
        parts.append(f'<text x="12" y="{y + 32}" font-family="Noto Serif" font-weight="bold" font-size="28" '
                     f'fill="#e2b45a">{escape(category)} ({len(entries)})</text>')
        y += HEADER
        for position, entry in enumerate(entries):
            column, row = position % columns, position // columns
            cx, cy = 8 + column * CELL, y + row * (CELL + LABEL)
            ground = "#7fae4e" if category in WORLD else "#1f2630"
            parts.append(f'<rect x="{cx + 2}" y="{cy + 2}" width="{CELL - 4}" height="{CELL - 4}" rx="6" '
                         f'fill="{ground}"/>')
            scale = min((CELL - 8) / entry["width"], (CELL - 8) / entry["height"], 1.5)
            w, h = entry["width"] * scale, entry["height"] * scale
            parts.append(f'<image x="{cx + (CELL - w) / 2:.1f}" y="{cy + (CELL - h) / 2:.1f}" width="{w:.1f}" '
                         f'height="{h:.1f}" href="{escape(entry["name"])}.png"/>')
            parts.append(f'<text x="{cx + CELL / 2}" y="{cy + CELL + 9}" font-family="Noto Sans" font-size="10" '
                         f'fill="#a9b1bd" text-anchor="middle">{escape(entry["name"][:22])}</text>')
        rows = (len(entries) + columns - 1) // columns
        y += rows * (CELL + LABEL) + 12
    height = y + 8
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{width}" height="{height}" '
            f'viewBox="0 0 {width} {height}"><rect width="{width}" height="{height}" fill="#14181f"/>'
            + "".join(parts) + "</svg>")


def size(svg):
    match = re.search(r'width="(\d+)" height="(\d+)"', svg)
    return int(match.group(1)), int(match.group(2))
