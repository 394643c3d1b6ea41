// GameDataSource: the game-data bundle file that the sandbox serves, byte for byte, by request and over HTTP, with
// the version pair read from its header (the login reply announces it) and the bundle itself (the rules and the
// new city read it).
#pragma once

#include <cstdint>
#include <filesystem>

#include "core/ref.h"
#include "protocol/bytes.h"
#include "protocol/messages.h"

namespace orbisk::sandbox {

class GameDataSource {
 public:
  // IoError when the file cannot be read, DataError when it holds no complete bundle.
  explicit GameDataSource(const std::filesystem::path& file);

  const Bytes& FileBytes() const noexcept { return _bytes; }
  std::int64_t Version() const noexcept { return _header->GDVersion; }
  std::int32_t Level() const noexcept { return _header->GDLevel; }
  const GDBundleHeader& Header() const noexcept { return *_header; }
  const GDBundle& Bundle() const noexcept { return *_bundle; }

 private:
  Bytes _bytes;
  Ref<GDBundleHeader> _header;
  Ref<GDBundle> _bundle;
};

}  // namespace orbisk::sandbox
