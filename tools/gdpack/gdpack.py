#!/usr/bin/env python3
"""Packs the game data's readable source into the game-data bundle file.

  gdpack.py --schema schema.pb --content content/gamedata --out gd_bundle.bytes

`schema.pb` is the FileDescriptorSet of our schema (protoc --descriptor_set_out --include_imports). The content is
checked for broken references before it is encoded; any fault fails the pack and leaves the output untouched. The
same input always gives the same bytes.
"""

import argparse
import os
import sys

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import bundle  # noqa: E402
import checks  # noqa: E402
import content  # noqa: E402
import schema  # noqa: E402
import wire  # noqa: E402


def pack(schema_path, folder):
    """Returns (file bytes, bundle dict, version) for a content folder."""
    compiled = schema.load_file(schema_path)
    fields = [f.name for f in compiled.message(bundle.BUNDLE_TYPE).fields]
    version = content.load_version(folder)
    data = content.load_bundle(folder, fields)
    faults = checks.check(data)
    if faults:
        raise content.ContentError("the game data is inconsistent:\n  " + "\n  ".join(faults))
    encoder = wire.Encoder(compiled)
    header = encoder.encode(bundle.HEADER_TYPE, bundle.header_value(version))
    body = encoder.encode(bundle.BUNDLE_TYPE, data)
    return bundle.write(header, body), data, version


def write_if_changed(path, data):
    if os.path.exists(path):
        with open(path, "rb") as handle:
            if handle.read() == data:
                os.utime(path)
                return
    os.makedirs(os.path.dirname(os.path.abspath(path)), exist_ok=True)
    temporary = path + ".tmp"
    with open(temporary, "wb") as handle:
        handle.write(data)
    os.replace(temporary, path)


def main(argv=None):
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--schema", required=True, help="FileDescriptorSet of the schema")
    parser.add_argument("--content", required=True, help="folder of the game data's source")
    parser.add_argument("--out", required=True, help="the bundle file to write")
    parser.add_argument("--summary", action="store_true", help="print the number of records of every list")
    args = parser.parse_args(argv)
    try:
        data, lists, version = pack(args.schema, args.content)
    except (content.ContentError, wire.EncodeError, schema.SchemaError, OSError, ValueError) as error:
        print(f"gdpack: {error}", file=sys.stderr)
        return 1
    write_if_changed(args.out, data)
    if args.summary:
        print(f"GDVersion {version['GDVersion']}, GDLevel {version.get('GDLevel', 1)}, {len(data)} bytes")
        for name, items in lists.items():
            print(f"  {name}: {len(items)}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
