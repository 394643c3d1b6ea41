// Every screen of the catalogue, opened by its id over a new account's city and left alone: each built tab of each
// window, each top window and each popup, without a record. Once it has settled, the loop sleeps under it: it steps
// at most a countdown's frames, and a frame stepped that changes nothing on the screen neither lays out nor shapes
// text, and no picture changes while the loop sleeps. What does not show without its record is listed with why, and
// so are the screens that cannot be opened so (WhyItCannotOpen), those that move while they show and those whose rest
// was found wanting and is not mended yet; any other screen that logs an error as it opens, or does not rest, fails
// the journey. No text on a screen is drawn smaller than the look's small size, but what is listed with why, the
// buttons of each row stand alike in width and the cells of each grid stand in its middle; the city's building
// windows, which show their figures only for a building, are looked at on the buildings of the starter city. The
// screens are played in six parts, each in a client of its own.
#include <cstdio>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "game/game.h"
#include "game/settings_manager.h"
#include "journeys/support/button_rows.h"
#include "journeys/support/catalogue_screens.h"
#include "journeys/support/city_sight.h"
#include "journeys/support/grid_balance.h"
#include "journeys/support/journey.h"
#include "journeys/support/picture_shape.h"
#include "journeys/support/resting_loop.h"
#include "journeys/support/screen_reader.h"
#include "ui/ui_manager.h"

namespace orbisk::journeys {
namespace {

constexpr int kParts = 6;
// The starter city's first free plate outside the walls.
constexpr int kFreePlate = 31;
constexpr int kSettleFrames = 30;
constexpr double kRest = 3;
// A countdown or two step their seconds and the frames after them; the first frame of a rest is stepped whatever
// changed. A screen that animates steps every frame.
constexpr double kStepsPerSecond = 4;

// The screens that move while they show, as they are meant to, and so never rest; the journey still checks that
// nothing they change is late and that the loop sleeps once they are closed (the next screen rests).
const std::map<std::string, std::string_view, std::less<>>& MovingWhileShown() {
  static const std::map<std::string, std::string_view, std::less<>> screens{
      {"WindowId.CampaignActClaim", "the act's banner breathes in and out while the prize is shown"},
  };
  return screens;
}

// The screens whose rest this journey found wanting and that are not mended yet, with what was seen, on both layouts
// or on the one named: their rest is reported, not failed. The list shrinks as they are mended.
const std::map<std::string, std::string_view, std::less<>>& LeftAsFound() {
  static const std::map<std::string, std::string_view, std::less<>> screens{
      // Frames asked for.
      {"WindowId.LevelUp",
       "the HUD's quest flag unfolds under it 3 s after the screen before closed, as over the city with no window"},
      // Text laid out out of sight.
      {"pc: WindowId.Events/TabId.EventsTab",
       "the upcoming ladder's countdown in seconds lies out of sight below the list's foot, where a text is laid out "
       "all the same, to be ready when it is scrolled in: three shapes a second, none drawn"},
  };
  return screens;
}

// The screens whose picture changes while the loop would sleep, on the layout named, not mended yet: the change is
// reported, not failed.
const std::map<std::string, std::string_view, std::less<>>& LateAsFound() {
  static const std::map<std::string, std::string_view, std::less<>> screens;
  return screens;
}

// The look's small text: no text on any screen is drawn smaller, after shrinking to fit and the scales above it.
constexpr float kSmallText = 30;

// The screens (by name, or by the tab's id after the window's) and the texts (by their place) that this journey
// found drawn smaller than the small size and that are not mended yet, with why: they are reported, not failed. The
// list shrinks as they are mended.
const std::map<std::string, std::string_view, std::less<>>& SmallAsFound() {
  static const std::map<std::string, std::string_view, std::less<>> screens;
  return screens;
}

// The texts a screen draws below the small size where no screen before it drew one, one line each: the screen, how
// large, where and the words (the first of a list's rows, which share a place).
struct SmallTexts {
  std::map<std::string, std::string, std::less<>> seen;
  std::string lines, asFound;

  void Add(Player& player, const std::string& screen) {
    const std::string_view tab = std::string_view(screen).substr(screen.find('/') + 1);
    const bool listed = SmallAsFound().contains(screen) || SmallAsFound().contains(tab);
    for (const SizedText& text : ScreenReader(player.Stage()).TextsSmallerThan(kSmallText)) {
      if (!seen.emplace(text.path, screen).second) continue;
      char size[16];
      std::snprintf(size, sizeof size, "%.1f", text.size);
      (listed || SmallAsFound().contains(text.path) ? asFound : lines) +=
          "\n  " + screen + ": " + size + " " + text.path + " \"" + text.text + "\"";
    }
  }
};

// The rows whose buttons differ in width where no screen before showed that row, one line each: the screen, the
// row's place and its buttons' words and widths.
struct UnlikeRows {
  std::map<std::string, std::string, std::less<>> seen;
  std::string lines;

  void Add(Player& player, const std::string& screen) {
    for (const UnlikeButtons& row : RowsOfUnlikeButtons(player.Stage()))
      if (seen.emplace(row.path, screen).second) lines += "\n  " + screen + ": " + row.path + ": " + row.buttons;
  }
};

// The grids whose cells stand off the middle where no screen before showed that grid, one line each: the screen, the
// grid's place and the room on either side of its cells.
struct GridsAside {
  std::map<std::string, std::string, std::less<>> seen;
  std::string lines;

  void Add(Player& player, const std::string& screen) {
    for (const GridOffCentre& grid : GridsOffCentre(player.Stage()))
      if (seen.emplace(grid.path, screen).second) lines += "\n  " + screen + ": " + grid.path + ": " + grid.room;
  }
};

// The pictures drawn out of their shape where no screen before showed that picture, one line each: the screen, the
// picture's place and the size it asks beside the one it is drawn at.
struct SquashedPictures {
  std::map<std::string, std::string, std::less<>> seen;
  std::string lines;

  void Add(Player& player, const std::string& screen) {
    for (const PictureOutOfShape& picture : PicturesOutOfShape(player.Stage()))
      if (seen.emplace(picture.path, screen).second)
        lines += "\n  " + screen + ": " + picture.path + ": " + picture.size;
  }
};

// After the opening's own frames, rests a second at a time until a second passes in which the loop would sleep, at
// most five: a screen's opening animation may start after a delay.
void Settle(Player& player) {
  for (int second = 0; second < 5; ++second)
    if (Rest(player, 1).CountByWhy().count(RestReport::Why::NextFrameAsked) == 0) return;
}

class EveryScreenJourney : public Journey {
 protected:
  void OpenAndRestEach(int part) {
    Player player = Enter();
    Game::Settings().IsAnimationsOn = false;
    Game::Settings().IsEffectsOn = false;
    Game::Settings().SaveSettings();
    player.Wait(3s);
    Rest(player, 1);
    const auto all = CatalogueScreens(player.Screens()->Catalogue());
    const std::size_t begin = all.size() * part / kParts, end = all.size() * (part + 1) / kParts;
    std::size_t expectedErrors = 0;
    std::string unopened, unrested, left, late, changing;
    SmallTexts small;
    UnlikeRows unlike;
    GridsAside aside;
    SquashedPictures squashed;
    small.Add(player, "the city");
    unlike.Add(player, "the city");
    aside.Add(player, "the city");
    squashed.Add(player, "the city");
    for (std::size_t s = begin; s < end; ++s) {
      const CatalogueScreen& screen = all[s];
      SCOPED_TRACE(screen.name);
      if (const std::string_view listed = WhyItCannotOpen(screen, GetParam()); !listed.empty()) {
        unopened += "\n  " + screen.name + ": " + std::string(listed);
        continue;
      }
      const std::size_t errors = log.Errors().size();
      const std::string why = OpenById(player, screen, kSettleFrames).why;
      const auto logged = log.Errors();
      const bool opened = why.empty() && logged.size() == errors;
      expectedErrors += logged.size() - errors;
      if (!why.empty() && logged.size() == errors) {
        // Without its record the screen shows nothing, as it should: it opens only from a row or a place.
        unopened += "\n  " + screen.name + ": " + why;
      } else if (!opened) {
        ADD_FAILURE() << "logged " << logged[errors];
      } else {
        Settle(player);
        const RestReport report = Rest(player, kRest);
        small.Add(player, screen.name);
        unlike.Add(player, screen.name);
        aside.Add(player, screen.name);
        squashed.Add(player, screen.name);
        const std::string onLayout = (GetParam() == BuildKind::Pc ? "pc: " : "phone: ") + screen.name;
        auto found = LeftAsFound().find(screen.name);
        if (found == LeftAsFound().end()) found = LeftAsFound().find(onLayout);
        if (found != LeftAsFound().end()) {
          left += "\n  " + screen.name + ": " + std::string(found->second) + "; " + report.Describe();
          BackToTheCity(Server(), player);
          continue;
        }
        if (const auto listed = LateAsFound().find(onLayout); listed != LateAsFound().end()) {
          if (!report.misses.empty())
            late += "\n  " + screen.name + ": " + std::string(listed->second) + "; " + report.Describe();
        } else {
          EXPECT_TRUE(report.misses.empty()) << "a picture changed while the loop slept: " << report.Describe();
        }
        EXPECT_EQ(report.laidOutUnseen, 0) << report.Describe();
        EXPECT_EQ(report.shapedUnseen, 0) << report.Describe();
        const auto moving = MovingWhileShown().find(screen.name);
        if (moving == MovingWhileShown().end()) {
          EXPECT_LE(report.StepsPerSecond(), kStepsPerSecond) << report.Describe();
        } else {
          EXPECT_GT(report.StepsPerSecond(), kStepsPerSecond) << "it rests: take it off the list";
          unrested += "\n  " + screen.name + ": " + std::string(moving->second);
        }
        if (report.drawn > 0) changing += "\n  " + screen.name + ": " + report.Describe();
      }
      BackToTheCity(Server(), player);
    }
    log.ExpectErrors(expectedErrors);
    EXPECT_TRUE(small.lines.empty()) << "texts drawn smaller than the small size:" << small.lines;
    EXPECT_TRUE(unlike.lines.empty()) << "rows whose buttons differ in width:" << unlike.lines;
    EXPECT_TRUE(aside.lines.empty()) << "grids whose cells stand off the middle:" << aside.lines;
    EXPECT_TRUE(squashed.lines.empty()) << "pictures drawn out of their shape:" << squashed.lines;
    const auto none = [](const std::string& list) { return list.empty() ? " none" : list.c_str(); };
    std::fprintf(
        stderr,
        "%zu screens of %zu; not opened by their id:%s\nnot rested:%s\nleft as found:%s\na picture late, as found:%s\n"
        "changing at rest:%s\ntexts smaller than the small size, as found:%s\n",
        end - begin, all.size(), none(unopened), none(unrested), none(left), none(late), none(changing),
        none(small.asFound));
  }
};

// What a tap on each building of the starter city shows, with the figures of its next level and what that needs,
// and a farm chosen for the free plate: no text smaller than the small size, and a grid's cells in its middle.
TEST_P(EveryScreenJourney, TheCitysBuildingWindowsDrawNoTextSmallerThanTheSmallSize) {
  Player player = Enter();
  SmallTexts small;
  UnlikeRows unlike;
  GridsAside aside;
  // The citadel, the walls, the storehouse, the barracks, the hospital, the hero's house and the academy inside the
  // walls; a farm, a sawmill and the quarry outside them.
  for (const int place : {0, 1, 2, 3, 4, 5, 6, 26, 28, 30}) {
    TapPlace(player, place);
    player.Wait(2s);
    small.Add(player, "the building on place " + std::to_string(place));
    unlike.Add(player, "the building on place " + std::to_string(place));
    aside.Add(player, "the building on place " + std::to_string(place));
    BackToTheCity(Server(), player);
  }
  TapPlace(player, kFreePlate);
  player.Wait(2s);
  player.Tap("Farm");
  player.Frames(12);
  ASSERT_TRUE(player.Sees("Needed to build"));
  small.Add(player, "a farm to build");
  unlike.Add(player, "a farm to build");
  aside.Add(player, "a farm to build");
  EXPECT_TRUE(small.lines.empty()) << "texts drawn smaller than the small size:" << small.lines;
  EXPECT_TRUE(unlike.lines.empty()) << "rows whose buttons differ in width:" << unlike.lines;
  EXPECT_TRUE(aside.lines.empty()) << "grids whose cells stand off the middle:" << aside.lines;
}

TEST_P(EveryScreenJourney, TheFirstSixthOfTheScreensSleepsOnceOpen) { OpenAndRestEach(0); }
TEST_P(EveryScreenJourney, TheSecondSixthOfTheScreensSleepsOnceOpen) { OpenAndRestEach(1); }
TEST_P(EveryScreenJourney, TheThirdSixthOfTheScreensSleepsOnceOpen) { OpenAndRestEach(2); }
TEST_P(EveryScreenJourney, TheFourthSixthOfTheScreensSleepsOnceOpen) { OpenAndRestEach(3); }
TEST_P(EveryScreenJourney, TheFifthSixthOfTheScreensSleepsOnceOpen) { OpenAndRestEach(4); }
TEST_P(EveryScreenJourney, TheLastSixthOfTheScreensSleepsOnceOpen) { OpenAndRestEach(5); }

ORBISK_JOURNEY_KINDS(EveryScreenJourney);

}  // namespace
}  // namespace orbisk::journeys
