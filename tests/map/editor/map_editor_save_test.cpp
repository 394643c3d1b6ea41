// Saving the editor's files: a write that cannot be made says so and leaves the file that was there whole.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "core/whole_file.h"
#include "map/editor/map_engine_brush_provider.h"

namespace orbisk {
namespace {

namespace fs = std::filesystem;

TEST(MapEditorSave, AFailedWriteIsReportedAndKeepsTheOldFile) {
  const fs::path root = fs::temp_directory_path() / "orbisk-map-editor" / "save";
  fs::remove_all(root);
  fs::create_directories(root);
  // A file where the folder should be: nothing can be written under it.
  std::ofstream(root / "blocked") << "x";
  LockGridWritable blocked(root / "blocked");
  blocked.Write(BitArea(512, 1024));
  EXPECT_TRUE(blocked.Failed());
  EXPECT_FALSE(blocked.Written());

  // A folder where the file should go: the new bytes cannot replace it, and nothing is left aside.
  fs::create_directories(root / "map" / "map_lock_cells.bytes");
  LockGridWritable locks(root / "map");
  locks.Write(BitArea(512, 1024));
  EXPECT_TRUE(locks.Failed());
  EXPECT_TRUE(fs::is_directory(root / "map" / "map_lock_cells.bytes"));
  EXPECT_FALSE(fs::exists(root / "map" / "map_lock_cells.bytes.saving"));

  fs::remove_all(root / "map");
  BitArea area(512, 1024);
  area.Set(3, 4, true);
  locks.Write(area);
  ASSERT_TRUE(locks.Written()) << locks.Error().value_or("");
  const auto bytes = ReadWholeFile<std::vector<std::byte>>(root / "map" / "map_lock_cells.bytes");
  ASSERT_TRUE(bytes);
  EXPECT_EQ(bytes->size(), 8u + 512 * 1024 / 8);
}

}  // namespace
}  // namespace orbisk
