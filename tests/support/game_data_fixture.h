// The game data that the content step built, read from its bundle as the client would load it.
#pragma once

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <string_view>

#include "gamedata/client_internal_data_loader.h"
#include "gamedata/game_data_storage.h"
#include "support/build_paths.h"

namespace orbisk::testing {

// The bundle's bytes as written.
inline Bytes GdBundleBytes() {
  std::ifstream in(test_paths::GdBundle(), std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), {});
}

// The game data of the bundle, unpacked into a folder of its own under the temporary directory.
inline std::unique_ptr<GameDataStorage> LoadGameData(std::string_view folder) {
  ClientInternalDataLoader loader(std::filesystem::temp_directory_path() / folder,
                                  [] { return std::optional<Bytes>(GdBundleBytes()); });
  return std::make_unique<GameDataStorage>(loader);
}

}  // namespace orbisk::testing
