// Loading the map's data files: once per provider, shared by every consumer, and never waiting for ever on a file
// that is missing or damaged.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "core/frame_dispatcher.h"
#include "map/data/map_background_provider.h"
#include "map/data/map_bit_area_loader.h"
#include "map/data/map_bit_area_serializer.h"
#include "map/data/map_data_files.h"
#include "map/data/map_decor_cell_serializer.h"
#include "map/data/map_decor_provider.h"
#include "support/log_capture.h"

namespace orbisk {
namespace {

// Callbacks sent to the dispatcher's queue run on the test's own thread, and only while a test
// pumps it, so plain counters captured by reference need no locking.
class MapDataProviders : public ::testing::Test {
 protected:
  MapDataProviders() {
    _dispatcher.BindToCurrentThread();
    std::filesystem::create_directories(_root);
  }
  // The lifetime ends before the folder is deleted, and both happen before the members are
  // destroyed. A test's local providers are already gone by then.
  ~MapDataProviders() override {
    _life.Terminate();
    std::filesystem::remove_all(_root);
  }

  // The folder holds a bare pointer to the dispatcher, so the dispatcher has to outlive a provider
  // built from it.
  MapDataFolder Folder() { return {_root.string(), &_dispatcher, nullptr, _life.Lifetime()}; }
  void Write(const char* name, const std::vector<std::byte>& bytes) { WriteMapDataFile(_root / name, bytes); }
  // Pumps the main thread's queue until `done` holds, for two seconds at most (parsing runs on a thread of its own,
  // and a finished task's callbacks reach the queue a moment after it finishes).
  template <class Done>
  bool PumpWhileNot(const Done& done) {
    for (int i = 0; i < 2000 && !done(); ++i) {
      _dispatcher.PumpActionQueue();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // The condition can hold while callbacks are still queued, so one more pump delivers those
    // before the caller looks at its counters.
    _dispatcher.PumpActionQueue();
    return done();
  }
  template <class Task>
  void PumpUntil(const Task& task) {
    // A fatal assertion returns only from this helper, which must therefore be void. The calling
    // test carries on after a timeout.
    ASSERT_TRUE(PumpWhileNot([&] { return task->Finished(); }));
  }

  // Declared first and so destroyed last, the capture outlives the other members.
  LogCapture _log;
  FrameDispatcher _dispatcher;
  LifetimeDefinition _life = Lifetimes::Define(Lifetime::Eternal());
  // The process id and the test's name keep tests that run at the same time out of each other's
  // folders.
  std::filesystem::path _root =
      std::filesystem::temp_directory_path() / ("orbisk_map_data_" + std::to_string(::getpid()) + "_" +
                                                ::testing::UnitTest::GetInstance()->current_test_info()->name());
};

TEST_F(MapDataProviders, LockCellsArriveOnceForEveryConsumer) {
  BitArea locks(8, 4);
  locks.Set(5, 2, true);
  MapLockCellsHelper::SaveToStreamingAssets(_root, locks);
  MapLockCellProvider provider(Folder(), {8, 4});
  int first = 0, second = 0;
  // One number checks both count and content: 1 means one call with the bit set, 2 means two
  // calls, and 100 or more means a grid without the bit.
  provider.GetGridAsync(_life.Lifetime(), [&](const auto& grid) { first += grid->Get(5, 2) ? 1 : 100; });
  provider.GetGridAsync(_life.Lifetime(), [&](const auto&) { ++second; });
  EXPECT_EQ(provider.GetGrid().get(), provider.GetGrid().get());
  PumpUntil(provider.GetGrid());
  // A finished task does not mean that its callbacks have run, so this pumps on until both
  // consumers were called. A timeout here shows up in the two checks below.
  PumpWhileNot([&] { return first != 0 && second != 0; });
  EXPECT_EQ(first, 1);
  EXPECT_EQ(second, 1);

  int late = 0;
  provider.GetGridAsync(_life.Lifetime(), [&](const auto&) { ++late; });
  EXPECT_EQ(late, 1) << "a consumer after the arrival is called at once";
  EXPECT_EQ(MapLockCellsHelper::ReadFromStreamingAssets(_root)->Get(5, 2), true);
  EXPECT_FALSE(MapSnowGridHelper::ReadFromStreamingAssets(_root));
}

TEST_F(MapDataProviders, AMissingFileGivesAnEmptyGridWithAWarning) {
  MapLockCellProvider locks(Folder(), {512, 1024});
  MapDecorProvider decor(Folder(), {512, 1024});
  PumpUntil(locks.GetGrid());
  PumpUntil(decor.GetGrid());
  const auto area = locks.GetGrid()->Result();
  EXPECT_EQ(area->Width(), 512);
  // The far corner is the last cell of 512 × 1024, flat index 1023 * 512 + 511 = 524287, so the
  // empty grid must have its full size for this read to succeed.
  EXPECT_FALSE(area->Get(511, 1023));
  EXPECT_EQ(decor.GetGrid()->Result()->Height(), 1024);
  EXPECT_EQ(_log.Warnings().size(), 2u);
}

TEST_F(MapDataProviders, ADamagedFileIsLoggedAndAnEmptyGridStandsIn) {
  // A valid version 2 header with nothing behind it: the version is recognised and the read then
  // fails at the map's size.
  Write(MapDecorCellsHelper::FileName, {std::byte{'D'}, std::byte{'C'}, std::byte{'U'}, std::byte{2}});
  Write(MapWindGridHelper::FileName, {std::byte{1}, std::byte{2}});
  MapDecorProvider decor(Folder(), {6, 7});
  MapWindGridProvider wind(Folder());
  PumpUntil(decor.GetGrid());
  PumpUntil(wind.GetGrid());
  EXPECT_EQ(decor.GetGrid()->Result()->Width(), 6);
  EXPECT_EQ(wind.GetGrid()->Result()->Width(), MapWindGridHelper::Size.Width);
  // One error for each damaged file, where a missing file gives only a warning.
  _log.ExpectErrors(2);
}

TEST_F(MapDataProviders, DecorIsParsedWithItsFootprints) {
  auto root = MakeRef<DecorCell>();
  root->X = 2, root->Y = 2, root->Template = "Decor/Lake_01", root->Offset = std::vector<Point>{{0, 1}};
  MapDecorCellsHelper::SaveToStreamingAssets(_root, std::vector<Ref<DecorCell>>{root}, 4, 4);
  MapDecorProvider decor(Folder(), {512, 1024});
  PumpUntil(decor.GetGrid());
  const auto grid = decor.GetGrid()->Result();
  // The size comes from the file. The 512 × 1024 handed to the provider is only for the grid that
  // stands in.
  EXPECT_EQ(grid->Width(), 4);
  EXPECT_EQ(grid->At(2, 3)->RootPosition(), (Point{2, 2}));
}

TEST_F(MapDataProviders, AProviderGoneBeforeItsFileArrivesIsNotCalled) {
  BitArea locks(8, 4);
  MapLockCellsHelper::SaveToStreamingAssets(_root, locks);
  // Declared outside the block so that the task is still held after its provider is gone.
  MapLockCellProvider::Task task;
  {
    MapLockCellProvider provider(Folder(), {8, 4});
    task = provider.GetGrid();
  }
  // About fifty milliseconds of pumping give a late callback the chance to run against the
  // destroyed provider. The test passes by getting through this without a crash.
  for (int i = 0; i < 50; ++i) {
    _dispatcher.PumpActionQueue();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  SUCCEED();
}

// The parse resolves the grid from its own thread through the folder's dispatcher; a provider that goes while it
// runs waits for it, so that the dispatcher may go right after the provider.
TEST_F(MapDataProviders, AProviderGoneWhileItParsesLetsItsDispatcherGoNext) {
  // 4096 × 4096 cells are 16777216 bits, two megabytes of data, which makes it likely that the
  // work is still running when the provider goes.
  MapLockCellsHelper::SaveToStreamingAssets(_root, BitArea(4096, 4096));
  auto dispatcher = std::make_unique<FrameDispatcher>();
  dispatcher->BindToCurrentThread();
  MapLockCellProvider::Task task;
  {
    MapLockCellProvider provider(MapDataFolder{_root.string(), dispatcher.get(), nullptr, _life.Lifetime()},
                                 {4096, 4096});
    task = provider.GetGrid();
  }
  // Checked without pumping: the grid must be resolved by the time the provider's destructor
  // returns, not by a later turn of the queue.
  EXPECT_TRUE(task->Finished()) << "the provider went before its parse had resolved the grid";
  dispatcher.reset();
  // Leaves a moment in which a thread still using the destroyed dispatcher would show itself
  // within this test.
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
}

TEST(MapBackgrounds, OneGridForTheProcess) {
  // Each provider here is a temporary, so the grid must not belong to the provider that handed it
  // out.
  const auto grid = MapBackgroundProvider().GetBackgrounds();
  EXPECT_EQ(grid.get(), MapBackgroundProvider().GetBackgrounds().get());
  EXPECT_EQ(grid->Width(), MapBackgroundProvider::Width);
  EXPECT_EQ(grid->Height(), MapBackgroundProvider::Height);
  const auto defaults = MapBackgroundProvider::Defaults();
  EXPECT_EQ(defaults.At(6, 21)->Id, "Ground_04");
  EXPECT_EQ(defaults.At(6, 21)->Point, (Point{6, 21}));
  EXPECT_EQ(MapBackgroundProvider::AssetLake().size(), 3u);
}

}  // namespace
}  // namespace orbisk
