// The shared dialogs on the test scene: opened, answered by a tap or by Enter, gone back from with Escape, and
// pictured.
#include <gtest/gtest-spi.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "engine/input/input_injector.h"
#include "engine/input/pointer_event.h"
#include "engine/render/color.h"
#include "engine/render/image.h"
#include "journeys/support/journey.h"
#include "journeys/support/screen_album.h"
#include "journeys/support/screen_reader.h"
#include "model/localization/localization_terms.h"
#include "ui/ok_content.h"
#include "ui/ui_manager.h"
#include "ui/yes_no_content.h"

namespace orbisk::journeys {
namespace {

class DialogJourney : public Journey {
 protected:
  void Ask(Player& player, int& accepted) {
    player.Screens()->OpenPopup(PopupId::YesNoDialogPopUp,
                                YesNoContent::Data{.content = "Raze the farm?", .acceptEvent = [&] { ++accepted; }});
    player.Frames(12);
  }
};

TEST_P(DialogJourney, YesRunsTheActionOnceAndEscapeGoesBackWithoutIt) {
  Player player = OpenTestScene(GetParam());
  int accepted = 0;
  Ask(player, accepted);
  EXPECT_TRUE(player.Sees("Raze the farm?"));
  player.Tap("Yes");
  player.Frames(12);
  EXPECT_EQ(accepted, 1);
  EXPECT_FALSE(player.Sees("Raze the farm?"));

  Ask(player, accepted);
  EXPECT_TRUE(player.Sees("Raze the farm?"));
  player.Press(engine::keys::kEscape);
  player.Frames(12);
  EXPECT_FALSE(player.Sees("Raze the farm?"));
  EXPECT_EQ(accepted, 1);
  EXPECT_TRUE(player.Screens()->History().empty());
}

// Enter, from the keyboard's main block or its pad, answers a popup that has one button as a tap on it would; a
// popup that asks for a choice waits for the player.
TEST_P(DialogJourney, EnterPressesTheOnlyButtonOfAPopupAndChoosesNothingForThePlayer) {
  Player player = OpenTestScene(GetParam());
  int accepted = 0, okayed = 0;
  for (const auto key : {engine::keys::kReturn, engine::keys::kKeypadEnter}) {
    player.Screens()->OpenPopup(PopupId::OkDialogPopUp,
                                OkContent::Data{.content = "The farm is built.", .acceptEvent = [&] { ++okayed; }});
    player.Frames(12);
    ASSERT_TRUE(player.Sees("The farm is built."));
    player.Press(key);
    player.Frames(12);
    EXPECT_FALSE(player.Sees("The farm is built."));
    EXPECT_TRUE(player.Screens()->History().empty());
  }
  EXPECT_EQ(okayed, 2);

  Ask(player, accepted);
  player.Press(engine::keys::kReturn);
  player.Frames(12);
  EXPECT_TRUE(player.Sees("Raze the farm?"));
  EXPECT_EQ(accepted, 0);
  player.Tap("No");
  player.Frames(12);
  EXPECT_FALSE(player.Sees("Raze the farm?"));
}

// A screen pictured as it first shows may be one that another journey pictures by name, in the state it set up:
// the named picture stands, whichever journey runs first. The every-screen journey's screens, opened without their
// records, showed empty over the alliance hall's information and the leadership's hand-over.
TEST(ScreenAlbumTest, AScreensFirstShowingLeavesAPictureTakenByName) {
  const auto root = std::filesystem::temp_directory_path() / ("album-" + std::to_string(::getpid()));
  std::filesystem::remove_all(root);
  const ScreenAlbum album(root, "phone");
  const engine::Image named(4, 4, engine::Color::White()), shown(4, 4, engine::Color{0, 0, 0, 1});
  const auto first = album.Save("Shown", shown, ScreenAlbum::Taken::AsItFirstShows);
  album.Save("Shown", named, ScreenAlbum::Taken::AsItFirstShows);
  EXPECT_EQ(engine::Image::Load(first.string()).Pixels(), named.Pixels()) << "a first showing replaces another";
  const auto path = album.Save("Hall", named);
  album.Save("Hall", shown, ScreenAlbum::Taken::AsItFirstShows);
  EXPECT_EQ(engine::Image::Load(path.string()).Pixels(), named.Pixels()) << "the named picture stands";
  // What the harness asks before it reads a first showing's pixels back at all.
  EXPECT_TRUE(album.Keeps("Hall"));
  EXPECT_FALSE(album.Keeps("Shown"));
  album.Save("Hall", shown);
  EXPECT_EQ(engine::Image::Load(path.string()).Pixels(), shown.Pixels()) << "a picture by name replaces any";
  std::filesystem::remove_all(root);
}

TEST_P(DialogJourney, TheFirstShowingOfAScreenIsPictured) {
  Player player = OpenTestScene(GetParam());
  player.Screens()->OpenPopup(PopupId::OkDialogPopUp, OkContent::Data{.content = "The farm is built."});
  player.Frames(12);
  const auto picture =
      ScreenAlbum::DefaultRoot() / (GetParam() == BuildKind::Pc ? "pc" : "phone") / "OkDialogPopUp.png";
  EXPECT_TRUE(std::filesystem::exists(picture)) << picture;
  EXPECT_TRUE(std::filesystem::exists(ScreenAlbum::DefaultRoot() / "index.html"));
  player.Tap("Ok");
  player.Frames(12);
  EXPECT_FALSE(player.Sees("The farm is built."));
}

TEST_P(DialogJourney, ATapOnWhatIsNotShownOrATermNobodyHasFailsTheJourney) {
  Player player = OpenTestScene(GetParam());
  int accepted = 0;
  Ask(player, accepted);
  EXPECT_NONFATAL_FAILURE(player.Tap("Maybe"), "no shown, interactable control shows \"Maybe\"");
  EXPECT_NONFATAL_FAILURE(LocalizationTerms::Get("Journey_NoSuchTerm"), "missing term \"Journey_NoSuchTerm\"");
  EXPECT_EQ(accepted, 0);
}

// The game's own interface counts both dialogs as built, and they open and answer there as on the test scene.
TEST_P(DialogJourney, InTheGameBothDialogsAreBuiltAndAnswer) {
  Player player = Enter();
  for (const auto id : {PopupId::YesNoDialogPopUp, PopupId::OkDialogPopUp})
    EXPECT_FALSE(player.Screens()->Catalogue().IsUnbuilt(id)) << EnumName(id);
  int accepted = 0;
  Ask(player, accepted);
  player.Tap("Yes");
  player.Frames(12);
  EXPECT_EQ(accepted, 1);
  player.Screens()->OpenPopup(PopupId::OkDialogPopUp, OkContent::Data{.content = "The farm is built."});
  player.Frames(12);
  EXPECT_TRUE(player.Sees("The farm is built."));
  player.Tap("Ok");
  player.Frames(12);
  EXPECT_FALSE(player.Sees("The farm is built."));
}

// A dialog answered twice in quick succession (its button pressed again in the same frame or the next, or Escape or
// Enter pressed while it fades out) answers once and closes once, the second press reaches nothing below it, and
// the HUD beneath takes the next tap; over a window, the window stays and its close takes the next tap.
TEST_P(DialogJourney, ADialogAnsweredTwiceAnswersOnceAndLeavesTheScreenBelowTakingTaps) {
  enum class Then { SameFrame, NextFrame, Escape, Enter };
  struct Case {
    const char* name;
    bool ask;  // the yes/no question, else the one-button notice
    const char* button;
    Then then;
    bool overWindow = false;
  };
  const Case cases[] = {
      {"Ok twice in one frame", false, "Ok", Then::SameFrame},
      {"Ok twice in two frames", false, "Ok", Then::NextFrame},
      {"Ok, then Escape", false, "Ok", Then::Escape},
      {"Ok, then Enter", false, "Ok", Then::Enter},
      {"Yes twice in one frame", true, "Yes", Then::SameFrame},
      {"Yes twice in two frames", true, "Yes", Then::NextFrame},
      {"No twice in two frames", true, "No", Then::NextFrame},
      {"Yes, then Escape", true, "Yes", Then::Escape},
      {"No, then Enter", true, "No", Then::Enter},
      {"Ok twice in one frame over a window", false, "Ok", Then::SameFrame, true},
      {"Ok twice in two frames over a window", false, "Ok", Then::NextFrame, true},
  };
  Player player = Enter();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    int accepted = 0;
    if (c.overWindow) {
      player.Tap("Menu");
      player.Frames(12);
    }
    const auto below = player.Screens()->History().size();
    if (c.ask) {
      Ask(player, accepted);
    } else {
      player.Screens()->OpenPopup(PopupId::OkDialogPopUp,
                                  OkContent::Data{.content = "The farm is built.", .acceptEvent = [&] { ++accepted; }});
      player.Frames(12);
    }
    std::string why;
    const auto button = ScreenReader(player.Stage()).Find(c.button, why);
    ASSERT_TRUE(button) << why;
    engine::InputInjector press(player.Stage());
    press.Tap(button->point);
    switch (c.then) {
      case Then::SameFrame: press.Tap(button->point); break;
      case Then::NextFrame:
        player.Frame();
        press.Tap(button->point);
        break;
      case Then::Escape:
        player.Frame();
        press.PressKey(engine::keys::kEscape);
        break;
      case Then::Enter:
        player.Frame();
        press.PressKey(engine::keys::kReturn);
        break;
    }
    // A tap on a plot of the city opens its window a second later.
    player.Wait(std::chrono::seconds(2));
    EXPECT_EQ(accepted, std::string_view(c.button) == "No" ? 0 : 1);
    EXPECT_FALSE(player.Sees("The farm is built."));
    EXPECT_FALSE(player.Sees("Raze the farm?"));
    EXPECT_EQ(player.Screens()->History().size(), below) << "the second press opened, left or closed a screen";
    if (c.overWindow) {
      player.Tap("WindowClose");
      player.Frames(12);
      EXPECT_TRUE(player.Screens()->History().empty()) << "the tap on the window's close was lost";
      continue;
    }
    player.Tap("Menu");
    player.Frames(12);
    EXPECT_FALSE(player.Screens()->History().empty()) << "the tap on the HUD was lost";
    player.Press(engine::keys::kEscape);
    player.Frames(12);
    ASSERT_TRUE(player.Screens()->History().empty());
  }
}

ORBISK_JOURNEY_KINDS(DialogJourney);

}  // namespace
}  // namespace orbisk::journeys
