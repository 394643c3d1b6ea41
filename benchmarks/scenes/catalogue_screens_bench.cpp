// Every screen of the catalogue opened by its id over a new account's city, as the journey that rests on each opens
// it: each built tab of each window, each top window and each popup, without a record; the screens that cannot open
// so are left out, and those that show nothing without their record are opened all the same. Our work in the worst
// frame of each opening, the first time and once again, drawn as the program's loop draws (a frame that shows what the
// window shows is skipped); the worst few beside the limits. Then the screens that the run leaves out, each opened by
// its id with the record it needs, in a city given a forge and a workshop, the player the chief of the sandbox's
// alliance, which holds a hall.
#include <gtest/gtest.h>

#include <algorithm>
#include <any>
#include <chrono>
#include <cstdlib>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/client_loop.h"
#include "assets/resources/picture_grace.h"
#include "game/game.h"
#include "game/settings_manager.h"
#include "gamedata/game_data_storage.h"
#include "journeys/support/catalogue_screens.h"
#include "journeys/support/journey.h"
#include "net/action_service_client.h"
#include "protocol/enum_info.h"
#include "sandbox/forge_and_workshop.h"
#include "scenes/kingdom_alliance.h"
#include "scenes/scene_figures.h"
#include "state/alliances_manager.h"
#include "state/client_alliance_hall_manager.h"
#include "state/client_city_manager.h"
#include "state/events_calendar_manager.h"
#include "state/player_state.h"
#include "ui/generic_window.h"
#include "ui/navigation/city_navigation.h"
#include "ui/navigation/shop_navigation.h"
#include "ui/tab.h"
#include "ui/ui_manager.h"
#include "ui/widgets/game/widget_services.h"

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

// What a screen that the catalogue's run leaves out opens with, and what the player does before (none for a screen
// opened straight away).
struct Record {
  std::any data;
  std::function<void(Player&)> before = {};
};

// The building whose information a window's first tab shows: one that the city holds where there is one.
std::optional<BuildingType> BuildingOf(WindowId window) {
  if (window == WindowId::Barracks) return BuildingType::Barracks;
  if (window == WindowId::HeroHouse) return BuildingType::HeroHouse;
  for (const bool held : {true, false}) {
    for (const auto& [type, name] : EnumValues<BuildingType>()) {
      if (type == BuildingType::EmptyBuilding || Game::State().City().GetCellId(type).has_value() != held) continue;
      for (const bool tutorial : {false, true})
        if (BuildingWindowOf(type, tutorial) == window) return type;
    }
  }
  return std::nullopt;
}

// What the player's game gives the screens left out: a ladder of the calendar, as its card's details ask the server,
// the hero's first talent and the hall that the player's alliance holds.
struct Records {
  Ref<MyLadderLeagueInfo> ladder;
  std::string talent;
  Ref<AllianceHallEssentialInfo> hall;

  explicit Records(Player& player) {
    const auto ladders = Game::State().EventsCalendar().GetLadders(LadderTimeKind::ActiveLadder);
    EXPECT_TRUE(ladders && !ladders->empty()) << "no ladder runs";
    if (ladders && !ladders->empty()) {
      WidgetServices::Rpc()
          ->GetMyLadderLeague(ladders->front()->LadderId)
          ->Then(Game::Lifetime(), [this](const Ref<MyLadderLeagueInfo>& reply) { ladder = reply; });
      player.WaitUntil([this] { return ladder != nullptr; });
    }
    const auto talents = Game::Data().GetTalentDescriptorsByCategory(HeroTalentVisualGroup::Main);
    EXPECT_FALSE(talents.empty());
    if (!talents.empty()) talent = talents.front()->TalentId.Value();
    auto& halls = Game::State().AllianceHallManager();
    halls.GetAllianceHalls();
    player.WaitUntil([&] { return !halls.AllianceHalls().empty(); });
    for (const auto& held : halls.AllianceHalls())
      if (held && held->Info && Game::State().AlliancesManager().IsMyAlliance(held->Info->CapturedBy)) hall = held;
    EXPECT_TRUE(hall) << "the player's alliance holds no hall";
  }

  // None for a screen that still cannot open by its id.
  std::optional<Record> For(const CatalogueScreen& screen) const {
    const std::string& name = screen.name;
    const auto is = [&name](std::string_view tab) { return name.ends_with(tab); };
    if (name.find("GeneralInfo") != std::string::npos) {
      const auto type = BuildingOf(screen.window);
      if (!type) return std::nullopt;
      return Record{CityNavigation::BuildingData(*type)};
    }
    if (is("/TabId.EventsInfoTab")) return Record{ladder};
    if (is("/TabId.HeroSkillUpgradeTab")) return Record{talent};
    if (is("/TabId.PurchaseShopItemsTab")) return Record{ShopKind::Xp};
    if (is("/TabId.Alliance_ManagementTab") || is("/TabId.AllianceStore")) return Record{};
    if (is("/TabId.AllianceHallResourcesTab") || is("/TabId.AllianceHallReinforcementTab")) return Record{hall};
    if (is("/TabId.Forge_SetsTab")) {
      // The sets tab shows beside the recipes' sets: the forge opens on its recipes, which show their sets.
      const auto forge = CityNavigation::BuildingData(BuildingType::Forge);
      return Record{forge, [forge](Player& player) {
                      UIManager* screens = player.Screens();
                      ASSERT_TRUE(screens);
                      const auto window = screens->GetGenericWindow(WindowId::Forge);
                      const auto recipes = screens->GetTab(WindowId::Forge, 2);
                      ASSERT_TRUE(window && recipes);
                      window->Open(*recipes, forge);
                      player.Frames(30);
                      player.Tap("CategorySets");
                      player.Frames(20);
                    }};
    }
    return std::nullopt;
  }
};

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

  // Each screen that the catalogue's run leaves out, opened by its id with its record, the first time and once again.
  void OpenThoseLeftOut(BuildKind kind, const std::string& layout) {
    Player player = SignIn(kind);
    player.WaitUntil([] { return Game::State().Schedule().AllInitialized(); });
    StandAsChiefOfTheKingdomsAlliance(Server(), player);
    journeys::OnServer(Server(), player,
                       [](sandbox::SandboxWorld& world, sandbox::Player& owner, sandbox::Outbox& pushes) {
                         sandbox::GiveForgeAndWorkshop(owner, world.GameData().Bundle(), world.Now(), pushes);
                       });
    Game::Settings().IsAnimationsOn = false;
    Game::Settings().SaveSettings();
    player.Loop().drawing = true;
    player.Loop().SetSkipUnchanged(true);
    player.Frames(30);
    const Records records(player);
    std::vector<std::pair<CatalogueScreen, Record>> screens;
    for (const auto& screen : journeys::CatalogueScreens(player.Screens()->Catalogue())) {
      if (!Wanted(screen) || journeys::WhyItCannotOpen(screen, kind).empty()) continue;
      auto record = records.For(screen);
      EXPECT_TRUE(record) << screen.name << " has no record to open with";
      if (record) screens.emplace_back(screen, std::move(*record));
    }
    const int settle = Quick() ? 15 : 45;
    std::vector<std::pair<double, std::string>> first, again;
    for (int round = 0; round < 2; ++round) {
      for (const auto& [screen, record] : screens) {
        if (record.before) record.before(player);
        const journeys::Opening opening = journeys::OpenById(player, screen, settle, record.data);
        EXPECT_EQ(opening.why, "") << screen.name;
        (round == 0 ? first : again).emplace_back(opening.worstSeconds * 1000, screen.name);
        journeys::BackToTheCity(Server(), player);
      }
    }
    auto& figures = SceneFigures();
    for (auto* openings : {&first, &again}) {
      std::ranges::sort(*openings, std::greater<>());
      const bool once = openings == &first;
      figures.AtMost(layout + (once ? "our work in the worst frame while a screen left out of the catalogue's run "
                                      "opens with its record, first time"
                                    : "the same, opened again"),
                     openings->empty() ? 0 : openings->front().first, once ? kFrameMs : kFrameMs / 4, "ms");
      for (int i = 0; i < kWorstShown && i < static_cast<int>(openings->size()); ++i)
        figures.Note((*openings)[i].second, (*openings)[i].first, "ms");
    }
    figures.Note(layout + "screens left out of the run, opened with their records", static_cast<double>(screens.size()),
                 "");
    player.Loop().SetSkipUnchanged(false);
  }
};

TEST_F(EveryScreen, OpensWithinAFrameOnAPc) { OpenEach(BuildKind::Pc, ""); }
TEST_F(EveryScreen, OpensWithinAFrameOnAPhone) { OpenEach(BuildKind::Phone, "phone: "); }
TEST_F(EveryScreen, LeftOutOfTheRunOpensWithItsRecordWithinAFrameOnAPc) { OpenThoseLeftOut(BuildKind::Pc, ""); }
TEST_F(EveryScreen, LeftOutOfTheRunOpensWithItsRecordWithinAFrameOnAPhone) {
  OpenThoseLeftOut(BuildKind::Phone, "phone: ");
}

}  // namespace
}  // namespace orbisk::bench
