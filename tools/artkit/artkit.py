#!/usr/bin/env python3
"""Draws the game's art: buildings and map objects from the isometric kit, tinted pictograms in frames, and the
widget kit's nine-slice pieces. Writes an SVG and a PNG per sprite, an index of all sprites and a contact sheet.

Incremental: an SVG is rewritten only when its text changes, and a PNG is rendered again only when its SVG
changed or it is missing. The same inputs give the same bytes.
"""

import argparse
import hashlib
import importlib.util
import json
import os
import subprocess
import sys
import time

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

import atlas  # noqa: E402
import catalogue  # noqa: E402
import kit  # noqa: E402
import sheet  # noqa: E402


def load_module(path, name):
    spec = importlib.util.spec_from_file_location(name, path)
    module = importlib.util.module_from_spec(spec)
    spec.loader.exec_module(module)
    return module


def write_if_changed(path, data):
    if isinstance(data, str):
        data = data.encode("utf-8")
    try:
        with open(path, "rb") as handle:
            if handle.read() == data:
                return False
    except FileNotFoundError:
        pass
    with open(path + ".part", "wb") as handle:
        handle.write(data)
    os.replace(path + ".part", path)
    return True


def rasterise(raster_tool, jobs, work_dir):
    if not jobs:
        return
    list_path = os.path.join(work_dir, "raster-jobs.txt")
    with open(list_path, "w", encoding="utf-8") as handle:
        handle.writelines(f"{svg}\t{png}\t{w}\t{h}\n" for svg, png, w, h in jobs)
    env = dict(os.environ, ASAN_OPTIONS="detect_leaks=0")
    subprocess.run([raster_tool, list_path], check=True, env=env)


def pack_atlases(raster_tool, index, out_dir, work_dir, force):
    """Packs the atlas pages; renders them again when a sprite was redrawn or the layout changed."""
    atlases = atlas.pack(index)
    atlas_dir = os.path.join(out_dir, "atlases")
    os.makedirs(atlas_dir, exist_ok=True)
    listing = {name: {"texture": f"atlases/{name}.png", "doNotUnload": value["doNotUnload"],
                      "width": value["width"], "height": value["height"], "sprites": value["sprites"]}
               for name, value in atlases.items()}
    text = json.dumps({"atlases": listing, "edges": atlas.EDGES}, indent=1, sort_keys=True) + "\n"
    changed = write_if_changed(os.path.join(out_dir, "atlases.json"), text)
    jobs, pages = [], []
    for name, value in atlases.items():
        png = os.path.join(atlas_dir, name + ".png")
        if force or changed or not os.path.exists(png):
            # The page's SVG sits beside the sprites while it is rendered, as the rasteriser loads images only
            # from the SVG's own folder.
            page = os.path.join(out_dir, f".{name}.svg")
            write_if_changed(page, atlas.page_svg(value))
            jobs.append((page, png, value["width"], value["height"]))
            pages.append(page)
    for stale in os.listdir(atlas_dir):
        if stale.endswith(".png") and stale[:-4] not in atlases:
            os.remove(os.path.join(atlas_dir, stale))
    rasterise(raster_tool, jobs, work_dir)
    for page in pages:
        os.remove(page)


def main(argv=None):
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--content", required=True, help="the content folder (art/, gamedata/)")
    parser.add_argument("--schema", required=True, help="the folder of .proto files")
    parser.add_argument("--pictograms", required=True, help="icons.json of the pictogram set")
    parser.add_argument("--raster", required=True, help="the SVG rasteriser")
    parser.add_argument("--out", required=True, help="the output folder")
    parser.add_argument("--work", help="the folder of the SVG sources and stamps (default: <out>/svg)")
    parser.add_argument("--no-sheet", action="store_true", help="skip the contact sheet")
    args = parser.parse_args(argv)

    started = time.monotonic()
    sprites = catalogue.build(args.content, args.schema, args.pictograms)
    svg_dir = args.work or os.path.join(args.out, "svg")
    os.makedirs(svg_dir, exist_ok=True)
    jobs = []
    index = []
    for sprite in sprites:
        svg_path = os.path.join(svg_dir, sprite["name"] + ".svg")
        png_path = os.path.join(args.out, sprite["name"] + ".png")
        changed = write_if_changed(svg_path, sprite["svg"])
        if changed or not os.path.exists(png_path):
            jobs.append((svg_path, png_path, sprite["width"], sprite["height"]))
        entry = {"name": sprite["name"], "category": sprite["category"], "width": sprite["width"],
                 "height": sprite["height"]}
        if sprite.get("borders"):
            entry["borders"] = list(sprite["borders"])
        index.append(entry)
    wanted = {sprite["name"] for sprite in sprites}
    for stale in sorted(os.listdir(svg_dir)):
        if stale.endswith(".svg") and stale[:-4] not in wanted:
            os.remove(os.path.join(svg_dir, stale))
            png = os.path.join(args.out, stale[:-4] + ".png")
            if os.path.exists(png):
                os.remove(png)
    rasterise(args.raster, jobs, svg_dir)
    index_text = json.dumps({"sprites": index}, indent=1, sort_keys=True) + "\n"
    write_if_changed(os.path.join(args.out, "index.json"), index_text)
    pack_atlases(args.raster, index, args.out, svg_dir, force=bool(jobs))
    if not args.no_sheet:
        # The sheet's SVG sits beside the PNGs while it is rendered: the rasteriser loads images only from the
        # SVG's own folder.
        sheet_svg = sheet.contact_sheet(index)
        sheet_path = os.path.join(args.out, "contact_sheet.svg")
        sheet_png = os.path.join(args.out, "contact_sheet.png")
        digest = hashlib.sha256(index_text.encode() + sheet_svg.encode()).hexdigest()
        stamp = os.path.join(svg_dir, "contact_sheet.stamp")
        previous = open(stamp).read() if os.path.exists(stamp) else ""
        if jobs or previous != digest or not os.path.exists(sheet_png):
            write_if_changed(sheet_path, sheet_svg)
            width, height = sheet.size(sheet_svg)
            rasterise(args.raster, [(sheet_path, sheet_png, width, height)], svg_dir)
            os.remove(sheet_path)
            write_if_changed(stamp, digest)
    print(f"art: {len(sprites)} sprites, {len(jobs)} drawn, {time.monotonic() - started:.1f} s")
    return 0


if __name__ == "__main__":
    sys.exit(main())
