"""The game-data bundle file: one gzip stream holding the header message and the bundle message, each behind a
32-bit little-endian byte length.

The gzip stream is made repeatable: no file name, modification time 0 and a fixed compression level, so the same
messages always give the same bytes.
"""

import gzip
import struct

HEADER_TYPE = "orbisk.protocol.GDBundleHeader"
BUNDLE_TYPE = "orbisk.protocol.GDBundle"


def frame(header, bundle):
    """The decompressed content: length, header, length, bundle."""
    return struct.pack("<I", len(header)) + header + struct.pack("<I", len(bundle)) + bundle


def compress(data):
    return gzip.compress(data, compresslevel=9, mtime=0)


def write(header, bundle):
    return compress(frame(header, bundle))


def read(data):
    """Splits a bundle file into its header and bundle message bytes (either None when the stream ends before it)."""
    content = gzip.decompress(data)
    parts = []
    pos = 0
    for _ in range(2):
        if pos == len(content):
            parts.append(None)
            continue
        if pos + 4 > len(content):
            raise ValueError("length prefix cut short")
        (length,) = struct.unpack_from("<I", content, pos)
        pos += 4
        if pos + length > len(content):
            raise ValueError("message runs past the end of the stream")
        parts.append(content[pos:pos + length])
        pos += length
    return parts[0], parts[1]


def header_value(version):
    """The header dict from the version settings (GDVersion, GDLevel, and ApiVersion when given)."""
    value = {"GDVersion": version["GDVersion"], "GDLevel": version.get("GDLevel", 1)}
    if version.get("ApiVersion") is not None:
        value["ApiVersion"] = version["ApiVersion"]
    return value


