#!/usr/bin/env python3
"""Draws the chat's emoji: a small set of faces (and a heart) in the look of the game, packed into one atlas picture
with its table, and the listing that names them, below the built-in resources:

  Emojies/SmilesData.json   {"library": [{"name", "atlasTexture", "atlasData"}]}, paths relative to the listing
  Emojies/faces.png         the atlas picture
  Emojies/faces.txt         a line per emoji: its code points joined by "-", then left;top;right;bottom as
                            texture coordinates, v counted from the bottom of the picture

The same inputs give the same bytes; the picture is rendered again only when its SVG changed or it is missing.
"""

import argparse
import json
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

from artkit import rasterise, write_if_changed  # noqa: E402

CELL = 64
COLUMNS = 4
INK = "#14181f"
SKIN, SKIN_LIGHT, SKIN_DARK = "#f2c14e", "#fbe08f", "#d99a2b"
TEAR, HEART, CHEEK = "#7fb6e6", "#c8503f", "#e7866a"


def _eye(x, y, r=4.2):
    return f'<ellipse cx="{x}" cy="{y}" rx="{r * 0.8:.2f}" ry="{r:.2f}" fill="{INK}"/>'


def _eyes(y=26):
    return _eye(23, y) + _eye(41, y)


def _arc(x1, y1, x2, y2, depth, width=3.2, fill="none"):
    mid = (x1 + x2) / 2
    return (f'<path d="M{x1} {y1} Q{mid} {y1 + depth} {x2} {y2}" fill="{fill}" stroke="{INK}" '
            f'stroke-width="{width}" stroke-linecap="round" stroke-linejoin="round"/>')


def _open_mouth(top=36, bottom=50, left=19, right=45, tongue=False):
    mid = (left + right) / 2
    body = (f'<path d="M{left} {top} Q{mid} {top + 2} {right} {top} Q{right - 2} {bottom} {mid} {bottom} '
            f'Q{left + 2} {bottom} {left} {top} Z" fill="{INK}" stroke="{INK}" stroke-width="2" '
            f'stroke-linejoin="round"/>')
    teeth = f'<path d="M{left + 2} {top + 1} Q{mid} {top + 3} {right - 2} {top + 1} L{right - 3} {top + 4} ' \
            f'Q{mid} {top + 6} {left + 3} {top + 4} Z" fill="#f3ead7"/>'
    inside = f'<ellipse cx="{mid}" cy="{bottom - 3}" rx="6" ry="3" fill="{HEART}"/>' if tongue else ""
    return body + teeth + inside


def _face(features):
    """A round face: dark outline, a warm shade below, a light cap above, then its features."""
    return (f'<circle cx="32" cy="33" r="27" fill="{SKIN_DARK}"/>'
            f'<circle cx="32" cy="31" r="25" fill="{SKIN}"/>'
            f'<ellipse cx="27" cy="19" rx="15" ry="9" fill="{SKIN_LIGHT}" opacity="0.55"/>'
            f'<circle cx="32" cy="32" r="27" fill="none" stroke="{INK}" stroke-width="3"/>' + features)


def _heart(fill=HEART):
    return (f'<path d="M32 55 C10 40 6 28 12 19 C18 10 29 12 32 21 C35 12 46 10 52 19 C58 28 54 40 32 55 Z" '
            f'fill="{fill}" stroke="{INK}" stroke-width="3" stroke-linejoin="round"/>'
            f'<ellipse cx="21" cy="23" rx="5" ry="3.5" fill="#f3ead7" opacity="0.45" transform="rotate(-30 21 23)"/>')


def _small_heart(x, y, s=1.0):
    return (f'<path transform="translate({x} {y}) scale({s})" d="M0 6 C-7 1 -8 -3 -6 -5 C-4 -8 -1 -7 0 -4 '
            f'C1 -7 4 -8 6 -5 C8 -3 7 1 0 6 Z" fill="{HEART}" stroke="{INK}" stroke-width="1.4"/>')


def faces():
    """(codes, svg body in a 64 x 64 cell) per emoji, in table order; emoji that share a picture share a body."""
    grin = _face(_eyes() + _open_mouth())
    smile = _face(_eyes() + _arc(20, 38, 44, 38, 12))
    wink = _face(_eye(23, 26) + _arc(36, 27, 46, 27, -6) + _arc(20, 38, 44, 38, 12))
    joy = _face(_arc(17, 27, 29, 27, -8) + _arc(35, 27, 47, 27, -8) + _open_mouth(35, 51, 17, 47)
                + f'<path d="M11 30 Q6 40 12 44 Q17 40 14 30 Z" fill="{TEAR}" stroke="{INK}" stroke-width="1.5"/>'
                + f'<path d="M53 30 Q58 40 52 44 Q47 40 50 30 Z" fill="{TEAR}" stroke="{INK}" stroke-width="1.5"/>')
    love = _face(_small_heart(23, 25, 1.3) + _small_heart(41, 25, 1.3) + _open_mouth(37, 49, 21, 43))
    tongue = _face(_eyes() + _arc(21, 38, 43, 38, 6)
                   + f'<path d="M30 40 L30 47 Q34 53 38 47 L38 40" fill="{HEART}" stroke="{INK}" stroke-width="2"/>')
    surprised = _face(_eye(23, 25, 4.8) + _eye(41, 25, 4.8)
                      + f'<ellipse cx="32" cy="43" rx="6" ry="7" fill="{INK}"/>')
    cry = _face(_arc(18, 23, 28, 20, -1, 2.4) + _arc(36, 20, 46, 23, -1, 2.4) + _eyes(28)
                + _arc(22, 45, 42, 45, -9)
                + f'<path d="M41 32 Q37 41 41 45 Q45 41 41 32 Z" fill="{TEAR}" stroke="{INK}" stroke-width="1.5"/>')
    angry = (f'<circle cx="32" cy="33" r="27" fill="#b8442f"/><circle cx="32" cy="31" r="25" fill="{HEART}"/>'
             f'<ellipse cx="27" cy="19" rx="15" ry="9" fill="{CHEEK}" opacity="0.6"/>'
             f'<circle cx="32" cy="32" r="27" fill="none" stroke="{INK}" stroke-width="3"/>'
             + _arc(16, 19, 29, 25, 0, 3.4) + _arc(35, 25, 48, 19, 0, 3.4) + _eyes(29)
             + _arc(22, 46, 42, 46, -8))
    cool = _face(f'<path d="M12 22 L52 22 L50 30 Q46 35 38 33 L34 27 L30 27 L26 33 Q18 35 14 30 Z" fill="{INK}"/>'
                 + '<path d="M17 25 L25 25" stroke="#46536a" stroke-width="2" stroke-linecap="round"/>'
                 + _arc(21, 40, 43, 40, 9))
    neutral = _face(_eyes() + f'<path d="M21 42 L43 42" stroke="{INK}" stroke-width="3.2" stroke-linecap="round"/>')
    thumb = (f'<path d="M14 30 L22 30 L22 54 L14 54 Z" fill="{SKIN_DARK}" stroke="{INK}" stroke-width="3" '
             f'stroke-linejoin="round"/>'
             f'<path d="M22 31 L30 12 Q36 10 37 16 L35 27 L49 27 Q55 28 54 34 L50 50 Q48 54 43 54 L22 54 Z" '
             f'fill="{SKIN}" stroke="{INK}" stroke-width="3" stroke-linejoin="round"/>'
             f'<path d="M37 35 L52 35 M36 43 L50 43" stroke="{INK}" stroke-width="2" stroke-linecap="round"/>')
    heart = _heart()
    return [
        ("1f600", grin), ("1f603", grin), ("1f642", smile), ("263a", smile), ("263a-fe0f", smile), ("1f609", wink),
        ("1f602", joy), ("1f60d", love), ("1f61b", tongue), ("1f62e", surprised), ("1f622", cry),
        ("1f620", angry), ("1f60e", cool), ("1f610", neutral), ("1f44d", thumb), ("2764", heart),
        ("2764-fe0f", heart),
    ]


def atlas(entries):
    """The atlas SVG, its size and the table: each distinct picture gets one cell."""
    cells, order = {}, []
    for _codes, body in entries:
        if body not in cells:
            cells[body] = len(order)
            order.append(body)
    rows = (len(order) + COLUMNS - 1) // COLUMNS
    width, height = COLUMNS * CELL, rows * CELL
    parts = [f'<svg xmlns="http://www.w3.org/2000/svg" width="{width}" height="{height}" '
             f'viewBox="0 0 {width} {height}">']
    for i, body in enumerate(order):
        x, y = (i % COLUMNS) * CELL, (i // COLUMNS) * CELL
        # Each face is drawn a little inside its cell, so that a filtered sample at the edge reads no neighbour.
        parts.append(f'<g transform="translate({x + 2} {y + 2}) scale({(CELL - 4) / 64})">{body}</g>')
    parts.append("</svg>")
    lines = []
    for codes, body in entries:
        i = cells[body]
        left, top = (i % COLUMNS) * CELL, (i // COLUMNS) * CELL
        u1, u2 = left / width, (left + CELL) / width
        v_top, v_bottom = 1 - top / height, 1 - (top + CELL) / height
        lines.append(f"{codes};{u1:.6g};{v_top:.6g};{u2:.6g};{v_bottom:.6g}")
    return "\n".join(parts), width, height, "\n".join(lines) + "\n"


def main(argv=None):
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--raster", required=True, help="the SVG rasteriser")
    parser.add_argument("--out", required=True, help="the Emojies folder of the built-in resources")
    parser.add_argument("--work", required=True, help="the folder of the SVG source")
    args = parser.parse_args(argv)
    os.makedirs(args.out, exist_ok=True)
    os.makedirs(args.work, exist_ok=True)
    svg, width, height, table = atlas(faces())
    svg_path = os.path.join(args.work, "smiles_faces.svg")
    png_path = os.path.join(args.out, "faces.png")
    if write_if_changed(svg_path, svg) or not os.path.exists(png_path):
        rasterise(args.raster, [(svg_path, png_path, width, height)], args.work)
    write_if_changed(os.path.join(args.out, "faces.txt"), table)
    listing = {"library": [{"name": "faces", "atlasTexture": "faces.png", "atlasData": "faces.txt"}]}
    write_if_changed(os.path.join(args.out, "SmilesData.json"), json.dumps(listing, indent=1) + "\n")


if __name__ == "__main__":
    main()
