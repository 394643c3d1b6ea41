#!/usr/bin/env python3
"""Packs content folders into asset bundles and writes the manifest that indexes them.

Every folder directly below a source folder is one bundle, named after the folder in lower case, and the files that
lie directly in a source folder make one more, named after the source folder. A bundle's files, at any depth, are
its resources, each named after its file name without extension in underscore form (BuildingFarm3.png is
building_farm3). A file "bundle.json" in the folder may list {"dependencies": [...]}: bundles to load first. A source
folder that does not exist is skipped, so that generated art may be absent.

Output, below --out:
  Bundles/<platform>/<name>/<hash>/<name>   the bundle, a zip file; the hash is the MD5 of its bytes
  <platform>/manifest_binary.bytes          the manifest, binary version 2 (stored, as the standard library has no LZ4)
  <platform>/manifest.xml                   the same manifest in XML, for people and as the fallback
and below --resources: bundles/<platform>/manifest_binary, the built-in copy of the binary manifest.

Two listings that the art step writes are understood. A source's "atlases.json" lists its atlas pages: each page
becomes one bundle named after it, holding the page's picture and a "<page>.atlas" file with every sprite's
rectangle and borders (and whether the page stays loaded); the manifest lists each of its sprites under that bundle
as "AtlasSettings", and the loose pictures of those sprites are not packed again. A source's "index.json" with
"libraries" becomes the audio libraries, AudioLibraries/<name>.xml below --resources, and the clips of the libraries
that play on the "Music" output make the bundle "music" instead of lying among the source's loose files. Listings,
contact sheets and the folders of pages and drawings ("atlases", "svg") are not packed themselves.

--bundle NAME=ROOT:FILE:FILE... packs files of another tree as one more bundle, each entry under its path below ROOT:
the start-up's "scene_login" holds the login screen's templates that way.

Zip entries are sorted and carry a fixed date, so the same inputs give the same bytes. A file is written only when
its bytes change, and bundle folders of hashes that are no longer listed are removed.
"""
import argparse
import hashlib
import io
import json
import pathlib
import re
import shutil
import struct
import sys
import zipfile
from xml.sax.saxutils import quoteattr, escape

PLATFORM = "desktop/png"
MAGIC = b"MBIN"
NAME_RULE = re.compile(r"^[a-z0-9][a-z0-9_.-]{0,63}$")
TYPES = {".png": 0, ".jpg": 0, ".atlas": 1, ".wav": 2, ".ogg": 2, ".clips": 3}
TYPE_NAMES = ["Sprite", "AtlasSettings", "AudioClip", "AudioClipCollection", "Other"]
FIXED_DATE = (1980, 1, 1, 0, 0, 0)


def to_underscore(text):
    out = []
    for i, c in enumerate(text):
        if c.isupper() and i > 0 and (text[i - 1].islower() or text[i - 1].isdigit()):
            out.append("_")
        out.append("_" if c == "-" else c)
    return "".join(out).lower()


def check_byte(version):
    h = version
    for c in MAGIC:
        h = (((c >> 1) & 0x7F) + h ^ c) & 0xFF
    return h


def manifest_v1(resources):
    """resources: list of dicts name, hash, bundle, type, dependencies (list or None)."""
    body = io.BytesIO()
    strings = {}

    def ref(value):
        if value is None:
            body.write(b"\x00")
            return
        if value not in strings:
            strings[value] = len(strings)
        body.write(b"\x01" + struct.pack("<h", strings[value]))

    out = io.BytesIO()
    out.write(MAGIC + bytes([1, check_byte(1)]) + b"\x01")
    out.write(struct.pack("<i", len(resources)))
    if not resources:
        return out.getvalue()
    for r in resources:
        ref(r["name"])
        ref(r["hash"])
        ref(r["bundle"])
        body.write(bytes([r["type"]]))
        deps = r["dependencies"]
        if deps is None:
            body.write(b"\x00")
        else:
            body.write(b"\x01" + struct.pack("<i", len(deps)))
            for d in deps:
                ref(d)
    if len(strings) > 0x7FFF:
        raise ValueError("more strings than the manifest can index")
    table_offset = out.tell() + 4 + body.tell()
    out.write(struct.pack("<i", table_offset))
    out.write(body.getvalue())
    out.write(struct.pack("<h", len(strings)))
    for s in strings:
        data = s.encode("utf-8")
        if len(data) > 0x7FFF:
            raise ValueError("string too long for the manifest: " + s[:40])
        out.write(struct.pack("<h", len(data)) + data)
    return out.getvalue()


def manifest_v2(resources):
    block = manifest_v1(resources)
    return MAGIC + bytes([2, check_byte(2)]) + struct.pack("<II", len(block), len(block)) + block


def manifest_xml(resources):
    lines = ['<?xml version="1.0" encoding="utf-8"?>', "<FilesCollection>", "  <resources>"]
    for r in resources:
        attrs = "".join(f" {key}={quoteattr(r[field])}" for key, field in
                        (("name", "name"), ("ver", "hash"), ("bundle", "bundle")) if r[field] is not None)
        lines.append(f"    <res{attrs} type=\"{TYPE_NAMES[r['type']]}\">")
        if r["dependencies"] is not None:
            lines.append("      <dependencies>")
            lines += [f"        <bundle>{escape(d)}</bundle>" for d in r["dependencies"]]
            lines.append("      </dependencies>")
        lines.append("    </res>")
    lines += ["  </resources>", "</FilesCollection>", ""]
    return "\n".join(lines).encode("utf-8")


def pack_zip(files):
    """files: list of (entry name, path or bytes), packed in name order."""
    buffer = io.BytesIO()
    with zipfile.ZipFile(buffer, "w", zipfile.ZIP_DEFLATED) as archive:
        for entry, source in sorted(files, key=lambda f: f[0]):
            info = zipfile.ZipInfo(entry, FIXED_DATE)
            info.compress_type = zipfile.ZIP_DEFLATED
            info.external_attr = 0o644 << 16
            archive.writestr(info, source if isinstance(source, bytes) else source.read_bytes())
    return buffer.getvalue()


def write_if_changed(path, data):
    if path.exists() and path.read_bytes() == data:
        return False
    path.parent.mkdir(parents=True, exist_ok=True)
    temporary = path.with_name(path.name + ".tmp")
    temporary.write_bytes(data)
    temporary.replace(path)
    return True


SKIPPED_LOOSE = re.compile(r"^(index\.json|atlases\.json|contact_sheet\..*|\..*)$")
SKIPPED_FOLDERS = {"atlases", "svg"}


def atlas_pages(source):
    """The art step's pages: [(page name, texture path, stays loaded, sprites)], from its atlases.json."""
    listing = source / "atlases.json"
    if not listing.exists():
        return []
    pages = []
    for page, value in sorted(json.loads(listing.read_text())["atlases"].items()):
        texture = source / value.get("texture", f"atlases/{page}.png")
        pages.append((page.lower(), texture, bool(value.get("doNotUnload")), value["sprites"]))
    return pages


def atlas_settings(page, stays_loaded, sprites):
    """The page's .atlas file: the texture entry, whether it stays loaded, and the sprites' rectangles."""
    lines = [f'<AtlasSettings texture={quoteattr(page + ".png")} doNotUnload="{"true" if stays_loaded else "false"}">']
    for s in sorted(sprites, key=lambda s: s["name"]):
        border = s.get("borders") or [0, 0, 0, 0]
        lines.append(f'  <sprite name={quoteattr(s["name"])} x="{int(s["x"])}" y="{int(s["y"])}" '
                     f'width="{int(s["width"])}" height="{int(s["height"])}" left="{border[0]}" top="{border[1]}" '
                     f'right="{border[2]}" bottom="{border[3]}"/>')
    lines.append("</AtlasSettings>\n")
    return "\n".join(lines).encode("utf-8")


def bundle_files(folder, loose):
    if loose:
        return sorted((p.name, p) for p in folder.iterdir() if p.is_file() and not SKIPPED_LOOSE.match(p.name))
    return sorted((p.relative_to(folder).as_posix(), p) for p in folder.rglob("*")
                  if p.is_file() and p.name != "bundle.json")


def source_bundles(source):
    """(name, folder, files, resources) of one source. files is None for a folder bundle (all its files, bundle.json
    aside); resources is None when each file is one resource, else the (name, type) pairs the manifest lists."""
    found = [(p.name, p, None, None) for p in sorted(source.iterdir())
             if p.is_dir() and p.name not in SKIPPED_FOLDERS]
    in_pages = set()
    for page, texture, stays_loaded, sprites in atlas_pages(source):
        files = [(page + ".atlas", atlas_settings(page, stays_loaded, sprites)), (page + ".png", texture)]
        found.append((page, source, files, [(s["name"], TYPES[".atlas"]) for s in sprites]))
        in_pages.update(s["name"] for s in sprites)
    loose = [f for f in bundle_files(source, True) if pathlib.Path(f[0]).stem not in in_pages]
    music = music_clips(source)
    found.append(("music", source, [f for f in loose if pathlib.Path(f[0]).stem in music], None))
    found.append((source.name, source, [f for f in loose if pathlib.Path(f[0]).stem not in music], None))
    return [entry for entry in found if entry[2] is None or entry[2]]


def music_clips(source):
    """The clip names of the source's libraries that play on the "Music" output, from its index.json."""
    index = source / "index.json"
    if not index.exists():
        return set()
    libraries = json.loads(index.read_text()).get("libraries") or {}
    return {clip["clipName"] for library in libraries.values() if library.get("output") == "Music"
            for clip in library["clips"]}


def extra_bundles(arguments):
    """The --bundle arguments: [(name, root, files)], each file (its path below root, its path)."""
    bundles = []
    for argument in arguments:
        name, _, rest = argument.partition("=")
        root, *files = rest.split(":")
        if not name or not files:
            raise ValueError(f"--bundle {argument}: expected NAME=ROOT:FILE[:FILE...]")
        root = pathlib.Path(root)
        bundles.append((name, root, [(f, root / f) for f in files]))
    return bundles


def collect(sources, extras=()):
    """The bundles of all sources: name -> (folder, dependencies, files, resources), in name order."""
    bundles = {}
    for name, root, files in extras:
        bundles[name] = (root, [], files, None)
    for source in sources:
        if not source.is_dir():
            continue
        for name, folder, files, resources in source_bundles(source):
            name = name.lower()
            if not NAME_RULE.match(name):
                raise ValueError(f"{folder}: a bundle name is lower-case letters, digits, '_', '-' and '.'")
            if name in bundles:
                raise ValueError(f"{folder}: bundle {name} comes from two folders")
            meta = folder / "bundle.json"
            deps = json.loads(meta.read_text())["dependencies"] if files is None and meta.exists() else []
            bundles[name] = (folder, deps, files, resources)
    return dict(sorted(bundles.items()))


def pack(sources, out, resources_dir, extras=()):
    bundles = collect(sources, extras)
    for name, (folder, deps, files, resources) in bundles.items():
        for dep in deps:
            if dep not in bundles:
                raise ValueError(f"bundle {name} depends on {dep}, which no folder makes")
    entries = []
    kept = set()
    for name, (folder, deps, files, resources) in bundles.items():
        files = files if files is not None else bundle_files(folder, False)
        data = pack_zip(files)
        digest = hashlib.md5(data).hexdigest()
        write_if_changed(out / "Bundles" / PLATFORM / name / digest / name, data)
        kept.add((name, digest))
        if resources is None:
            resources = [(to_underscore(pathlib.PurePosixPath(entry).stem), TYPES.get(pathlib.PurePosixPath(entry)
                                                                                     .suffix.lower(), 4))
                         for entry, _ in files]
        for i, (resource, kind) in enumerate(resources):
            entries.append({
                "name": resource,
                "hash": digest,
                "bundle": name,
                "type": kind,
                # Only the first resource of a bundle speaks for its dependencies.
                "dependencies": list(deps) if i == 0 else None,
            })
    root = out / "Bundles" / PLATFORM
    if root.is_dir():
        for bundle in root.iterdir():
            for version in (bundle.iterdir() if bundle.is_dir() else []):
                if (bundle.name, version.name) not in kept:
                    shutil.rmtree(version)
            if bundle.is_dir() and not any(bundle.iterdir()):
                bundle.rmdir()
    binary = manifest_v2(entries)
    write_if_changed(out / PLATFORM / "manifest_binary.bytes", binary)
    write_if_changed(out / PLATFORM / "manifest.xml", manifest_xml(entries))
    if resources_dir is not None:
        write_if_changed(resources_dir / "bundles" / PLATFORM / "manifest_binary", binary)
        for source in sources:
            write_audio_libraries(source / "index.json", resources_dir / "AudioLibraries")
    return entries


PLAY_TYPES = {0: "OneShot", 1: "LoopedExtrusive"}


def write_audio_libraries(index, folder):
    """The sound step's libraries as the XML files the client's audio manager reads."""
    if not index.exists():
        return
    libraries = json.loads(index.read_text()).get("libraries")
    if not libraries:
        return
    for name, library in sorted(libraries.items()):
        lines = [f'<AudioLibrary output={quoteattr(library["output"])} '
                 f'playType="{PLAY_TYPES.get(library["playType"], "OneShot")}">']
        for clip in library["clips"]:
            lines.append(f'  <clip name={quoteattr(clip["name"])} key="{int(clip["key"])}" '
                         f'clipName={quoteattr(clip["clipName"])} volume="{float(clip["defaultVolume"])}"/>')
        lines.append("</AudioLibrary>\n")
        write_if_changed(folder / (name + ".xml"), "\n".join(lines).encode("utf-8"))
    # A layer for each mixer group the libraries play through; the looped libraries' layers share one source.
    layers = {}
    for library in libraries.values():
        looped = PLAY_TYPES.get(library["playType"], "OneShot") == "LoopedExtrusive"
        layers[library["output"]] = layers.get(library["output"], False) or looped
    lines = ["<AudioSettings>"]
    for uid, (output, common) in enumerate(sorted(layers.items()), start=1):
        lines.append(f'  <layer name={quoteattr(output)} uid="{uid}" commonSource="{str(common).lower()}" volume="1"/>')
    lines.append("</AudioSettings>\n")
    write_if_changed(folder / "AudioSettings.xml", "\n".join(lines).encode("utf-8"))


def main(argv):
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--source", action="append", default=[], type=pathlib.Path)
    parser.add_argument("--out", required=True, type=pathlib.Path)
    parser.add_argument("--resources", type=pathlib.Path)
    parser.add_argument("--bundle", action="append", default=[])
    args = parser.parse_args(argv)
    try:
        pack(args.source, args.out, args.resources, extra_bundles(args.bundle))
    except (ValueError, OSError, KeyError, json.JSONDecodeError) as error:
        print(f"bundlepack: {error}", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
