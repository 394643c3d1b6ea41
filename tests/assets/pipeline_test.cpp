// The build's packer and the client agree: what the packer writes, the client reads and loads from disk.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#include "assets/atlas/async_sprite_manager.h"
#include "assets/audio/audio_manager.h"
#include "assets/bundles/async_bundle_manager.h"
#include "assets/bundles/game_resources_path_provider.h"
#include "bundle_server.h"
#include "engine/scene/scene_object.h"

namespace orbisk::assets::testing {
namespace {

// Packs a small source tree with the real Python tool into the fixture's content folder, then
// loads it with a client that has no HTTP client and no cache, so every byte must come from disk.
TEST_F(BundleTest, WhatThePackerWritesTheClientLoadsFromTheLocalRoot) {
  // The checkout: named by the environment, else the one whose build/<preset>/bin holds this program.
  const char* named = std::getenv("ORBISK_SOURCE_DIR");
  // The link leads to the running program; its folder is bin, and three levels up from there is
  // the checkout.
  const auto source =
      named ? std::filesystem::path(named) : std::filesystem::read_symlink("/proc/self/exe").parent_path() / "../../..";
  if (!std::filesystem::exists(source / "tools/bundlepack/bundlepack.py")) GTEST_SKIP() << "no checkout found";
  const auto content = folder / "src";
  std::filesystem::create_directories(content / "Icons");
  std::ofstream(content / "Icons" / "BuildingFarm3.png") << "farm";
  // The dependency names the bundle made from the "frames" folder below; the packer has to carry
  // it into the manifest.
  std::ofstream(content / "Icons" / "bundle.json") << R"({"dependencies": ["frames"]})";
  std::filesystem::create_directories(content / "frames");
  std::ofstream(content / "frames" / "Gold.png") << "gold";
  // The -B flag keeps Python from writing bytecode files into the checkout. Both output folders
  // lie below the content root that the fixture has set, which is where the client looks.
  const std::string command = "python3 -B " + (source / "tools/bundlepack/bundlepack.py").string() + " --source " +
                              content.string() + " --out " + (folder / "content/bundles").string() + " --resources " +
                              (folder / "content/resources").string();
  ASSERT_EQ(std::system(command.c_str()), 0);

  // The default settings: the built-in manifest and the local bundle root below the content root.
  auto game = Lifetimes::Define(Lifetime::Eternal());
  GameResourcesPathLoader loader(game.Lifetime(), {}, routines, nullptr);
  // No frame has been stepped yet, so reading the built-in manifest must finish inside the
  // constructor.
  ASSERT_TRUE(loader.Loaded()) << "the built-in manifest is read at once";
  GameResourcesPathProvider paths(game.Lifetime(), loader);
  // The file "BuildingFarm3.png" has to be listed under this name, so packer and client must agree
  // on the underscore form.
  IResourcePath& farm = paths.Get("building_farm3");
  ASSERT_TRUE(farm.Exists());
  AsyncBundleManager bundles(game.Lifetime(), BundleSources{&routines, nullptr, std::nullopt});
  AsyncBundle& icons = bundles.Get(*farm.Bundle());
  int owner;
  icons.Retain(&owner);
  ASSERT_TRUE(RunUntil([&] { return icons.IsReady(); }));
  EXPECT_EQ(Text(icons.Bundle()->Read(*icons.Bundle()->Find("building_farm3"))), "farm");
  // Nobody retained "frames" here. It is ready only because icons depends on it, which shows that
  // bundle.json was honoured.
  EXPECT_TRUE(bundles.Get(*loader.Result()->GetBundle("frames")).IsReady());
  game.Terminate();
}

}  // namespace
}  // namespace orbisk::assets::testing

namespace orbisk::assets::testing {
namespace {

TEST_F(BundleTest, TheBuildsOwnContentLoadsFromItsDefaultPlace) {
  // The fixture's constructor pointed the content root at an empty temporary folder; this takes
  // that back so that the real content is found.
  ContentRoot::SetOverride(std::nullopt);
  if (!std::filesystem::exists(ContentRoot::Resources() / "bundles" / BundleSettings::PlatformSubPath /
                               "manifest_binary")) {
    // Packing is a separate step of the build, so without its manifest the test is skipped and
    // does not fail.
    GTEST_SKIP() << "the bundles have not been packed in this build";
  }
  auto game = Lifetimes::Define(Lifetime::Eternal());
  GameResourcesPathLoader loader(game.Lifetime(), {}, routines, nullptr);
  ASSERT_TRUE(loader.Loaded());
  GameResourcesPathProvider paths(game.Lifetime(), loader);
  AsyncBundleManager bundles(game.Lifetime(), BundleSources{&routines, nullptr, std::nullopt});
  for (const char* name : {"click", "city_theme"}) {
    IResourcePath& path = paths.Get(name);
    ASSERT_TRUE(path.Exists()) << name;
    AsyncBundle& bundle = bundles.Get(*path.Bundle());
    int owner;
    bundle.Retain(&owner);
    ASSERT_TRUE(RunUntil([&] { return bundle.IsReady(); })) << name;
    // The bundle must hold an entry under the resource's own name, or the manifest would point to
    // a bundle that cannot supply it.
    EXPECT_TRUE(bundle.Bundle()->Find(name)) << name;
  }

  // The widget kit's page: cut by its settings, and kept loaded once taken into use.
  AsyncSpriteManager sprites(game.Lifetime(), paths, bundles);
  AsyncSprite& badge = sprites.GetSprite("badge");
  int screen;
  badge.Retain(&screen);
  ASSERT_TRUE(RunUntil([&] { return badge.IsReady(); }));
  // The region is optional, so it is checked before the lines below read through it.
  ASSERT_TRUE(badge.Sprite()->region);
  EXPECT_EQ(badge.Sprite()->region->width, 48);
  EXPECT_EQ(badge.Sprite()->border, (Edges{22, 22, 22, 22}));
  EXPECT_EQ(badge.Sprite()->picture->Name(), "atlas_ui_1.png");
  badge.Release(&screen);
  // The only owner has let go, yet the sprite stays ready, unlike a plain bundle, which is freed
  // with its last owner.
  EXPECT_TRUE(badge.IsReady());

  auto system = engine::AudioSystem::OpenSilent();
  AsyncAudioManager clips(game.Lifetime(), paths, bundles);
  auto object = engine::SceneObject::Create("Audio");
  auto audio = object->AddComponent<AudioManager>(*system, clips);
  EXPECT_EQ(audio->Libraries().size(), AudioManager::LibraryNames.size()) << "the sound step's libraries are all there";
  auto theme = audio->Play(AudioId::CityTheme);
  ASSERT_TRUE(theme);
  // Play hands back the sound before it can be heard, so frames are stepped until its source
  // reports that it is playing.
  ASSERT_TRUE(RunUntil([&] { return theme->Source().IsPlaying(); }));
  object->Destroy();
  // Steps one frame after the object is destroyed, while the clips, the bundles and the audio
  // system it used still exist; only then does the lifetime end.
  Frames(1);
  game.Terminate();
}

}  // namespace
}  // namespace orbisk::assets::testing
