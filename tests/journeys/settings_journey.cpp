// The settings from the game menu: every switch saved at once and kept over a restart, the city's pieces following
// the graphics switches, a language picked retitling the window at once, and the push preferences sent only once
// changed.
#include <string>
#include <utility>

#include "assets/audio/audio_manager.h"
#include "engine/audio/audio_mixer_group.h"
#include "engine/input/input_injector.h"
#include "engine/input/pointer_event.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/stage.h"
#include "engine/scene/transform.h"
#include "engine/text/text_layout.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/selectable.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "game/game.h"
#include "game/settings_manager.h"
#include "journeys/support/journey.h"
#include "state/player_state.h"
#include "ui/behaviours/vfx_switcher.h"

namespace orbisk::journeys {
namespace {

constexpr int kSettle = 12;

class SettingsJourney : public Journey {
 protected:
  static void OpenSettings(Player& player) {
    player.WaitUntil([] { return Game::State().Schedule().AllInitialized(); });
    player.Frames(kSettle);
    player.Tap("Menu");
    player.Frames(kSettle);
    player.Tap("ShowSettings");
    player.Frames(kSettle);
  }

  static void Back(Player& player) {
    player.Press(engine::keys::kEscape);
    player.Frames(kSettle);
  }

  // Whether the city's piece of that picture is shown.
  static bool Shows(Player& player, const std::string& sprite) {
    for (const auto& piece : player.Stage().FindObjectsOfType<VFXSwitcher>(engine::Inactive::Include))
      if (piece && piece->Object().Name() == sprite) return piece->Object().ActiveSelf();
    return false;
  }
};

TEST_P(SettingsJourney, EverySwitchIsSavedAtOnceAndKeptOverARestart) {
  Player player = SignIn(GetParam());
  OpenSettings(player);
  EXPECT_TRUE(player.Sees("Graphics"));
  player.Picture("SettingsTab");
  EXPECT_TRUE(Shows(player, "map_lake_01"));
  const bool shadows = Game::Settings().IsShadowsOn;  // off by default on a weak device
  EXPECT_EQ(Shows(player, "map_cloud_shadow"), shadows);
  for (const char* toggle :
       {"IsMusicOn", "IsSoundOn", "IsAnimationsOn", "IsWaterOn", "IsEffectsOn", "IsShadowsOn", "IsMapAutoHide"}) {
    player.Tap(toggle);
    player.Frames(2);
  }
  const SettingsManager& settings = Game::Settings();
  EXPECT_FALSE(settings.IsMusicOn);
  EXPECT_FALSE(settings.IsSoundOn);
  EXPECT_FALSE(settings.IsAnimationsOn);
  EXPECT_FALSE(settings.IsWaterOn);
  EXPECT_FALSE(settings.IsEffectsOn);
  EXPECT_EQ(settings.IsShadowsOn, !shadows);
  EXPECT_FALSE(settings.IsMapAutoHide);
  for (const char* piece : {"map_lake_01", "map_birds", "map_ray"}) EXPECT_FALSE(Shows(player, piece)) << piece;
  EXPECT_EQ(Shows(player, "map_cloud_shadow"), !shadows);

  player.Restart();
  OpenSettings(player);
  EXPECT_FALSE(Game::Settings().IsMusicOn) << "kept over the restart";
  EXPECT_FALSE(Game::Settings().IsWaterOn);
  EXPECT_FALSE(Shows(player, "map_lake_01"));
  player.Tap("IsWaterOn");
  player.Frames(2);
  EXPECT_TRUE(Shows(player, "map_lake_01"));
}

// A volume whose switch is off looks off and takes no taps; switched on again, it is live as before.
TEST_P(SettingsJourney, AVolumeSwitchedOffLooksOffAndTakesNoTaps) {
  Player player = SignIn(GetParam());
  OpenSettings(player);
  auto slider = [&](const std::string& name) {
    for (const auto& control : player.Stage().FindObjectsOfType<engine::ui::Slider>())
      if (control->Object().Name() == name) return control;
    return engine::Handle<engine::ui::Slider>();
  };
  auto greyed = [](const engine::Handle<engine::ui::Slider>& control) {
    auto group = control->GetComponent<engine::ui::CanvasGroup>();
    return group && group->Greyscale() && group->Alpha() < 1;
  };
  for (const auto& [toggle, name] : {std::pair{"IsMusicOn", "MusicVolume"}, std::pair{"IsSoundOn", "SoundVolume"}}) {
    auto control = slider(name);
    ASSERT_TRUE(control) << name;
    EXPECT_TRUE(control->IsInteractable()) << name;
    EXPECT_FALSE(greyed(control)) << name;
    player.Tap(toggle);
    player.Frames(2);
    EXPECT_FALSE(control->IsInteractable()) << name;
    EXPECT_TRUE(greyed(control)) << name;
  }
  player.Picture("SettingsSoundOff");
  // Dragged from its middle to its left end, a slider that is off keeps its volume.
  engine::InputInjector input(player.Stage());
  for (const char* name : {"MusicVolume", "SoundVolume"}) {
    auto control = slider(name);
    auto canvas = control->GetComponentInParent<engine::ui::Canvas>()->RootCanvas();
    const Rect shown = control->Object().Transform().WorldRect();
    input.Drag(*canvas, shown.Center(), {shown.x + 2, shown.Center().y}, 6);
    player.Frames(2);
  }
  EXPECT_FLOAT_EQ(Game::Settings().MusicVolume, 1.0f) << "the music's slider took a tap while off";
  EXPECT_FLOAT_EQ(Game::Settings().SoundsVolume, 1.0f) << "the sounds' slider took a tap while off";

  player.Tap("IsMusicOn");
  player.Frames(2);
  EXPECT_TRUE(slider("MusicVolume")->IsInteractable());
  EXPECT_FALSE(greyed(slider("MusicVolume")));
  player.Tap("MusicVolume");
  player.Frames(2);
  EXPECT_NEAR(Game::Settings().MusicVolume, 0.5f, 0.1f);
}

// A switch is a button's size beside its name: wider than tall, and no taller than the language's button, on the
// phone as on the PC, where the phone's stood as tall boxes.
TEST_P(SettingsJourney, TheSwitchesAreTheSizeOfAButton) {
  Player player = SignIn(GetParam());
  OpenSettings(player);
  float buttonHeight = 0;
  for (const auto& control : player.Stage().FindObjectsOfType<engine::ui::Selectable>())
    if (control->Object().Name() == "OnGameLanguageSelect")
      buttonHeight = control->Object().Transform().WorldRect().height;
  ASSERT_GT(buttonHeight, 0);
  int switches = 0;
  for (const auto& toggle : player.Stage().FindObjectsOfType<engine::ui::Toggle>()) {
    if (!toggle->Object().ActiveInHierarchy() || !toggle->Object().Name().starts_with("Is")) continue;
    const Rect shown = toggle->Object().Transform().WorldRect();
    EXPECT_GT(shown.width, shown.height) << toggle->Object().Name();
    EXPECT_LE(shown.height, buttonHeight + 0.5f) << toggle->Object().Name();
    ++switches;
  }
  EXPECT_EQ(switches, 7);
  player.Picture("SettingsSwitches");
}

// The button to the push preferences writes its name at the size of the languages' buttons with room on each side,
// where the PC's narrow left column left it shrunk against its edges.
TEST_P(SettingsJourney, ThePushButtonsNameKeepsClearOfItsEdges) {
  Player player = SignIn(GetParam());
  OpenSettings(player);
  auto label = [&](const std::string& button) {
    for (const auto& text : player.Stage().FindObjectsOfType<engine::ui::Text>()) {
      auto parent = text->Object().Parent();
      for (; parent && parent->Name() != button; parent = parent->Parent()) {
      }
      if (parent && text->Object().ActiveInHierarchy() && !text->GetText().empty()) return std::pair{text, parent};
    }
    return std::pair{engine::Handle<engine::ui::Text>(), engine::Handle<engine::SceneObject>()};
  };
  auto [push, button] = label("ShowPushMessagesTab");
  auto [language, languageButton] = label("OnGameLanguageSelect");
  ASSERT_TRUE(push && language);
  const auto pushLayout = push->CurrentLayout();
  const auto languageLayout = language->CurrentLayout();
  ASSERT_TRUE(pushLayout && languageLayout);
  EXPECT_EQ(pushLayout->Text(), "Push notifications");
  EXPECT_FLOAT_EQ(pushLayout->FontSize(), languageLayout->FontSize()) << "shrunk to fit";
  const float room = (button->Transform().LocalRect().width - pushLayout->Extent().width) / 2;
  EXPECT_GE(room, 24) << "the name runs to the button's edges";
  // The room is not taken from the graphics' column: its long switch keeps to the two lines of its row.
  for (const auto& text : player.Stage().FindObjectsOfType<engine::ui::Text>()) {
    const auto layout = text->Object().ActiveInHierarchy() ? text->CurrentLayout() : nullptr;
    if (layout && layout->Text() == "Hide the map's panel while the map moves") EXPECT_LE(layout->LineCount(), 2);
  }
  player.Picture("SettingsPushButton");
}

TEST_P(SettingsJourney, ALanguagePickedRetitlesTheWindowAtOnce) {
  Player player = SignIn(GetParam());
  OpenSettings(player);
  EXPECT_TRUE(player.Sees("Settings"));
  player.Tap("OnGameLanguageSelect");
  player.Frames(kSettle);
  player.Tap("Русский");
  player.Tap("Apply");
  player.Frames(kSettle);
  EXPECT_EQ(Game::Settings().Language(), "Russian");
  EXPECT_TRUE(player.Sees("Настройки")) << "the title";
  EXPECT_TRUE(player.Sees("Графика")) << "the window's texts";
  player.Picture("SettingsTabRussian");
  player.Restart();
  EXPECT_EQ(Game::Settings().Language(), "Russian") << "kept over the restart";
}

// The volumes follow their sliders into the game's sound at once and are kept, as is the chat's language picked.
TEST_P(SettingsJourney, TheVolumesAndTheChatsLanguageAreKeptAndHeard) {
  Player player = SignIn(GetParam());
  OpenSettings(player);
  assets::AudioManager* audio = assets::AudioManager::Of(player.Stage());
  ASSERT_TRUE(audio);
  ASSERT_FLOAT_EQ(Game::Settings().MusicVolume, 1.0f);
  ASSERT_FLOAT_EQ(Game::Settings().SoundsVolume, 1.0f);
  const float musicDb = audio->Music()->VolumeDb();
  const float soundDb = audio->Sounds()->VolumeDb();
  // A tap halfway along a slider sets half the volume.
  player.Tap("MusicVolume");
  player.Frames(2);
  player.Tap("SoundVolume");
  player.Frames(2);
  EXPECT_NEAR(Game::Settings().MusicVolume, 0.5f, 0.1f);
  EXPECT_NEAR(Game::Settings().SoundsVolume, 0.5f, 0.1f);
  EXPECT_LT(audio->Music()->VolumeDb(), musicDb - 3) << "the music's group is quieter";
  EXPECT_LT(audio->Sounds()->VolumeDb(), soundDb - 3) << "the sounds' group is quieter";
  const float quieterMusicDb = audio->Music()->VolumeDb();

  player.Tap("OnChatLanguageSelect");
  player.Frames(kSettle);
  player.Tap("Français");
  player.Tap("Apply");
  player.Frames(kSettle);
  EXPECT_EQ(Game::Settings().ChatTranslationLanguage(), "French");
  EXPECT_TRUE(player.Sees("Français")) << "the settings name the chat's language";
  EXPECT_TRUE(player.Sees("Settings")) << "the game's language is untouched";
  player.Picture("SettingsVolumesAndChatLanguage");

  player.Restart();
  OpenSettings(player);
  EXPECT_NEAR(Game::Settings().MusicVolume, 0.5f, 0.1f) << "kept over the restart";
  EXPECT_NEAR(Game::Settings().SoundsVolume, 0.5f, 0.1f);
  EXPECT_EQ(Game::Settings().ChatTranslationLanguage(), "French");
  audio = assets::AudioManager::Of(player.Stage());
  ASSERT_TRUE(audio);
  EXPECT_FLOAT_EQ(audio->Music()->VolumeDb(), quieterMusicDb) << "the restarted game plays at the kept volume";
  EXPECT_TRUE(player.Sees("Français"));
}

TEST_P(SettingsJourney, PushPreferencesAreSentOnlyOnceChanged) {
  Player player = SignIn(GetParam());
  OpenSettings(player);
  player.Tap("ShowPushMessagesTab");
  player.Frames(kSettle);
  player.Picture("PushSettingsTab");
  Back(player);
  EXPECT_EQ(player.CallsOf("GetNotificationPreferences"), 1);
  EXPECT_EQ(player.CallsOf("SetNotificationPreferences"), 0) << "nothing touched";

  player.Tap("ShowPushMessagesTab");
  player.Frames(kSettle);
  player.Tap("IsCriticalNotificationsOn");
  player.Frames(2);
  Back(player);
  EXPECT_EQ(player.CallsOf("SetNotificationPreferences"), 1);
  player.Tap("ShowPushMessagesTab");
  player.Frames(kSettle);
  EXPECT_EQ(Game::State().NotificationManager().NotificationPreferences()->SendLevels, 1) << "the server kept it";
}

// The push preferences are three switches in a short panel: each keeps a button's shape beside its name however
// much height the window leaves below them.
TEST_P(SettingsJourney, ThePushSwitchesKeepTheirShapeInATallWindow) {
  Player player = SignIn(GetParam());
  OpenSettings(player);
  player.Tap("ShowPushMessagesTab");
  player.Frames(kSettle);
  int switches = 0;
  for (const auto& toggle : player.Stage().FindObjectsOfType<engine::ui::Toggle>()) {
    const std::string& name = toggle->Object().Name();
    if (!toggle->Object().ActiveInHierarchy() ||
        (name != "IsCriticalNotificationsOn" && name != "IsOtherNotificationsOn" && name != "IsNightModeOn"))
      continue;
    const Rect shown = toggle->Object().Transform().WorldRect();
    EXPECT_GT(shown.width, shown.height) << name;
    ++switches;
  }
  EXPECT_EQ(switches, 3);
}

ORBISK_JOURNEY_KINDS(SettingsJourney);

}  // namespace
}  // namespace orbisk::journeys
