// GdBundleFile: reads the stored game-data file. The file is one gzip stream whose content is a 4-byte little-endian
// length and a GDBundleHeader, then a 4-byte little-endian length and a GDBundle; bytes after the bundle are not
// looked at. The file is never built here: what the client stores is exactly what it downloaded.
#pragma once

#include <cstddef>
#include <cstdint>

#include "core/ref.h"
#include "protocol/bytes.h"
#include "protocol/messages.h"

namespace orbisk {

// What a read may take. A file from outside names its own lengths, so each is checked before anything is kept.
struct GdBundleLimits {
  std::uint32_t MaxHeaderBytes = 64u * 1024u;
  std::uint32_t MaxBundleBytes = 96u * 1024u * 1024u;
  std::size_t MaxUnpackedBytes = std::size_t{128} * 1024 * 1024;
};

struct GdBundleFile {
  Ref<GDBundleHeader> Header;  // empty when the content ends before the first length
  Ref<GDBundle> Bundle;        // empty when the content ends before the second length
  bool Complete() const noexcept { return Header && Bundle; }

  // Reads a whole file. Damaged gzip data, a length cut short, over its limit or running past the end, and malformed
  // wire data throw DataError. An empty content gives neither part; a content that ends after the header gives the
  // header alone. Neither case is an error here: the loader decides what such a file is worth.
  static GdBundleFile Read(ByteView file, const GdBundleLimits& limits = {});
};

}  // namespace orbisk
