"""Packs the sprites of a group into atlas pages: a shelf packer over sprites sorted by height, then name.

A page is composed as an SVG that places the sprites' PNGs at whole pixels, rendered by the rasteriser. The
atlas index lists, for every page, its texture, whether it stays loaded, and each sprite's rectangle (and
nine-slice borders). The widget kit stays loaded; the rest is loaded while something shows it.
"""

from xml.sax.saxutils import escape

PAGE = 2048
PADDING = 2

# Atlas groups by sprite category; categories not named here get no atlas (they are loaded one by one).
GROUPS = {
    "ui": ("ui", True), "ui_icon": ("ui", True), "resource": ("icons", False), "item": ("icons", False),
    "boost": ("boosts", False), "unit": ("troops", False), "hero": ("heroes", False), "avatar": ("heroes", False),
    "research": ("research", False), "talent": ("research", False), "building": ("buildings", False),
    "map": ("map", False), "terrain": ("map", False), "monster": ("map", False),
}


def pack(index):
    """Returns {atlas name: {"doNotUnload", "sprites": [...], "width", "height"}}, one atlas per page."""
    groups = {}
    for entry in index:
        if entry["category"] in GROUPS:
            group, keep = GROUPS[entry["category"]]
            groups.setdefault(group, (keep, []))[1].append(entry)
    atlases = {}
    for group in sorted(groups):
        keep, entries = groups[group]
        entries = sorted(entries, key=lambda e: (-e["height"], -e["width"], e["name"]))
        pages = []
        x = y = shelf = 0
        for entry in entries:
            w, h = entry["width"] + PADDING, entry["height"] + PADDING
            if not pages or x + w > PAGE:
                x, y, shelf = 0, y + shelf, 0
            if not pages or y + h > PAGE:
                pages.append([])
                x = y = shelf = 0
            rect = {"name": entry["name"], "x": x, "y": y, "width": entry["width"], "height": entry["height"]}
            if entry.get("borders"):
                rect["borders"] = entry["borders"]
            pages[-1].append(rect)
            x += w
            shelf = max(shelf, h)
        for number, sprites in enumerate(pages, start=1):
            width = max(s["x"] + s["width"] for s in sprites)
            height = max(s["y"] + s["height"] for s in sprites)
            atlases[f"atlas_{group}_{number}"] = {"doNotUnload": keep, "width": _pow2(width), "height": _pow2(height),
                                                 "sprites": sorted(sprites, key=lambda s: s["name"])}
    return atlases


def _pow2(value):
    size = 64
    while size < value:
        size *= 2
    return size


def page_svg(atlas):
    images = "".join(f'<image x="{s["x"]}" y="{s["y"]}" width="{s["width"]}" height="{s["height"]}" '
                     f'href="{escape(s["name"])}.png"/>' for s in atlas["sprites"])
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{atlas["width"]}" height="{atlas["height"]}" '
            f'viewBox="0 0 {atlas["width"]} {atlas["height"]}">{images}</svg>')
