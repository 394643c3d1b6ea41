/*
 * Loads the whole file into memory once, then keeps the raw bytes beside the header and bundle
 * parsed from them.
 */
#include "sandbox/game_data_source.h"

#include <fstream>
#include <iterator>

#include "core/errors.h"
#include "gamedata/gd_bundle_file.h"

namespace orbisk::sandbox {

GameDataSource::GameDataSource(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) throw IoError("Cannot read the game data " + file.string());
  _bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  auto read = GdBundleFile::Read(_bytes);
  // Past this check the accessors dereference header and bundle without testing them.
  if (!read.Complete()) throw DataError("The game data " + file.string() + " hold no bundle");
  _header = std::move(read.Header);
  _bundle = std::move(read.Bundle);
}

}  // namespace orbisk::sandbox
