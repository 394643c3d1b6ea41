// Replacing a file so that a crash, a kill or a full disk at any moment leaves either the old file or the new one
// whole, never half of one: the bytes go to a file beside it, which is synced and then renamed over it, and the
// folder is synced so that the rename lasts too. Every file the client keeps between starts is written this way.
#pragma once

#include <sys/types.h>

#include <cstddef>
#include <filesystem>
#include <span>
#include <string_view>

namespace orbisk {

struct DurableFile {
  // The permission bits of a new file; a secret's file is the user's alone.
  static constexpr mode_t Shared = 0644;
  static constexpr mode_t Private = 0600;

  // Makes the folder when missing. IoError when anything fails; the old file is then as it was and nothing is
  // left beside it.
  static void Replace(const std::filesystem::path& path, std::span<const std::byte> bytes, mode_t mode = Shared);
  static void Replace(const std::filesystem::path& path, std::string_view text, mode_t mode = Shared) {
    Replace(path, std::as_bytes(std::span(text.data(), text.size())), mode);
  }
};

}  // namespace orbisk
