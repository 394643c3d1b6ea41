/*
 * Runs the bundle client end to end against a loopback server: a manifest and zip bundles are
 * published, a client fetches them through a disk cache, and the tests check load order, download
 * counts, logged errors and freed memory. Publish fills the server, and Run builds a manifest
 * loader, path tables and a bundle manager over the fixture's routines and HTTP client. Loading is
 * spread over frames, so a test retains a bundle, then steps frames with RunUntil before it reads
 * the result. The server's hit count for a path tells a download from a read of the cache.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <optional>

#include "assets/bundles/async_bundle_manager.h"
#include "assets/bundles/bundle_download_cache.h"
#include "assets/bundles/bundle_manifest_serializer.h"
#include "assets/bundles/content_root.h"
#include "assets/bundles/game_resources_path_provider.h"
#include "bundle_server.h"
#include "core/string_ex.h"

namespace orbisk::assets::testing {
namespace {

using namespace std::chrono_literals;

// Entries map a file name to its text, and dependencies are names of other bundles. The map is
// sorted, so the first entry, which carries the dependencies in the manifest, is the
// alphabetically first one.
struct BundleContent {
  std::string name;
  std::map<std::string, std::string> entries;
  std::vector<std::string> dependencies;
};

// Must agree with the settings in Run: "/ob_bundles_{0}/" with version "7" gives "/ob_bundles_7/".
// If one changes alone, every request of the client misses.
const std::string Root = "/ob_bundles_7/";
const std::string ManifestPath = Root + "desktop/png/manifest_binary.bytes";

struct BundleLoading : BundleTest {
  // Serves the bundles and their manifest; returns each bundle's hash.
  std::map<std::string, std::string> Publish(const std::vector<BundleContent>& contents) {
    std::map<std::string, std::string> hashes;
    ResourceContainer manifest{std::vector<Resource>{}};
    for (const auto& content : contents) {
      const auto zip = MakeZip(content.entries);
      // The hash covers the finished zip, not the entries, because the client compares it with the
      // bytes it downloads. It is also part of the path, so changed content gets a new address.
      const auto hash = BundleDownloadCache::Md5(zip);
      hashes[content.name] = hash;
      server.Put(BundlePath(content.name, hash), zip);
      std::vector<std::optional<std::string>> dependencies(content.dependencies.begin(), content.dependencies.end());
      bool first = true;
      for (const auto& [entry, bytes] : content.entries) {
        // The resource name is the file's stem in underscore form: "Farm.png" is listed as "farm".
        // Only the bundle's first entry carries the dependency list, because the client's tables
        // take a bundle's hash and dependencies from the first resource that names it.
        manifest.list->push_back({StringEx::ToUnderscore(std::filesystem::path(entry).stem().string()), hash,
                                  content.name, 0, first ? std::optional(dependencies) : std::nullopt});
        first = false;
      }
    }
    // Put last, so that a client already asking for the manifest cannot receive one whose bundles
    // are not served yet. A second Publish replaces the manifest at this path, while bundles with
    // other hashes stay where they were.
    server.Put(ManifestPath, BundleManifestSerializer::Serialize(manifest));
    return hashes;
  }
  // The name appears twice, as folder and as file: "icons" with hash H lies at
  // /ob_bundles_7/Bundles/desktop/png/icons/H/icons. This has to match the address the client
  // builds from the manifest.
  static std::string BundlePath(const std::string& name, const std::string& hash) {
    return Root + "Bundles/desktop/png/" + name + "/" + hash + "/" + name;
  }

  // One run of the client: its own loader, tables and bundles, sharing the download cache on disk.
  struct Run {
    // The retry delay of 10 ms lets several attempts at the manifest fit into the five seconds of
    // RunUntil.
    explicit Run(BundleLoading& test, bool debug = true)
        : definition(Lifetimes::Define(Lifetime::Eternal())),
          loader(definition.Lifetime(),
                 BundleSettings{.bundleRoot = test.server.Url("/ob_bundles_{0}/"),
                                .version = "7",
                                .preferDownload = debug,
                                .firstRetryDelay = 10ms},
                 test.routines, &test.http),
          paths(definition.Lifetime(), loader),
          bundles(definition.Lifetime(),
                  BundleSources{&test.routines, &test.http, BundleDownloadCache(test.folder / "cache")}) {}
    // The body runs before the members are destroyed, so the lifetime ends while the loader, paths
    // and bundles still exist.
    ~Run() { definition.Terminate(); }
    // Call only after the loader is Loaded and with a name from the manifest, since both the
    // result and the bundle pointer are dereferenced unchecked.
    AsyncBundle& Bundle(const std::string& name) { return bundles.Get(*loader.Result()->GetBundle(name)); }

    // Declared first because members are built in this order and the three below take its lifetime
    // in their constructors.
    LifetimeDefinition definition;
    GameResourcesPathLoader loader;
    GameResourcesPathProvider paths;
    AsyncBundleManager bundles;
  };
};

TEST_F(BundleLoading, ADependencyLoadsFirstAndASecondRunDownloadsNothing) {
  const auto hashes = Publish(
      {{"base", {{"Frame.png", "frame"}}, {}}, {"icons", {{"Farm.png", "farm"}, {"Mill.png", "mill"}}, {"base"}}});
  // The second pass has a new loader and manager but the same cache folder. Hits are counted over
  // both passes, so a total of 1 for each bundle means that the second pass read the disk.
  for (int run = 0; run < 2; ++run) {
    Run client(*this);
    ASSERT_TRUE(RunUntil([&] { return client.loader.Loaded(); }));
    AsyncBundle& icons = client.Bundle("icons");
    AsyncBundle& base = client.Bundle("base");
    std::string order;
    // Both subscriptions come before Retain, which starts the load, so neither event can be
    // missed.
    base.SubscribeOnLoaded(client.definition.Lifetime(), [&] { order += "base "; });
    icons.SubscribeOnLoaded(client.definition.Lifetime(), [&] { order += "icons "; });
    // An owner is known by its address alone; the int's value is never set or read.
    int owner;
    icons.Retain(&owner);
    ASSERT_TRUE(RunUntil([&] { return icons.IsReady(); }));
    EXPECT_EQ(order, "base icons ");
    EXPECT_EQ(Text(icons.Bundle()->Read(*icons.Bundle()->Find("mill"))), "mill");
    // The test retained only icons, so this one reference comes from icons itself.
    EXPECT_EQ(base.RefsCount(), 1u) << "held by the dependency set of icons";
  }
  EXPECT_EQ(server.Hits(BundlePath("base", hashes.at("base"))), 1);
  EXPECT_EQ(server.Hits(BundlePath("icons", hashes.at("icons"))), 1);
}

// A relative URI is a built-in resource first; when there is none, the loader's next one reads it below the local
// bundle root.
TEST_F(BundleLoading, ARelativeBundleIsABuiltInResourceElseAFileOfTheBundleRoot) {
  const auto write = [&](const std::filesystem::path& path, const std::string& entry) {
    std::filesystem::create_directories(path.parent_path());
    // The entry is named after its content, so finding "inside" or "beside" tells which of the two
    // roots the archive was read from.
    const auto zip = MakeZip({{entry + ".png", entry}});
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(zip.data()), std::streamsize(zip.size()));
  };
  write(ContentRoot::Resources() / "b" / "built_in", "inside");
  write(ContentRoot::Bundles() / "b" / "local", "beside");
  // The same relative path exists below both roots with different entries. Finding "resource"
  // below proves that the built-in one wins.
  write(ContentRoot::Resources() / "b" / "both", "resource");
  write(ContentRoot::Bundles() / "b" / "both", "file");
  auto definition = Lifetimes::Define(Lifetime::Eternal());
  AsyncBundleManager bundles(definition.Lifetime(), BundleSources{&routines, &http, std::nullopt});
  const auto load = [&](const std::string& uri) -> AsyncBundle& {
    AsyncBundle& bundle = bundles.Get(UriBundle{uri, "0", uri, {}});
    bundle.Retain(this);
    // Waits for IsLoaded and not for IsReady, because the failing loads below also end as loaded,
    // with IsError set.
    EXPECT_TRUE(RunUntil([&] { return bundle.IsLoaded(); })) << uri;
    return bundle;
  };
  EXPECT_TRUE(load("b/built_in").Bundle()->Find("inside"));
  EXPECT_TRUE(load("b/local").Bundle()->Find("beside"));
  EXPECT_TRUE(load("b/both").Bundle()->Find("resource"));
  log.ExpectErrors(2);
  EXPECT_TRUE(load("b/nowhere").IsError());
  EXPECT_TRUE(load("../b/local").IsError()) << "nothing is read outside the roots";
  const auto errors = log.Errors();
  ASSERT_EQ(errors.size(), 2u);
  // The loads run one after another, so the second error belongs to "../b/local". No file was
  // written at that place either, so only the text shows that the path was refused and not merely
  // missing.
  EXPECT_NE(errors[1].find("outside the bundle root"), std::string::npos) << errors[1];
  definition.Terminate();
}

TEST_F(BundleLoading, AChangedHashDownloadsAgainAndReplacesTheCachedVersion) {
  const auto first = Publish({{"icons", {{"Farm.png", "farm"}}, {}}});
  // Each call builds a new client, which fetches the manifest afresh and so learns the current
  // hash, while the cache folder is carried over from the previous call.
  const auto load = [this] {
    Run client(*this);
    EXPECT_TRUE(RunUntil([&] { return client.loader.Loaded(); }));
    AsyncBundle& icons = client.Bundle("icons");
    int owner;
    icons.Retain(&owner);
    EXPECT_TRUE(RunUntil([&] { return icons.IsReady(); }));
    return Text(icons.Bundle()->Read("Farm.png"));
  };
  EXPECT_EQ(load(), "farm");
  // The longer text changes the zip and with it the hash, so the new bundle lies at another path
  // and the first one's cached copy no longer answers for it.
  const auto second = Publish({{"icons", {{"Farm.png", "farm, bigger"}}, {}}});
  EXPECT_EQ(load(), "farm, bigger");
  EXPECT_EQ(server.Hits(BundlePath("icons", second.at("icons"))), 1);
  // The cache keeps a version under bundle name and hash. Storing the new one removes the old
  // folder, so the cache does not grow with each release.
  EXPECT_FALSE(std::filesystem::exists(folder / "cache" / "icons" / first.at("icons")));
}

TEST_F(BundleLoading, AMissingOrDamagedBundleIsLoggedAndHarmsNoOther) {
  const auto hashes = Publish({{"good", {{"A.png", "a"}}, {}},
                               {"missing", {{"B.png", "b"}}, {}},
                               {"altered", {{"C.png", "c"}}, {}},
                               {"notzip", {{"D.png", "d"}}, {}}});
  // Overrides two published bundles after their hashes went into the manifest: one answers 404,
  // the other sends bytes whose MD5 differs from the listed hash.
  server.Put(BundlePath("missing", hashes.at("missing")), "", 404);
  server.Put(BundlePath("altered", hashes.at("altered")), "other bytes");
  // Bytes that match their hash but are no zip file.
  const std::string garbage = "definitely not a zip";
  Run client(*this);
  ASSERT_TRUE(RunUntil([&] { return client.loader.Loaded(); }));
  // Built by hand and passed straight to the manager, not looked up in the manifest. Its hash fits
  // the garbage, so the load gets past the hash check and fails only when the bytes are opened as
  // a zip.
  const UriBundle notzip{
      "notzip", BundleDownloadCache::Md5(std::as_bytes(std::span(garbage))), server.Url("/garbage"), {}};
  server.Put("/garbage", garbage);

  log.ExpectErrors(3);
  int owner;
  std::vector<AsyncBundle*> all{&client.Bundle("missing"), &client.Bundle("altered"), &client.bundles.Get(notzip),
                                &client.Bundle("good")};
  for (AsyncBundle* bundle : all) bundle->Retain(&owner);
  // Waits until none is loading, since a failed bundle never becomes ready and waiting for that
  // would run into the time limit.
  ASSERT_TRUE(RunUntil([&] { return std::ranges::none_of(all, [](auto* b) { return b->IsLoading(); }); }));
  for (size_t i = 0; i < 3; ++i) EXPECT_TRUE(all[i]->IsError() && !all[i]->IsReady()) << all[i]->Name();
  EXPECT_TRUE(all[3]->IsReady());
  EXPECT_FALSE(std::filesystem::exists(folder / "cache" / "altered")) << "damaged bytes are not cached";
  EXPECT_EQ(log.Errors().size(), 3u);
}

// A debug run takes the manifest from the content server and says so; any other run takes the built-in copy and
// says only that, falling back to the server without a word when the copy is missing.
TEST_F(BundleLoading, ADebugRunDownloadsTheManifestAndOnlyItNamesTheDevelopmentPath) {
  Publish({{"icons", {{"Farm.png", "farm"}}, {}}});
  const auto builtIn = folder / "content" / "resources" / "bundles" / "desktop" / "png" / "manifest_binary";
  // The built-in manifest lists only "mill" and the server's only "farm", so looking up "farm"
  // later tells which of the two was read.
  const auto manifest = BundleManifestSerializer::Serialize(
      ResourceContainer{std::vector<Resource>{{"mill", std::string(32, 'a'), "mills", 0, {}}}});
  struct Case {
    bool debug, builtInPresent, downloads;
  };
  // The third row is the fallback: no debug run and no built-in copy, so one download is expected
  // although the run still reports itself as InitForGame.
  for (const auto [debug, present, downloads] :
       {Case{true, true, true}, Case{false, true, false}, Case{false, false, true}}) {
    SCOPED_TRACE(::testing::Message() << "debug " << debug << ", built-in copy " << present);
    std::filesystem::remove(builtIn);
    if (present) {
      std::filesystem::create_directories(builtIn.parent_path());
      std::ofstream(builtIn, std::ios::binary)
          .write(reinterpret_cast<const char*>(manifest.data()), static_cast<std::streamsize>(manifest.size()));
    }
    // Log and hit counter run on through all rows, so each row remembers where it starts and
    // checks only what was added.
    const auto from = log.Messages().size();
    const int hits = server.Hits(ManifestPath);
    Run client(*this, debug);
    ASSERT_TRUE(RunUntil([&] { return client.loader.Loaded(); }));
    EXPECT_EQ(server.Hits(ManifestPath) - hits, downloads ? 1 : 0);
    EXPECT_EQ(client.loader.Result()->GetResource("farm") != nullptr, downloads);
    const auto messages = log.MessagesFrom(from);
    const auto says = [&](std::string_view text) {
      return std::ranges::any_of(messages, [&](const std::string& m) { return m.starts_with(text); });
    };
    EXPECT_EQ(says("GameResourcesPathLoader => InitForGame  manifest = "), !debug);
    EXPECT_EQ(says("GameResourcesPathLoader => InitForDev  manifest = " + client.loader.Settings().ManifestUrl()),
              debug);
  }
}

TEST_F(BundleLoading, AManifestThatCannotBeHadIsLoggedAndAskedForAgain) {
  log.ExpectErrors(3);  // the 404, the damaged bytes (and their XML attempt)
  server.Put(ManifestPath, "", 404);
  Run client(*this);
  // The server counts a hit before the client has handled the answer, so the wait also covers the
  // failure count.
  ASSERT_TRUE(RunUntil([&] { return server.Hits(ManifestPath) >= 1 && client.loader.Failures() == 1; }));
  // Magic, version 2 and its matching check byte make the reader accept the header and fail in the
  // body. The blank after \x86 ends the hex escape; without it the "d" would be read as another
  // hex digit.
  server.Put(ManifestPath, "MBIN\x02\x86 damaged");
  ASSERT_TRUE(RunUntil([&] { return client.loader.Failures() == 2; }));
  EXPECT_FALSE(client.loader.Loaded());
  Publish({{"icons", {{"Farm.png", "farm"}}, {}}});
  ASSERT_TRUE(RunUntil([&] { return client.loader.Loaded(); }));
  EXPECT_TRUE(client.paths.HasPath("farm"));
}

TEST_F(BundleLoading, PathsResolveWhenTheManifestArrivesAndHasPathAnswersFromTheTables) {
  Publish({{"icons", {{"Farm.png", "farm"}}, {}}});
  Run client(*this);
  // Asking before the manifest is there gives an unresolved path object. The same object is filled
  // in later, so references taken early stay good, as the address comparison below checks.
  IResourcePath& early = client.paths.Get("farm");
  IResourcePath& ghost = client.paths.Get("ghost");
  EXPECT_FALSE(early.IsReady());
  EXPECT_FALSE(client.paths.HasPath("farm"));
  int ready = 0;
  early.SubscribeOnReady(client.definition.Lifetime(), [&] { ++ready; });
  ASSERT_TRUE(RunUntil([&] { return client.loader.Loaded(); }));
  EXPECT_EQ(ready, 1);
  EXPECT_TRUE(early.Exists());
  EXPECT_EQ(early.Bundle()->Name(), "icons");
  // Ready means that the manifest has been consulted, not that the name was found; Exists answers
  // that.
  EXPECT_TRUE(ghost.IsReady());
  EXPECT_FALSE(ghost.Exists());
  EXPECT_EQ(&client.paths.Get("farm"), &early);
  EXPECT_TRUE(client.paths.HasPath("farm"));
  EXPECT_FALSE(client.paths.HasPath("ghost")) << "asking for a name does not put it in the manifest";
}

TEST_F(BundleLoading, ABundleIsFreedWithItsLastOwnerAndItsDependenciesWithIt) {
  Publish({{"base", {{"Frame.png", "frame"}}, {}}, {"icons", {{"Farm.png", "farm"}}, {"base"}}});
  Run client(*this);
  ASSERT_TRUE(RunUntil([&] { return client.loader.Loaded(); }));
  AsyncBundle& icons = client.Bundle("icons");
  AsyncBundle& base = client.Bundle("base");
  int unloaded = 0;
  icons.SubscribeOnUnloaded(client.definition.Lifetime(), [&] { ++unloaded; });
  int first, second;
  // Release is the state before the first owner as well as after the last one.
  EXPECT_EQ(icons.State(), AsyncBundleState::Release);
  icons.Retain(&first);
  EXPECT_EQ(icons.State(), AsyncBundleState::Retain);
  icons.Retain(&second);
  // Retaining twice with one owner counts once: the single Release of second below is enough to
  // free the bundle.
  icons.Retain(&second);
  ASSERT_TRUE(RunUntil([&] { return icons.IsReady(); }));
  // Weak pointers watch the archives without keeping them alive, so expired() shows that the
  // memory is really gone.
  std::weak_ptr<BundleArchive> bytes = icons.Bundle();
  std::weak_ptr<BundleArchive> baseBytes = base.Bundle();
  icons.Release(&first);
  int stranger;
  // Releasing an address that never retained the bundle changes nothing; second still holds it.
  icons.Release(&stranger);
  EXPECT_TRUE(icons.IsReady());
  icons.Release(&second);
  // No frame is stepped after the last Release, so the state change, the unload event and the
  // freeing of both archives must happen inside that call.
  EXPECT_EQ(icons.State(), AsyncBundleState::Release);
  EXPECT_TRUE(bytes.expired());
  EXPECT_TRUE(baseBytes.expired());
  EXPECT_EQ(unloaded, 1);
  EXPECT_EQ(base.RefsCount(), 0u);
  icons.Retain(&first);
  ASSERT_TRUE(RunUntil([&] { return icons.IsReady(); })) << "a new first owner loads it again";
}

TEST_F(BundleLoading, BundlesThatDependOnEachOtherLoadWithoutEndlessRecursion) {
  // Here a lists b and itself, and b lists a, which covers both a cycle of two and a cycle of one.
  const auto hashes = Publish({{"a", {{"A.png", "a"}}, {"b", "a"}}, {"b", {{"B.png", "b"}}, {"a"}}});
  Run client(*this);
  ASSERT_TRUE(RunUntil([&] { return client.loader.Loaded(); }));
  AsyncBundle& a = client.Bundle("a");
  EXPECT_EQ(a.Dependencies().Bundles(), std::vector<AsyncBundle*>{&client.Bundle("b")}) << "no bundle lists itself";
  int owner;
  a.Retain(&owner);
  // Only a is retained by the test; b becomes ready because a depends on it.
  ASSERT_TRUE(RunUntil([&] { return a.IsReady() && client.Bundle("b").IsReady(); }));
}

}  // namespace
}  // namespace orbisk::assets::testing
