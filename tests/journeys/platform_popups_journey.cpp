// The language pickers, the exit question and a help article on the test scene: chosen, applied or left, and
// pictured.
#include <SDL2/SDL.h>

#include <string>

#include "engine/input/pointer_event.h"
#include "game/game.h"
#include "game/i_state_switcher.h"
#include "journeys/support/journey.h"
#include "protocol/messages.h"
#include "screens/account/language_selector.h"
#include "ui/tab.h"
#include "ui/ui_manager.h"

namespace orbisk::journeys {
namespace {

// Each test opens a popup or tab, runs frames until it settles, then checks the texts on screen
// and what the choice did. Callbacks write to locals of the test, so a picker's result is read
// without any game setting. An empty screen history is the sign that a popup has closed. Two tests
// start from the test scene alone, while the others sign in first.
constexpr int kSettle = 12;

class PlatformPopupsJourney : public Journey {};

// The pickers play in the signed-in client, whose pictures hold the flags.
TEST_P(PlatformPopupsJourney, TheGamePickerOffersTheLanguagesWithTextsAndAppliesTheChoice) {
  Player player = SignIn(GetParam());
  // Only the callback writes here, so an empty string means that no language has been applied yet.
  std::string applied;
  player.Screens()->OpenPopup(
      PopupId::GameLanguageSelectorPopup,
      GameLanguageSelectorContent::Data{.Selected = "English",
                                        .OnSelectAction = [&](const std::string& language) { applied = language; }});
  player.Frames(kSettle);
  EXPECT_TRUE(player.Sees("Game language"));
  EXPECT_TRUE(player.Sees("English"));
  EXPECT_TRUE(player.Sees("Русский"));
  EXPECT_FALSE(player.Sees("Deutsch")) << "no German texts, so no German";
  player.Picture("GameLanguageSelectorPopup");
  player.Tap("Русский");
  player.Frames(2);
  EXPECT_EQ(applied, "") << "nothing applies before Apply";
  player.Tap("Apply");
  player.Frames(kSettle);
  // The list shows a language by its own name, but the callback gets the English one: tapping
  // "Русский" yields "Russian".
  EXPECT_EQ(applied, "Russian");
  EXPECT_TRUE(player.Screens()->History().empty());
}

TEST_P(PlatformPopupsJourney, TheChatPickerListsAllLanguagesAndClosingAppliesNothing) {
  Player player = SignIn(GetParam());
  // This picker reports an int, and -1 stands for a callback that never ran.
  int applied = -1;
  player.Screens()->OpenPopup(
      PopupId::ChatLanguageSelectorPopup,
      ChatLanguageSelectorContent::Data{.Selected = 3, .OnSelectAction = [&](int language) { applied = language; }});
  player.Frames(kSettle);
  EXPECT_TRUE(player.Sees("Chat translation"));
  for (const char* name : {"English", "Deutsch", "日本語", "Беларуская"}) EXPECT_TRUE(player.Sees(name)) << name;
  player.Picture("ChatLanguageSelectorPopup");
  // A new choice must be pending before Escape, or the test could not tell discarding it from
  // having nothing to apply.
  player.Tap("Français");
  player.Frames(2);
  player.Press(engine::keys::kEscape);
  player.Frames(kSettle);
  EXPECT_EQ(applied, -1);
  EXPECT_TRUE(player.Screens()->History().empty());
}

// With no screen open in the city, the back key asks whether to leave; staying closes the question.
TEST_P(PlatformPopupsJourney, TheBackKeyInTheCityAsksWhetherToLeave) {
  Player player = SignIn(GetParam());
  player.Frames(kSettle);
  ASSERT_TRUE(player.Screens()->History().empty());
  player.Press(engine::keys::kEscape);
  player.Frames(kSettle);
  EXPECT_TRUE(player.Sees("Do you really want to leave?"));
  player.Tap("Stay");
  player.Frames(kSettle);
  EXPECT_TRUE(player.Screens()->History().empty());

  // On the map the same key goes back to the city.
  IStateSwitcher& states = Game::Manager();
  states.SwitchState(GameState::Kingdom);
  // The loop runs on while either a switch is in process or the state is not yet the wanted one,
  // so it ends only on a finished switch. The cap of 200 frames makes a stuck switch fail at the
  // check below instead of hanging.
  for (int frame = 0; frame < 200 && (states.SwitchInProcess() || states.CurrentState() != GameState::Kingdom); ++frame)
    player.Frame();
  ASSERT_EQ(states.CurrentState(), GameState::Kingdom);
  player.Press(engine::keys::kEscape);
  for (int frame = 0; frame < 200 && (states.SwitchInProcess() || states.CurrentState() != GameState::City); ++frame)
    player.Frame();
  EXPECT_EQ(states.CurrentState(), GameState::City);
  EXPECT_TRUE(player.Screens()->History().empty());
}

TEST_P(PlatformPopupsJourney, TheExitQuestionStaysOrEndsTheApplication) {
  Player player = OpenTestScene(GetParam());
  player.Screens()->OpenPopup(PopupId::ExitGamePopup);
  player.Frames(kSettle);
  EXPECT_TRUE(player.Sees("Do you really want to leave?"));
  player.Picture("ExitGamePopup");
  player.Tap("Stay");
  player.Frames(kSettle);
  EXPECT_TRUE(player.Screens()->History().empty());

  // "Stay" closed the first question, so the second answer needs a fresh one.
  player.Screens()->OpenPopup(PopupId::ExitGamePopup);
  player.Frames(kSettle);
  // The request to close reaches the window's queue as closing it would.
  int quits = 0;
  // SDL takes a plain function pointer, so the lambda captures nothing and gets the counter
  // through the user data pointer.
  auto watch = [](void* count, SDL_Event* event) {
    if (event->type == SDL_QUIT) ++*static_cast<int*>(count);
    return 0;
  };
  SDL_AddEventWatch(watch, &quits);
  player.Tap("Leave");
  // SDL removes a watch by the same callback and data pair. No frames run after the tap, so the
  // quit event has to arrive within it.
  SDL_DelEventWatch(watch, &quits);
  EXPECT_EQ(quits, 1);
}

TEST_P(PlatformPopupsJourney, AHelpArticleShowsItsHeadersAndTextsInOrder) {
  Player player = OpenTestScene(GetParam());
  auto entry = MakeRef<HelpEntry>();
  entry->Item = std::string("Buildings");
  entry->Parent = std::string("City");
  entry->IsArticle = true;
  player.Screens()->GetTab(WindowId::HelpInfo, 0)->Open(entry);
  player.Frames(kSettle);
  EXPECT_TRUE(player.Sees("What it is"));
  EXPECT_TRUE(player.Sees("Your city grows building by building."));
  EXPECT_TRUE(player.Sees("Good to know"));
  // The article's markup must become layout, never visible text.
  EXPECT_FALSE(player.Sees("<br/>"));
  EXPECT_FALSE(player.Sees("<h1>"));
  player.Press(engine::keys::kEscape);
  player.Frames(kSettle);
  EXPECT_TRUE(player.Screens()->History().empty());
}

ORBISK_JOURNEY_KINDS(PlatformPopupsJourney);

}  // namespace
}  // namespace orbisk::journeys
