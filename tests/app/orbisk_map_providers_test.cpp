// The game's adapters behind the map's providers: the settings and the texts as the map reads them.
#include "app/orbisk_map_providers.h"

#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/prefs/preference_store.h"
#include "game/settings_manager.h"
#include "model/localization/localization_service.h"

namespace orbisk {
namespace {

// A folder with one text file, made before the members that read it.
std::filesystem::path TextsFolder() {
  // The process id keeps test processes that run side by side apart, and the removal clears what
  // an earlier process with the same id may have left.
  const auto dir = std::filesystem::temp_directory_path() / ("orbisk-map-providers-" + std::to_string(::getpid()));
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir / "texts/en");
  // The stream is a temporary, so the file is written and closed at the end of this statement,
  // before anything loads it.
  std::ofstream(dir / "texts/en/map.json") << R"({"Wasteland": "Wasteland"})";
  return dir;
}

// The order of the members matters: dir creates the folder that store and texts are opened in, and
// game must exist before texts is loaded with its lifetime.
struct OrbiskMapProviders : ::testing::Test {
  ~OrbiskMapProviders() override {
    // Ends the game while the settings, the store and the texts still exist, and before their
    // folder is removed.
    game.Terminate();
    std::filesystem::remove_all(dir);
  }

  std::filesystem::path dir = TextsFolder();
  LifetimeDefinition game = Lifetimes::Define(Lifetime::Eternal(), "Game");
  engine::PreferenceStore store{dir / "prefs"};
  SettingsManager settings{Lifetime::Eternal(), store, QualityLevel::High};
  std::unique_ptr<LocalizationService> texts = LocalizationService::Load(game.Lifetime(), dir / "texts");
};

TEST_F(OrbiskMapProviders, TheSettingsAreThePlayersAndASaveIsAChange) {
  OrbiskGameSettingsProvider provider(settings);
  auto owner = Lifetimes::Define(Lifetime::Eternal());
  int changes = 0;
  provider.SubscribeOnChange(owner.Lifetime(), [&] { ++changes; });
  settings.IsShadowsOn = false;
  settings.IsAnimationsOn = true;
  settings.IsEffectsOn = false;
  // Setting the three fields notifies nobody; the save does, once. Hence one change and not three.
  settings.SaveSettings();
  EXPECT_EQ(changes, 1);
  EXPECT_FALSE(provider.Shadows());
  EXPECT_TRUE(provider.Animation());
  EXPECT_FALSE(provider.Effects());
  // The callback refers to a local counter while the settings outlive the test's body, so the
  // subscription is ended here.
  owner.Terminate();
}

TEST_F(OrbiskMapProviders, ALanguageChangeReachesTheSubscribersFromTheFirstSubscriptionOn) {
  OrbiskLocalizationProvider provider(game.Lifetime(), settings, *texts);
  EXPECT_EQ(provider.Get("Wasteland"), "Wasteland");
  settings.SetLanguage("English");

  auto first = Lifetimes::Define(Lifetime::Eternal());
  auto second = Lifetimes::Define(Lifetime::Eternal());
  int a = 0, b = 0;
  provider.SubscribeOnChanged(first.Lifetime(), [&] { ++a; });
  EXPECT_EQ(a, 0) << "the change before the first subscription reached nobody";
  settings.SetLanguage("English");
  provider.SubscribeOnChanged(second.Lifetime(), [&] { ++b; });
  // Two changes follow the first subscription and one follows the second, so a is 2 and b is 1.
  // Setting the language that is already set still counts as a change.
  settings.SetLanguage("English");
  EXPECT_EQ(a, 2);
  EXPECT_EQ(b, 1);

  first.Terminate();
  settings.SetLanguage("English");
  EXPECT_EQ(a, 2) << "a subscription ends with its lifetime";
  EXPECT_EQ(b, 2);
  game.Terminate();
  settings.SetLanguage("English");
  EXPECT_EQ(b, 2) << "the provider stops listening with the game";
  second.Terminate();
}

}  // namespace
}  // namespace orbisk
