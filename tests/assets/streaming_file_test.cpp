/*
 * Loads files from a local folder and from an HTTP root, and compares each text or failure with a
 * table. Outcome takes the loader's task and runs the fixture until it finishes; only then is the
 * result read. A path outside the root and a disposed loader have to throw instead.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "assets/storage/streaming_asset_file_loader.h"
#include "bundle_server.h"
#include "core/errors.h"

namespace orbisk::assets::testing {
namespace {

using Loader = StreamingAssetFileLoader;

std::optional<std::string> Outcome(BundleTest& test, Loader& loader) {
  auto task = loader.Result();
  EXPECT_EQ(loader.Result(), task) << "one task for every call";
  EXPECT_TRUE(test.RunUntil([&] { return task->Finished(); }));
  if (!task->Succeeded()) return std::nullopt;
  return Text(task->Result());
}

TEST_F(BundleTest, ShippedFilesArriveThroughOneTaskAndMissingOnesFailIt) {
  std::filesystem::create_directories(folder / "shipped" / "map");
  std::ofstream(folder / "shipped" / "map" / "map_decor.bytes") << "decor";
  // The table's root for this file has no closing slash, so the loader must put one between
  // "/root" and "map/" to reach this path.
  server.Put("/root/map/map_lock_cells.bytes", "locks");
  const std::string local = (folder / "shipped").string();
  const struct {
    std::string root, file;
    std::optional<std::string> expected;
  } cases[] = {
      {local, "map/map_decor.bytes", "decor"},
      {local, "map/absent.bytes", std::nullopt},
      {server.Url("/root"), "map/map_lock_cells.bytes", "locks"},
      {server.Url("/root/"), "map/absent.bytes", std::nullopt},
  };
  for (const auto& c : cases) {
    Loader loader(c.root, c.file, dispatcher, &http);
    EXPECT_EQ(Outcome(*this, loader), c.expected) << c.root << " " << c.file;
  }
  EXPECT_THROW(Loader(local, "../outside", dispatcher), ArgumentError);
  // The file exists, so the throw can come only from the disposal.
  Loader disposed(local, "map/map_decor.bytes", dispatcher);
  disposed.Dispose();
  EXPECT_THROW(disposed.Result(), ObjectDisposedError);
}

}  // namespace
}  // namespace orbisk::assets::testing
