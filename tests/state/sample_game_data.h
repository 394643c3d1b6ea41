// The packed sample game data of this build, read into a storage for the state's tests.
#pragma once

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <string>

#include "gamedata/client_internal_data_loader.h"
#include "gamedata/game_data_storage.h"
#include "sandbox/sandbox_fixture.h"

namespace orbisk::testing {

// `folder` names the test's own folder under the temporary one, where the loader keeps what it unpacks.
inline std::unique_ptr<GameDataStorage> SampleGameData(const std::string& folder) {
  ClientInternalDataLoader loader(std::filesystem::temp_directory_path() / folder, [] {
    std::ifstream in(sandbox::testing::GameDataFile(), std::ios::binary);
    return std::optional<Bytes>(Bytes(std::istreambuf_iterator<char>(in), {}));
  });
  return std::make_unique<GameDataStorage>(loader);
}

}  // namespace orbisk::testing
