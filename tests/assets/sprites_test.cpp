/*
 * Checks how sprites are loaded and shared when several come from one bundle. The provider
 * resolves a sprite name through the manifest, and retaining the sprite makes its atlas load from
 * the downloaded bundle. Sprites of the same bundle point to one atlas, which stays loaded while a
 * sprite or an unload lock holds it.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "assets/bundles/bundle_download_cache.h"
#include "assets/bundles/bundle_manifest_serializer.h"
#include "assets/resources/game_async_resources_provider.h"
#include "bundle_server.h"

namespace orbisk::assets::testing {
namespace {

// Both pictures are packed into one zip, so their manifest entries carry the same hash and bundle
// name. The manifest is kept back until PublishManifest, which lets a test begin with a failing
// download.
struct Sprites : BundleTest {
  Sprites() {
    const auto zip = MakeZip({{"Farm.png", "farm pixels"}, {"Mill.png", "mill pixels"}});
    const auto hash = BundleDownloadCache::Md5(zip);
    server.Put("/b/Bundles/desktop/png/icons/" + hash + "/icons", zip);
    ResourceContainer manifest{std::vector<Resource>{{"farm", hash, "icons", 0, {}}, {"mill", hash, "icons", 0, {}}}};
    manifestBytes = Text(BundleManifestSerializer::Serialize(manifest));
  }
  void PublishManifest() { server.Put("/b/desktop/png/manifest_binary.bytes", manifestBytes); }

  LifetimeDefinition game = Lifetimes::Define(Lifetime::Eternal());
  AsyncBundleManager bundles{game.Lifetime(), BundleSources{&routines, &http, std::nullopt}};
  std::string manifestBytes;
};

TEST_F(Sprites, ASpriteAskedForBeforeTheManifestLoadsOnceItArrives) {
  log.ExpectErrors(1);  // the manifest is not there at first
  GameAsyncResourcesProvider provider(
      game.Lifetime(), bundles, routines, &http,
      {.bundleRoot = server.Url("/b/"), .preferDownload = true, .firstRetryDelay = std::chrono::milliseconds(10)});
  AsyncSprite& farm = provider.GetSprite("farm");
  int owner;
  farm.Retain(&owner);
  EXPECT_FALSE(provider.HasSprite("farm"));
  // The sprite is already retained when the first download fails, so it has to load through the
  // retry, with no second request.
  ASSERT_TRUE(RunUntil([&] { return provider.Loader().Failures() == 1; }));
  PublishManifest();
  ASSERT_TRUE(RunUntil([&] { return farm.IsReady(); }));
  EXPECT_EQ(Text(farm.Sprite()->encoded), "farm pixels");
  EXPECT_TRUE(provider.HasSprite("farm"));
  EXPECT_FALSE(provider.HasSprite("ghost"));
  game.Terminate();
}

TEST_F(Sprites, SpritesOfOneBundleShareAnAtlasThatTheLockKeepsLoaded) {
  PublishManifest();
  GameAsyncResourcesProvider provider(game.Lifetime(), bundles, routines, &http,
                                      {.bundleRoot = server.Url("/b/"), .preferDownload = true});
  ASSERT_TRUE(RunUntil([&] { return provider.Loader().Loaded(); }));
  AsyncSprite& farm = provider.GetSprite("farm");
  AsyncSprite& mill = provider.GetSprite("mill");
  EXPECT_EQ(farm.Atlas(), mill.Atlas());
  int screen;
  farm.Retain(&screen);
  mill.Retain(&screen);
  ASSERT_TRUE(RunUntil([&] { return farm.IsReady() && mill.IsReady(); }));
  // One owner address may retain several sprites; releasing it from farm leaves its hold on mill
  // untouched.
  farm.Release(&screen);
  EXPECT_TRUE(mill.IsReady()) << "the other sprite still holds the atlas";

  auto lock = provider.LockUnload();
  // This removes the last owner while the lock is held, so the sprite unloads at the reset below.
  mill.Release(&screen);
  EXPECT_TRUE(mill.IsReady()) << "the lock keeps the atlas in use";
  lock.reset();
  EXPECT_FALSE(mill.IsReady());
  game.Terminate();
}

}  // namespace
}  // namespace orbisk::assets::testing
