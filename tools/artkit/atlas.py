"""Packs the sprites of a group into atlas pages: a shelf packer over sprites sorted by height, then name.

A page is composed as an SVG that places the sprites' PNGs at whole pixels, rendered by the rasteriser. Each
sprite's outermost pixels are repeated into a ring one pixel wide around it, in the padding, so that a filtered
sample at its edge reads the sprite and not the empty page: tiles laid side by side then meet without a seam. The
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
    "preloader": ("preloader", True),
}
# Groups whose one page has a name of its own: the start-up loads the preloader's frames as the bundle "preloader".
PAGE_NAMES = {"preloader": "preloader"}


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
            name = PAGE_NAMES.get(group) if len(pages) == 1 else None
            atlases[name or f"atlas_{group}_{number}"] = {"doNotUnload": keep, "width": _pow2(width), "height": _pow2(height),
                                                 "sprites": sorted(sprites, key=lambda s: s["name"])}
    return atlases


def _pow2(value):
    size = 64
    while size < value:
        size *= 2
    return size


# Marks the pages' form in the index, so that pages of an older form are rendered again.
EDGES = "repeated"


def page_svg(atlas):
    """The page: under each sprite, the sprite stretched by a pixel on every side and clipped to the ring around
    it (the padding on each side is a pixel per neighbour, so rings never meet), then the sprite itself."""
    clips, images = [], []
    for number, s in enumerate(atlas["sprites"]):
        x, y, w, h, href = s["x"], s["y"], s["width"], s["height"], escape(s["name"]) + ".png"
        clips.append(f'<clipPath id="r{number}"><path clip-rule="evenodd" '
                     f'd="M{x - 1},{y - 1}h{w + 2}v{h + 2}h{-(w + 2)}z M{x},{y}h{w}v{h}h{-w}z"/></clipPath>')
        images.append(f'<image x="{x - 1}" y="{y - 1}" width="{w + 2}" height="{h + 2}" preserveAspectRatio="none" '
                      f'clip-path="url(#r{number})" href="{href}"/>'
                      f'<image x="{x}" y="{y}" width="{w}" height="{h}" href="{href}"/>')
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{atlas["width"]}" height="{atlas["height"]}" '
            f'viewBox="0 0 {atlas["width"]} {atlas["height"]}"><defs>{"".join(clips)}</defs>{"".join(images)}</svg>')
