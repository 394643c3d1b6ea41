/*
 * Tests the bundle manager together with the pieces it relies on: the manifest loader, the
 * asynchronous bundles, the stage that receives scenes, and the references that name an asset
 * inside a bundle. A request looks its bundle up in the loaded manifest, brings in the
 * dependencies and then the bundle itself, and answers through a callback while RunUntil pumps
 * frames. Scenes and asset references each hold their bundle, and it is freed with its dependency
 * when the last holder is gone. Version parsing and WaitStatus are checked separately, without a
 * server.
 */
#include <gtest/gtest.h>

#include "assets/bundles/asset_ref.h"
#include "assets/bundles/bundle_download_cache.h"
#include "assets/bundles/bundle_manager.h"
#include "assets/bundles/bundle_manifest_serializer.h"
#include "assets/bundles/wait_status.h"
#include "bundle_server.h"
#include "engine/scene/scene_object.h"

namespace orbisk::assets::testing {
namespace {

// The order in the constructor matters: Publish fills the manifest list, the list is then
// serialised and served, and only after that is the loader created. The loader and the manager are
// optional so that they can be built this late, in the constructor's body.
struct SceneBundles : BundleTest {
  SceneBundles() {
    Publish("city_art", {{"CityFarm.png", "farm"}}, {"city_farm"}, {});
    Publish("scene_city",
            {{"Scene_City.xml", R"(<SceneObject name="CityRoot"><SceneObject name="Ground"/></SceneObject>)"},
             {"Notes.txt", "the city's notes"}},
            {"scene_city", "notes"}, {{"city_art"}});
    server.Put("/b/desktop/png/manifest_binary.bytes", Text(BundleManifestSerializer::Serialize(manifest)));
    loader.emplace(game.Lifetime(), BundleSettings{.bundleRoot = server.Url("/b/"), .preferDownload = true}, routines,
                   &http);
    manager.emplace(game.Lifetime(), *loader, bundles, stage, templates);
    EXPECT_TRUE(RunUntil([&] { return loader->Loaded(); }));
  }
  // Ends the lifetime before the members are destroyed, while the loader, the bundles and the
  // manager bound to it still exist.
  ~SceneBundles() override { game.Terminate(); }
  // Serves one zip and adds a manifest entry for each name, all with the same hash, bundle and
  // dependencies. The "scene_city" bundle, for example, gets the entries "scene_city" and "notes",
  // both depending on "city_art".
  void Publish(const std::string& bundle, const std::map<std::string, std::string>& files,
               const std::vector<std::string>& names, std::vector<std::optional<std::string>> dependencies) {
    const auto zip = MakeZip(files);
    const auto hash = BundleDownloadCache::Md5(zip);
    server.Put("/b/Bundles/desktop/png/" + bundle + "/" + hash + "/" + bundle, zip);
    for (const auto& name : names) manifest.list->push_back({name, hash, bundle, 4, dependencies});
  }
  AsyncBundle& Bundle(const std::string& name) { return bundles.Get(*loader->Result()->GetBundle(name)); }

  ResourceContainer manifest{std::vector<Resource>{}};
  LifetimeDefinition game = Lifetimes::Define(Lifetime::Eternal());
  std::optional<GameResourcesPathLoader> loader;
  AsyncBundleManager bundles{game.Lifetime(), BundleSources{&routines, &http, std::nullopt}};
  engine::TemplateLibrary templates{"/nonexistent"};
  std::optional<BundleManager> manager;
};

TEST(BundleVersion, IsTheLastPartOfTheBuildVersion) {
  // The text after the last dot is taken as a number, so "1.0.345" gives 345 and a version without
  // dots is read whole. Text that is empty or not a number gives 0.
  const std::pair<const char*, int> cases[] = {{"1.0.345", 345}, {"7", 7}, {"1.2.beta", 0}, {"", 0}, {"1.2.", 0}};
  for (const auto& [version, expected] : cases) EXPECT_EQ(BundleManager::BundleVersionOf(version), expected) << version;
}

TEST(WaitStatus, CountsRunningLoadsAndAveragesTheirProgress) {
  WaitStatus status;
  // With nothing retained and no progress entries the status counts as complete, with a progress
  // of 1 and not 0.
  EXPECT_TRUE(status.Complete());
  EXPECT_FLOAT_EQ(status.Progress(), 1);
  status.Retain();
  status.Retain();
  auto& first = status.AddProgress();
  auto& second = status.AddProgress();
  first.Progress = 1;
  second.Progress = 0.5f;
  // The average is (1 + 0.5) / 2 = 0.75. Completion goes by the Retain count instead, so it takes
  // two releases, whatever the progress says.
  EXPECT_FLOAT_EQ(status.Progress(), 0.75f);
  status.Release();
  EXPECT_FALSE(status.Complete());
  status.Release();
  EXPECT_TRUE(status.Complete());
}

TEST_F(SceneBundles, InitTakesTheVersionAndWaitsForTheManifestBesideTheFirstBundles) {
  // As at start-up: the manifest and two bundles at once, counted until all have ended, one of them missing.
  WaitStatus status;
  // Retains when called and releases when the returned callback runs. As an argument it is
  // evaluated before the load function is entered, so the count is already raised however early
  // the load answers.
  const auto tracked = [&status] {
    status.Retain();
    return [&status](bool) { status.Release(); };
  };
  log.ExpectErrors(1);  // the manifest lists no bundle "music"
  bool manifest = false;
  manager->Init("1.4.62", game.Lifetime(), [&, done = tracked()](bool loaded) {
    manifest = loaded;
    done(loaded);
  });
  manager->LoadBundleAsync("scene_city", game.Lifetime(), tracked());
  manager->LoadBundleAsync("music", game.Lifetime(), tracked());
  // The version is set by Init itself; no frame has run yet and the manifest need not have
  // arrived.
  EXPECT_EQ(manager->BundleVersion(), 62);
  // The missing bundle must still call back with its failure, or its Retain would stay open and
  // the status would not complete.
  ASSERT_TRUE(RunUntil([&] { return status.Complete(); }));
  EXPECT_TRUE(manifest);
  EXPECT_TRUE(manager->IsReady("scene_city"));
  EXPECT_FALSE(manager->IsReady("music"));
  EXPECT_EQ(BundleManager::BuildTarget, "desktop");
}

TEST_F(SceneBundles, ASceneLoadsFromItsBundleAfterItsDependencyAndIsFreedWithItsLastOwner) {
  engine::Scene* city = nullptr;
  bool dependencyFirst = false;
  manager->LoadScene("Scene_City", engine::LoadSceneMode::Additive, [&](engine::Scene* scene) {
    city = scene;
    // Sampled inside the callback, because looking after RunUntil could not tell whether the
    // dependency was there before the scene or came later.
    dependencyFirst = Bundle("city_art").IsLoaded();
  });
  ASSERT_TRUE(RunUntil([&] { return city != nullptr; }));
  EXPECT_TRUE(dependencyFirst);
  EXPECT_EQ(city->Name(), "Scene_City");
  EXPECT_TRUE(stage.FindObject("CityRoot/Ground"));
  // The scene name "Scene_City" leads to the bundle "scene_city", although the two differ in case.
  EXPECT_EQ(manager->LoadSceneBundle("Scene_City"), &Bundle("scene_city"));

  LifetimeDefinition screen = Lifetimes::Define(game.Lifetime(), "screen");
  // A reference reads as asset, "@", bundle, "#" and free text. The text may be empty, as in
  // "Notes@scene_city#", but without the "#" the reference is malformed.
  AssetRef notes("Notes@scene_city#shown on the loading screen");
  auto text = notes.GetOrLoad<TextAsset>(*manager, templates, screen.Lifetime());
  ASSERT_TRUE(text);
  EXPECT_EQ(text->text, "the city's notes");
  EXPECT_TRUE(notes.Loaded());
  // The reference already holds a text asset, so asking it for a sprite throws. The static
  // GetOrLoad, which keeps no asset between calls, gives null for a wrong type instead.
  EXPECT_THROW(notes.GetOrLoad<SpriteAsset>(*manager, templates, screen.Lifetime()), InvalidCastError);
  auto root = AssetRef::GetOrLoad<engine::TemplateDescription>(*manager, templates, "scene_city", "Scene_City", true);
  EXPECT_TRUE(root);

  Frames(2);
  // The scene and the reference both hold the bundle. Unloading the scene removes its objects but
  // leaves the bundle loaded; ending the screen's lifetime then drops the last holder, and bundle
  // and dependency go without another frame.
  stage.UnloadScene(*city);
  Frames(2);
  EXPECT_FALSE(stage.FindObject("CityRoot"));
  EXPECT_TRUE(Bundle("scene_city").IsLoaded()) << "the reference still holds it";
  screen.Terminate();
  EXPECT_FALSE(notes.Loaded());
  EXPECT_FALSE(Bundle("scene_city").IsLoaded());
  EXPECT_FALSE(Bundle("city_art").IsLoaded()) << "the dependency goes with it";
}

TEST_F(SceneBundles, MissingBundlesAssetsAndMalformedReferencesAreLoggedAndGiveNothing) {
  log.ExpectErrors(4);
  bool failed = false;
  manager->LoadScene("Scene_Nowhere", engine::LoadSceneMode::Additive,
                     [&](engine::Scene* scene) { failed = scene == nullptr; });
  ASSERT_TRUE(RunUntil([&] { return failed; }));    // 1: the manifest lists no such bundle
  EXPECT_FALSE(manager->LoadBundle("scene_city"));  // 2: not loaded yet
  AssetRef unsplit("Notes@scene_city");
  EXPECT_FALSE(unsplit.GetOrLoad<TextAsset>(*manager, templates, game.Lifetime()));  // 3
  EXPECT_FALSE(unsplit.Loaded());

  bool ready = false;
  manager->LoadBundleAsync("scene_city", game.Lifetime(), [&](bool ok) { ready = ok; });
  ASSERT_TRUE(RunUntil([&] { return ready; }));
  // The last argument decides whether a failure is logged. This call makes the fourth expected
  // error, and the same call with false below returns null without adding a fifth.
  EXPECT_FALSE(AssetRef::GetOrLoad<SpriteAsset>(*manager, templates, "scene_city", "Notes", true));  // 4
  EXPECT_FALSE(AssetRef::GetOrLoad<SpriteAsset>(*manager, templates, "scene_city", "Notes", false));
}

TEST_F(SceneBundles, ABundleThatKeepsFailingIsAskedForTenTimes) {
  log.ExpectErrors(BundleManager::MaxAttempts + 1);  // each failed download, then the giving up
  Publish("broken", {{"Broken.txt", "x"}}, {"broken"}, {});
  // Only the manifest entry gets this hash, while the zip is served under its real one. Every
  // download of "broken" therefore asks for an address with nothing behind it.
  manifest.list->back().Hash = "00000000000000000000000000000000";
  server.Put("/b/desktop/png/manifest_binary.bytes", Text(BundleManifestSerializer::Serialize(manifest)));
  LifetimeDefinition local = Lifetimes::Define(game.Lifetime(), "local");
  // The fixture's loader has already read the earlier manifest, so the changed one needs a loader,
  // bundles and a manager of its own.
  GameResourcesPathLoader again{
      local.Lifetime(), BundleSettings{.bundleRoot = server.Url("/b/"), .preferDownload = true}, routines, &http};
  AsyncBundleManager fresh{local.Lifetime(), BundleSources{&routines, &http, std::nullopt}};
  BundleManager retrying{local.Lifetime(), again, fresh, stage, templates};
  // Ends the local lifetime on every way out, including the early return of a failed ASSERT. Being
  // declared last, it is destroyed first, while the loader, the bundles and the manager are still
  // there.
  const std::unique_ptr<LifetimeDefinition, void (*)(LifetimeDefinition*)> ender(&local,
                                                                                 [](auto* d) { d->Terminate(); });
  std::optional<bool> outcome;
  retrying.LoadBundleAsync("broken", game.Lifetime(), [&](bool ok) { outcome = ok; });
  ASSERT_TRUE(RunUntil([&] { return outcome.has_value(); }));
  EXPECT_FALSE(*outcome);
  EXPECT_EQ(server.Hits("/b/Bundles/desktop/png/broken/00000000000000000000000000000000/broken"),
            BundleManager::MaxAttempts);
}

TEST_F(SceneBundles, HeadersOfEveryBundleLoadWithProgressUpToOne) {
  std::vector<float> progress;
  manager->LoadAllBundleHeadersAsync(game.Lifetime(), [&](float value) { progress.push_back(value); });
  // The empty check comes first because back() on an empty vector is undefined. The loop ends on
  // exactly 1, so the last report must be a full 1 and not a rounded value near it.
  ASSERT_TRUE(RunUntil([&] { return !progress.empty() && progress.back() == 1.0f; }));
  EXPECT_TRUE(std::ranges::is_sorted(progress));
  EXPECT_TRUE(Bundle("scene_city").IsReady() && Bundle("city_art").IsReady());
  // With every bundle loaded, nothing is waited for: 1 at once.
  std::vector<float> again;
  manager->LoadAllBundleHeadersAsync(game.Lifetime(), [&](float value) { again.push_back(value); });
  EXPECT_EQ(again, std::vector<float>{1.0f});

  // A scene still loaded when the bundles' manager ends is no trouble at the stage's end.
  engine::Scene* city = nullptr;
  manager->LoadScene("Scene_City", engine::LoadSceneMode::Additive, [&](engine::Scene* scene) { city = scene; });
  ASSERT_TRUE(RunUntil([&] { return city != nullptr; }));
  AssetRef notes("Notes@scene_city#");
  ASSERT_TRUE(notes.GetOrLoad<TextAsset>(*manager, templates, game.Lifetime()));
  // Copying takes over the path but not the loaded asset.
  const AssetRef copy = notes;
  EXPECT_EQ(copy.Path(), notes.Path());
  EXPECT_FALSE(copy.Loaded()) << "a copy loads for itself";
}

}  // namespace
}  // namespace orbisk::assets::testing
