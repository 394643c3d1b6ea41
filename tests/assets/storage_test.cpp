/*
 * Tests key-value storage in which values are cached in memory at once and written to files by
 * queued work. Writes, deletes and reads for a key are queued in order, Flush waits for the queue
 * to empty, and asynchronous results reach their subscribers when the dispatcher is pumped. To see
 * what is really on disk, the tests read the file directly or open a second manager, which starts
 * with an empty cache. The last test uses FileStorage alone, without a manager.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <random>

#include "assets/storage/message_storage_codec.h"
#include "assets/storage/storage_manager.h"
#include "core/frame_dispatcher.h"
#include "protocol/messages.h"
#include "support/log_capture.h"

namespace orbisk::assets {
namespace {

// Reads in binary mode so that the bytes come back unchanged. A file that cannot be opened gives
// an empty string.
std::string FileText(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

struct Storage : ::testing::Test {
  Storage() {
    dispatcher.BindToCurrentThread();
    std::filesystem::create_directories(folder);
  }
  // The storage goes first, so that it has ended before the folder it writes to is deleted.
  ~Storage() override {
    storage.reset();
    std::filesystem::remove_all(folder);
  }
  std::filesystem::path File(const std::string& key) const { return StorageManager::GetFullFilePath(folder, key); }

  LogCapture log;
  FrameDispatcher dispatcher;
  // The random number keeps test runs at the same time out of each other's folder.
  std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("orbisk-storage-" + std::to_string(std::random_device()()));
  // The folder is passed with a trailing slash here and without one to the other managers; both
  // forms must lead to the same files.
  std::unique_ptr<StorageManager> storage =
      std::make_unique<StorageManager>(folder.string() + "/", Lifetime::Eternal(), dispatcher);
};

TEST_F(Storage, KeysNameFilesInTheFolderAndNothingElse) {
  EXPECT_EQ(StorageManager::GetFullFilePath("/d/", "abc"), std::filesystem::path("/d/prefs_abc.bytes"));
  for (const std::string& key :
       std::vector<std::string>{"../../etc/passwd", "a\\b", "x/../../y", std::string("nul\0l", 5), "50%"}) {
    const auto path = StorageManager::GetFullFilePath("/d", key);
    EXPECT_EQ(path.parent_path(), std::filesystem::path("/d")) << key;
    EXPECT_TRUE(path.filename().string().starts_with("prefs_")) << key;
  }
  // The percent sign has to be escaped too. If only the slash became "%2F", these two keys would
  // share one file and overwrite each other.
  EXPECT_NE(StorageManager::GetFullFilePath("/d", "a/b"), StorageManager::GetFullFilePath("/d", "a%2Fb"));
}

TEST_F(Storage, WritesAreCachedAtOnceAndLandAsTheLastValue) {
  for (int i = 0; i < 100; ++i) storage->SetAsync<std::string>("burst", "value " + std::to_string(i));
  // Read before the flush, so the value has to come from the cache, whatever has reached the disk
  // by then.
  EXPECT_EQ(storage->Get<std::string>("burst", ""), "value 99");
  storage->Flush();
  EXPECT_EQ(FileText(File("burst")), "value 99");

  StorageManager again(folder, Lifetime::Eternal(), dispatcher);
  EXPECT_EQ(again.Get<std::string>("burst", ""), "value 99");
  EXPECT_EQ(again.Get<std::string>("absent", "fallback"), "fallback");
  EXPECT_FALSE(again.Has("absent"));
  EXPECT_FALSE(again.Delete("absent"));
}

TEST_F(Storage, DeleteThenWriteKeepsTheWrittenValue) {
  for (int round = 0; round < 50; ++round) {
    const std::string value = "kept " + std::to_string(round);
    storage->SetAsync<std::string>("key", "old");
    // Has turns false at once, though the file may not be gone yet. The delete still queued must
    // not remove the value written after it, and the rounds repeat this under varying timing.
    EXPECT_TRUE(storage->Delete("key"));
    EXPECT_FALSE(storage->Has("key"));
    storage->SetAsync<std::string>("key", value);
    storage->Flush();
    ASSERT_EQ(FileText(File("key")), value) << "round " << round;
  }
}

TEST_F(Storage, AnActionQueuedAsADrainEndsStillRuns) {
  // Each write starts or joins a drain; one that slips in while the drain is finishing must not be left behind.
  // Flush would never return if one were.
  std::mt19937 random(7);
  for (int i = 0; i < 300; ++i) {
    storage->SetAsync<std::string>("race", std::to_string(i));
    // Waits a varying time between writes so that they meet the drain at different points. The
    // volatile counter keeps the compiler from removing the empty loop, and the fixed seed repeats
    // the same spin counts in each run.
    for (volatile int spin = static_cast<int>(random() % 20000); spin > 0; spin = spin - 1) {
    }
  }
  storage->Flush();
  EXPECT_EQ(FileText(File("race")), "299");
}

TEST_F(Storage, ClearDeletesOnlyItsOwnFiles) {
  std::ofstream(folder / "notes.txt") << "someone else's";
  // This file was not written through the manager, so Clear must find it by its name in the folder
  // and not by its cached keys.
  std::ofstream(File("stale")) << "from an earlier run";
  storage->SetAsync<std::string>("fresh", "now");
  storage->Flush();
  storage->Clear();
  storage->Flush();
  EXPECT_TRUE(std::filesystem::exists(folder / "notes.txt"));
  EXPECT_FALSE(std::filesystem::exists(File("stale")));
  EXPECT_FALSE(std::filesystem::exists(File("fresh")));
  EXPECT_FALSE(storage->Has("fresh"));

  StorageManager absent(folder / "missing", Lifetime::Eternal(), dispatcher);
  // Clearing a folder that does not exist has to pass without an exception.
  absent.Clear();
}

TEST_F(Storage, GetAsyncCompletesOnTheMainThreadForAsLongAsItsOwnerLasts) {
  std::ofstream(File("stored")) << "on disk";
  std::string got;
  const auto missing = storage->GetAsync<std::string>("missing", "default");
  EXPECT_TRUE(missing->IsCompleted()) << "at once when there is no value";
  missing->Subscribe(Lifetime::Eternal(), [&](const std::string& v) { got = v; });
  EXPECT_EQ(got, "default") << "a late subscriber is called at once";

  auto owner = Lifetimes::Define(Lifetime::Eternal());
  const auto stored = storage->GetAsync<std::string>("stored", "");
  stored->Subscribe(owner.Lifetime(), [&](const std::string& v) { got = v; });
  // Flush finishes the file read, but the completion waits in the dispatcher's queue. Only the
  // pump completes the result and calls the subscribers.
  storage->Flush();
  EXPECT_FALSE(stored->IsCompleted()) << "completes on the main thread";
  dispatcher.PumpActionQueue();
  EXPECT_TRUE(stored->IsCompleted());
  EXPECT_EQ(stored->Result(), "on disk");
  EXPECT_EQ(got, "on disk");

  // A new manager is needed because the first one has already read this value.
  StorageManager other(folder, Lifetime::Eternal(), dispatcher);
  auto gone = Lifetimes::Define(Lifetime::Eternal());
  got.clear();
  const auto late = other.GetAsync<std::string>("stored", "");
  late->Subscribe(gone.Lifetime(), [&](const std::string& v) { got = v; });
  // The lifetime ends between the request and its completion: the result is still filled in, but
  // got stays empty.
  gone.Terminate();
  other.Flush();
  dispatcher.PumpActionQueue();
  EXPECT_EQ(late->Result(), "on disk");
  EXPECT_EQ(got, "") << "a subscriber whose lifetime ended is not called";
}

TEST_F(Storage, RecordsAreStoredAsTheirWireBodyAndReadBackAsTheirType) {
  auto pair = MakeRef<KingdomLocationPair>();
  pair->FirstPoint = MakeRef<KingdomLocation>(KingdomLocation{.X = 12, .Y = 900});
  storage->SetAsync("marker", pair);
  storage->SetAsync("location", KingdomLocation{.X = 3, .Y = 4});
  storage->SetAsync("none", Ref<KingdomLocationPair>());
  storage->Flush();
  const Bytes body = OurSerializer::Serialize(*pair);
  // The file holds the serialised body and nothing more, with no header or type mark, so the
  // reader has to ask for the right type.
  EXPECT_EQ(FileText(File("marker")), std::string(body.begin(), body.end()));
  EXPECT_EQ(FileText(File("none")), "");

  StorageManager again(folder, Lifetime::Eternal(), dispatcher);
  const auto read = again.Get("marker", Ref<KingdomLocationPair>());
  ASSERT_TRUE(read && read->FirstPoint);
  EXPECT_EQ(read->FirstPoint->X, 12);
  EXPECT_EQ(read->FirstPoint->Y, 900);
  EXPECT_EQ(again.Get("location", KingdomLocation{}).Y, 4);
  EXPECT_TRUE(again.Get("none", Ref<KingdomLocationPair>())) << "an empty file is an empty record";

  std::ofstream(File("broken"), std::ios::binary) << std::string("\x0a\xff", 2);
  // The default comes back in the form asked for: null for the Ref, and X = 7 for the plain value.
  EXPECT_FALSE(again.Get("broken", Ref<KingdomLocationPair>())) << "bytes that do not read give the default";
  EXPECT_EQ(again.Get("broken", KingdomLocation{.X = 7}).X, 7);
}

TEST_F(Storage, AFileReadsItsValueAsTheTypeAskedFor) {
  // The temporary stream is destroyed at the end of the statement, which closes the file, so it is
  // complete before FileStorage reads it.
  std::ofstream(File("where"), std::ios::binary) << [] {
    const Bytes body = OurSerializer::Serialize(KingdomLocation{.X = 5, .Y = 6});
    return std::string(body.begin(), body.end());
  }();
  FileStorage file(File("where"));
  EXPECT_EQ(file.ReadObject(KingdomLocation{}).Y, 6);
  EXPECT_EQ(FileStorage(File("nowhere")).ReadObject(KingdomLocation{.X = 9}).X, 9) << "no file gives the default";

  FileStorage fresh(File("where"));
  std::optional<KingdomLocation> got;
  fresh.ReadObjectAsync<KingdomLocation>({}, [&](KingdomLocation value) { got = value; });
  // The callback has run by the time WaitIdle returns; no dispatcher is pumped here.
  fresh.WaitIdle();
  ASSERT_TRUE(got);
  EXPECT_EQ(got->X, 5);
  // Cleared so that the next check cannot pass on the value from the first read.
  got.reset();
  fresh.ReadObjectAsync<KingdomLocation>({}, [&](KingdomLocation value) { got = value; });
  ASSERT_TRUE(got) << "a cached value is handed over at once";
  EXPECT_EQ(got->Y, 6);

  std::ofstream(File("broken"), std::ios::binary) << std::string("\x0a\xff", 2);
  FileStorage broken(File("broken"));
  broken.ReadObjectAsync(KingdomLocation{.X = 7}, [&](KingdomLocation value) { got = value; });
  broken.WaitIdle();
  EXPECT_EQ(got->X, 7) << "bytes that do not read give the default";
}

}  // namespace
}  // namespace orbisk::assets
