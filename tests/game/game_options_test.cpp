/*
 * Checks that the game options keep their values in step with a preference store, sign data with
 * the game's guid, and hand scores to a page script. The tests look at the store, the raised
 * events and the script's arguments rather than at the options alone. A store folder with a random
 * name starts empty, which the entry counts rely on.
 */
#include "game/game_options.h"

#include <gtest/gtest.h>

#include <random>

#include "engine/prefs/preference_store.h"

namespace orbisk {
namespace {

TEST(GameOptions, VolumesChangeOnlyWhenDifferentAndAreStoredTogether) {
  auto dir = std::filesystem::temp_directory_path() / ("orbisk-options-" + std::to_string(std::random_device{}()));
  engine::PreferenceStore store(dir);
  GameOptions options(Lifetime::Eternal(), store, "guid");
  EXPECT_EQ(store.Count(), 0u) << "nothing stored, nothing raised on load";
  std::vector<float> sound, music;
  options.SoundVolumeChanged().Subscribe(Lifetime::Eternal(), [&](float v) { sound.push_back(v); });
  options.MusicVolumeChanged().Subscribe(Lifetime::Eternal(), [&](float v) { music.push_back(v); });
  // The music volume is already 1, so setting it again raises no event and writes nothing.
  options.SetMusicVolume(1.0f);
  EXPECT_TRUE(music.empty());
  EXPECT_EQ(store.Count(), 0u);
  // One real change stores all three volumes: sound 0.5, with music and ambient at their 1.0.
  options.SetSoundVolume(0.5f);
  EXPECT_EQ(sound, std::vector<float>{0.5f});
  EXPECT_FLOAT_EQ(store.GetFloat(GameOptions::SoundOptionKey), 0.5f);
  EXPECT_FLOAT_EQ(store.GetFloat(GameOptions::MusicOptionKey), 1.0f);
  EXPECT_FLOAT_EQ(store.GetFloat(GameOptions::AmbientOptionKey), 1.0f);

  // A second object over the same store must pick up the saved 0.5 when it is made.
  GameOptions again(Lifetime::Eternal(), store, "guid");
  EXPECT_FLOAT_EQ(again.SoundVolume(), 0.5f);
  std::filesystem::remove_all(dir);
}

TEST(GameOptions, TheSignatureIsTheMd5OfTheGuidAndTheData) {
  auto dir = std::filesystem::temp_directory_path() / "orbisk-options-signature";
  engine::PreferenceStore store(dir);
  GameOptions options(Lifetime::Eternal(), store, "abc");
  EXPECT_EQ(options.ComputeSignature(""), "900150983CD24FB0D6963F7D28E17F72");  // MD5("abc")
  // The guid comes first with nothing between: "abc" + "c" and "abcc" + "" hash the same text.
  EXPECT_EQ(options.ComputeSignature("c"), GameOptions(Lifetime::Eternal(), store, "abcc").ComputeSignature(""));
  const std::string guid = options.CreateNewGUID();
  // 32 hex digits and 4 hyphens make 36 characters, the first hyphen at index 8.
  EXPECT_EQ(guid.size(), 36u);
  EXPECT_EQ(guid[8], '-');
  EXPECT_EQ(options.StaticGameGUID(), guid);

  // The score goes to the page with its signature; without a page nothing happens.
  options.SendScoreToServer(5);
  std::vector<std::string> call;
  options.SetPageScript([&](std::string_view function, std::span<const std::string> arguments) {
    call = {std::string(function)};
    call.insert(call.end(), arguments.begin(), arguments.end());
  });
  options.SendScoreToServer(1250);
  // The signature covers the score as text and is asked of the same object, because CreateNewGUID
  // has replaced "abc" by now.
  EXPECT_EQ(call, (std::vector<std::string>{"SendResult", "1250", options.ComputeSignature("1250")}));
}

TEST(GameOptions, OnlyTheEditorTakesTheFoldersFromThePreferences) {
  auto dir = std::filesystem::temp_directory_path() / ("orbisk-options-" + std::to_string(std::random_device{}()));
  engine::PreferenceStore store(dir);
  store.SetString(GameOptions::BunlesPathKey, "bundles");
  GameOptions options(Lifetime::Eternal(), store, "guid");
  options.BundlesPath = "built-in";
  // False leaves the folder set by hand; true lets a stored one replace it.
  options.Refresh(false);
  EXPECT_EQ(options.BundlesPath, "built-in");
  options.Refresh(true);
  EXPECT_EQ(options.BundlesPath, "bundles");
  EXPECT_EQ(options.CharLibraryPath, "") << "no stored folder keeps the one given";
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace orbisk
