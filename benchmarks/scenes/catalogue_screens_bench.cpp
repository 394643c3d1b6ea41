// Every screen of the catalogue opened by its id over a new account's city, as the journey that rests on each opens
// it: each built tab of each window, each top window and each popup, without a record; the screens that cannot open
// so are left out, and those that show nothing without their record are opened all the same. Our work in the worst
// frame of each opening, the first time and once again, drawn as the program's loop draws (a frame that shows what the
// window shows is skipped); the worst few beside the limits.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "app/client_loop.h"
#include "assets/resources/picture_grace.h"
#include "game/game.h"
#include "game/settings_manager.h"
#include "journeys/support/catalogue_screens.h"
#include "journeys/support/journey.h"
#include "scenes/scene_figures.h"
#include "state/player_state.h"
#include "ui/ui_manager.h"

namespace orbisk::bench {
namespace {

using journeys::CatalogueScreen;
using journeys::Player;

constexpr int kWorstShown = 5;

// ORBISK_BENCH_SCREENS opens only the screens whose name holds that text, for a figure or a profile of one screen.
bool Wanted(const CatalogueScreen& screen) {
  const char* wanted = std::getenv("ORBISK_BENCH_SCREENS");
  return !wanted || screen.name.find(wanted) != std::string::npos;
}

// ORBISK_BENCH_AGAIN_LATE opens the screens again as the whole catalogue's run does for most of them: past the grace
// of the pictures their first opening let go, so that what a screen takes anew at each opening shows in one screen's
// figure.
bool AgainLate() { return std::getenv("ORBISK_BENCH_AGAIN_LATE") != nullptr; }

class EveryScreen : public journeys::Journey {
 protected:
  void OpenEach(BuildKind kind, const std::string& layout) {
    Player player = SignIn(kind);
    player.WaitUntil([] { return Game::State().Schedule().AllInitialized(); });
    Game::Settings().IsAnimationsOn = false;
    Game::Settings().SaveSettings();
    player.Loop().drawing = true;
    player.Loop().SetSkipUnchanged(true);
    player.Frames(30);
    std::vector<CatalogueScreen> screens;
    for (const auto& screen : journeys::CatalogueScreens(player.Screens()->Catalogue()))
      if (Wanted(screen) && journeys::WhyItCannotOpen(screen, kind).empty()) screens.push_back(screen);
    const int settle = Quick() ? 15 : 45;
    std::vector<std::pair<double, std::string>> first, again;
    int shown = 0;
    for (int round = 0; round < 2; ++round) {
      if (round == 1 && AgainLate()) {
        assets::PictureGrace::Shared().SetClock(
            [] { return assets::PictureGrace::Clock::now() + std::chrono::hours(1); });
      }
      for (const auto& screen : screens) {
        const journeys::Opening opening = journeys::OpenById(player, screen, settle);
        // What shows nothing without its record (the journey lists it) still costs its opening.
        if (round == 0 && opening.why.empty()) ++shown;
        (round == 0 ? first : again).emplace_back(opening.worstSeconds * 1000, screen.name);
        journeys::BackToTheCity(Server(), player);
      }
    }
    assets::PictureGrace::Shared().SetClock(&assets::PictureGrace::Clock::now);
    auto& figures = SceneFigures();
    for (auto* openings : {&first, &again}) {
      std::ranges::sort(*openings, std::greater<>());
      const bool once = openings == &first;
      figures.AtMost(layout + (once ? "our work in the worst frame while any screen of the catalogue opens, first time"
                                    : "the same, opened again"),
                     openings->empty() ? 0 : openings->front().first, once ? kFrameMs : kFrameMs / 4, "ms");
      for (int i = 0; i < kWorstShown && i < static_cast<int>(openings->size()); ++i)
        figures.Note((*openings)[i].second, (*openings)[i].first, "ms");
    }
    figures.Note(layout + "screens opened by their id, and of them shown", static_cast<double>(screens.size()), "");
    figures.Note("", shown, "");
    player.Loop().SetSkipUnchanged(false);
  }
};

TEST_F(EveryScreen, OpensWithinAFrameOnAPc) { OpenEach(BuildKind::Pc, ""); }
TEST_F(EveryScreen, OpensWithinAFrameOnAPhone) { OpenEach(BuildKind::Phone, "phone: "); }

}  // namespace
}  // namespace orbisk::bench
