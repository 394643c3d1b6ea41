// The map of all kingdoms, played by a signed-in player in both layouts: the kingdoms drawn on it, a tap on one
// that will not take the player, the move to the one that does and the new life there after the restart; the
// kingdom list with its rows and the lords each kingdom counts; and a location link that asks before it jumps to the
// cell.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/input/input_injector.h"
#include "engine/input/pointer_event.h"
#include "engine/scene/stage.h"
#include "engine/text/text_layout.h"
#include "engine/ui/canvas.h"
#include "game/game.h"
#include "game/i_state_switcher.h"
#include "journeys/screen_pixels.h"
#include "journeys/support/journey.h"
#include "model/format/data_format_ex.h"
#include "protocol/messages.h"
#include "sandbox/account_store.h"
#include "sandbox/kingdom_map.h"
#include "sandbox/methods.h"
#include "sandbox/player.h"
#include "sandbox/sandbox_server.h"
#include "sandbox/sandbox_world.h"
#include "screens/chat/chat_widgets.h"
#include "screens/hud/resources_ui_panel.h"
#include "screens/kingdoms/kingdoms_list_tab.h"
#include "screens/kingdoms/kingdoms_map_view.h"
#include "state/alliances_manager.h"
#include "state/map/map_context.h"
#include "state/map/map_grid_manager.h"
#include "state/map/map_kingdom_manager.h"
#include "state/map/map_user_manager.h"
#include "state/player_state.h"
#include "ui/behaviours/canvas_containers.h"
#include "ui/navigation/kingdom_navigation.h"
#include "ui/ui_manager.h"
#include "ui/widgets/game/kingdom_location_widget.h"
#include "ui/widgets/kit_button.h"

namespace orbisk::journeys {
namespace {

constexpr int kSettle = 12;

class KingdomsJourney : public Journey {
 protected:
  // The newcomer's card that a move to another kingdom costs.
  void GiveMigrationCard() {
    InventoryItems changed;
    Server().Run([&](sandbox::SandboxWorld& world) {
      auto& items = world.FindPlayer(sandbox::AccountStore::FirstId)->State->Inventory->Items;
      auto card = MakeRef<InventoryItem>();
      card->Itemid = "CardNewbieMoveToDifferentKingdom";
      card->Count = 1;
      items.push_back(card);
      changed.Items.push_back(MakeRef<InventoryItem>(*card));
    });
    Server().Push<sandbox::push::InventoryChanged>(changed);
  }

  static engine::Handle<KingdomsMapView> MapView() {
    auto root = KingdomsMapRoot::Shown();
    return root ? root->View() : engine::Handle<KingdomsMapView>{};
  }

  Player OnTheKingdomsMap() {
    Player player = SignIn(GetParam());
    Game::Manager().SwitchState(GameState::KingdomsMap);
    player.Wait(3s);
    return player;
  }

  // Taps the kingdom's place on the map with a real pointer.
  static void TapKingdom(Player& player, int kingdomId) {
    auto view = MapView();
    ASSERT_TRUE(view);
    const auto at = view->ScreenPointOf(kingdomId);
    ASSERT_TRUE(at) << "kingdom " << kingdomId << " is in view";
    engine::InputInjector(player.Stage()).Tap(*at);
    player.Frames(kSettle);
  }

  // Frames until the game has started again in the kingdom.
  static bool ArrivesIn(Player& player, int kingdom) {
    const auto arrived = [kingdom] {
      return Game::HasState() && Game::State().Initialized() && Game::State().StartUserInfo() &&
             Game::State().StartUserInfo()->KingdomId == kingdom;
    };
    return player.WaitUntil(arrived);
  }

  static KingdomLocation City() { return *Game::State().MapManager().Context().User().Location(); }
};

TEST_P(KingdomsJourney, AKingdomThatIsFullSaysWhyAndTheOpenOneTakesTheCity) {
  Player player = OnTheKingdomsMap();
  GiveMigrationCard();
  player.Frames(2);
  auto view = MapView();
  ASSERT_TRUE(view) << "the map of kingdoms is drawn";
  EXPECT_EQ(view->KingdomCount(), 4u);
  EXPECT_TRUE(player.Sees("Kingdom 1")) << "each kingdom has its label";
  player.Picture("KingdomsMap");
  const auto before = City();

  TapKingdom(player, 3);
  EXPECT_TRUE(player.Sees("The kingdom is full."));
  EXPECT_TRUE(player.Sees("Kingdom 3 (closed to you)"));
  player.Picture("KingdomInfoPopupBlocked");
  player.Press(engine::keys::kEscape);
  player.Frames(kSettle);

  TapKingdom(player, 2);
  EXPECT_TRUE(player.Sees("Kingdom 2 (open to newcomers)"));
  player.Tap("move");
  player.Frames(kSettle);
  EXPECT_TRUE(player.Sees("Move your city to this kingdom with your newcomer's card?"));
  player.Picture("KingdomMoveConfirm");
  player.Tap("Move");
  ASSERT_TRUE(ArrivesIn(player, 2)) << "the move restarts the game in the new kingdom";
  player.Frames(kSettle);
  const auto& calls = player.Calls();
  EXPECT_EQ(std::ranges::count(calls, "MoveToDifferentKingdom"), 1);
  EXPECT_EQ(std::ranges::count(calls, "GetReasonsForBlockUserMigration"), 3) << "before each popup and the move";

  // The kingdom map is the new kingdom's, around the city's new place.
  player.ShowKingdom();
  EXPECT_EQ(Game::State().MapManager().Context().CurrentKingdomId().Id, 2);
  const auto after = City();
  Server().Run([&](sandbox::SandboxWorld& world) {
    EXPECT_EQ(world.Kingdom(2).CityOwnerAt(after.X, after.Y), sandbox::AccountStore::FirstId);
    EXPECT_FALSE(world.Kingdom(1).CityOwnerAt(before.X, before.Y)) << "the city has left the first kingdom";
  });
  ASSERT_TRUE(KingdomNavigation::OpenMapObject(after));
  player.Frames(kSettle);
  EXPECT_TRUE(player.Sees("This is your city."));
  EXPECT_TRUE(player.Sees("X: " + std::to_string(after.X) + ", Y: " + std::to_string(after.Y)));
  player.Picture("UserCityPopUpNewKingdom");
  player.Press(engine::keys::kEscape);
  player.Frames(kSettle);

  // On the map of kingdoms the new one is the player's.
  Game::Manager().SwitchState(GameState::KingdomsMap);
  player.Wait(3s);
  TapKingdom(player, 2);
  EXPECT_TRUE(player.Sees("You live in this kingdom."));
  player.Picture("KingdomInfoPopupOwn");
}

// The own kingdom's top alliance is open: joined from its card, the card no longer offers to join.
TEST_P(KingdomsJourney, TheTopAllianceJoinedFromItsCardOffersNoMoreJoining) {
  Player player = OnTheKingdomsMap();
  TapKingdom(player, 1);
  player.Frames(kSettle);
  EXPECT_TRUE(player.Sees("[OAK] Silver Oaks"));
  player.Tap("Join");
  player.Frames(kSettle);
  ASSERT_TRUE(Game::State().AlliancesManager().UserHasAlliance());
  EXPECT_TRUE(player.Sees("[OAK] Silver Oaks"));
  EXPECT_FALSE(player.Sees("Join")) << "the player is a member now";
  player.Picture("KingdomInfoPopupJoined");
}

TEST_P(KingdomsJourney, OnAServerThatGrantsCheatsTheTestMoveGoesPastTheBlocks) {
  Server().Run([](sandbox::SandboxWorld& world) { world.SetGrantsCheats(true); });
  Player player = OnTheKingdomsMap();
  TapKingdom(player, 3);
  EXPECT_TRUE(player.Sees("The kingdom is full."));
  player.Tap("Move (test)");
  ASSERT_TRUE(ArrivesIn(player, 3));
}

TEST_P(KingdomsJourney, TheKingdomListShowsEveryKingdomAndBackKeepsIt) {
  Player player = OnTheKingdomsMap();
  player.Tap("KingdomsList");
  player.Frames(kSettle);
  auto tab = player.Stage().FindObjectOfType<KingdomsListTab>();
  ASSERT_TRUE(tab);
  EXPECT_EQ(tab->Kingdoms().size(), 4u);
  EXPECT_TRUE(player.Sees("Silver Oaks")) << "the first kingdom's top alliance";
  EXPECT_TRUE(player.Sees("No alliance leads here yet"));
  player.Picture("KingdomsList");
  const auto lists = player.CallsOf("GetKingdomsList");

  const auto rows = player.Stage().FindObjectsOfType<GenericKingdomInfoWidget>();
  const auto second = std::ranges::find_if(rows, [](const auto& row) {
    return row->Object().ActiveInHierarchy() && row->KingdomInfo() && row->KingdomInfo()->KingdomId == 2;
  });
  ASSERT_NE(second, rows.end());
  (*second)->ShowKingdomInfo();
  player.Frames(kSettle);
  EXPECT_TRUE(player.Sees("You have no kingdom teleport."));
  player.Press(engine::keys::kEscape);
  player.Frames(kSettle);
  EXPECT_TRUE(player.Sees("Silver Oaks")) << "the list is back as it was";
  EXPECT_EQ(player.CallsOf("GetKingdomsList"), lists) << "a return asks for nothing";
}

// In a PC window narrower than 16:9 the HUD stacks the chat strip across the window above the bottom bar: the map
// frames the kingdoms in the room the HUD leaves, each kingdom's place and label above the strip and under the top
// bar, where the lower row of places lay under the strip.
TEST_P(KingdomsJourney, ANarrowPcWindowFramesTheKingdomsAboveTheChatStrip) {
  if (GetParam() != BuildKind::Pc) GTEST_SKIP() << "the strip across the window is the PC's";
  Player player = SignIn(GetParam());
  player.Reshape(1100, 800);
  Game::Manager().SwitchState(GameState::KingdomsMap);
  player.Wait(3s);
  const auto view = MapView();
  ASSERT_TRUE(view);
  ASSERT_EQ(view->KingdomCount(), 4u);
  const auto chat = player.Stage().FindObjectOfType<PCChatWidget>();
  const auto top = player.Stage().FindObjectOfType<ResourcesUIPanel>();
  ASSERT_TRUE(chat && top);
  const float floor = ScreenPixels(chat->Object()).Top(), ceiling = ScreenPixels(top->Object()).y;
  for (int kingdom = 1; kingdom <= 4; ++kingdom) {
    SCOPED_TRACE("kingdom " + std::to_string(kingdom));
    const auto place = view->ScreenPointOf(kingdom);
    ASSERT_TRUE(place);
    EXPECT_GT(place->y, floor) << "the place lies under the chat strip";
    EXPECT_LT(place->y, ceiling) << "the place lies under the top bar";
  }
  int labels = 0;
  for (const auto& label : player.Stage().FindObjectsOfType<KingdomTooltip>()) {
    if (!label->Object().ActiveInHierarchy()) continue;
    ++labels;
    const Rect at = ScreenPixels(label->Object());
    EXPECT_GE(at.y, floor) << "a kingdom's label lies under the chat strip";
    EXPECT_LE(at.Top(), ceiling) << "a kingdom's label lies under the top bar";
  }
  EXPECT_EQ(labels, 4);
  player.Picture("KingdomsMapNarrowPc");
}

// The player's own kingdom counts the lords whose cities its map shows, in the list and in the kingdom's popup: at
// least the lords standing around the player's city.
TEST_P(KingdomsJourney, TheOwnKingdomCountsTheLordsItsMapShows) {
  Player player = SignIn(GetParam());
  player.ShowKingdom();
  auto& grid = Game::State().MapManager().Context().CurrentKingdom().Grid();
  const auto& area = grid.SubscribeArea();
  ASSERT_TRUE(area);
  const auto around = grid.GetArea(MapArea{area->X, area->Y, area->Width, area->Height});
  const auto seen = std::ranges::count_if(around, [](const Ref<MapCell>& cell) {
    return cell->ObjectType() == static_cast<std::int32_t>(KingdomCellObjectType::UserCity);
  });
  EXPECT_GE(seen, 3) << "the lords around the player's city";
  // The kingdoms the world keeps: the list counts the others' lords without making them.
  const auto kept = [&] {
    std::size_t kingdoms = 0;
    Server().Run([&](sandbox::SandboxWorld& world) {
      world.ForEachTable([&](const std::string& name, const auto&) { kingdoms += name.starts_with("kingdom."); });
    });
    return kingdoms;
  };
  const auto keptBefore = kept();

  Game::Manager().SwitchState(GameState::KingdomsMap);
  player.Wait(3s);
  player.Tap("KingdomsList");
  player.Frames(kSettle);
  const auto rows = player.Stage().FindObjectsOfType<GenericKingdomInfoWidget>();
  const auto own = std::ranges::find_if(rows, [](const auto& row) {
    return row->Object().ActiveInHierarchy() && row->KingdomInfo() && row->KingdomInfo()->KingdomId == 1;
  });
  ASSERT_NE(own, rows.end());
  const std::int64_t population = (*own)->KingdomInfo()->Stats->KingdomPopulation;
  EXPECT_GE(population, seen);
  const std::string shown = DataFormatEx::ToCommaString(population);
  EXPECT_EQ((*own)->KingdomPopulation(), shown);
  EXPECT_EQ(kept(), keptBefore) << "a list request writes nothing";
  // The top's average is that of the kingdom's leading lords, whom its rankings count from 20,000 influence on.
  EXPECT_GE((*own)->KingdomInfo()->Stats->AverageTopInfluence, 20'000);
  player.Picture("KingdomsListPopulation");
  (*own)->ShowKingdomInfo();
  player.Frames(kSettle);
  EXPECT_TRUE(player.Sees("Population"));
  EXPECT_TRUE(player.Sees(shown)) << "the popup counts as the list does";
  player.Picture("KingdomInfoPopulation");
}

TEST_P(KingdomsJourney, APopupWithoutItsKingdomOrCellShowsNothing) {
  Player player = SignIn(GetParam());
  player.Screens()->OpenPopup(PopupId::KingdomInfoPopup, std::any{});
  player.Frames(kSettle);
  EXPECT_EQ(player.Screens()->GetCurrentController(), nullptr);
  // The question without a cell is left out, as the dialogs leave out data that is not theirs.
  player.Screens()->OpenPopup(PopupId::GoToCoordinatesConfirmPopup, std::any{});
  player.Frames(kSettle);
  EXPECT_FALSE(player.Sees("Go to")) << "no question shows (the chat's preview may show a line with coordinates)";
}

TEST_P(KingdomsJourney, ALocationLinkAsksBeforeItJumpsToTheCell) {
  Player player = SignIn(GetParam());
  player.ShowKingdom();
  const auto city = City();
  ASSERT_TRUE(KingdomNavigation::OpenMapObject(city));
  player.Frames(kSettle);
  // A tap on the link's characters, beside them nothing.
  auto links = player.Stage().FindObjectsOfType<KingdomLocationWidget>();
  const auto link = std::ranges::find_if(links, [](const auto& widget) { return widget->IsActiveAndEnabled(); });
  ASSERT_NE(link, links.end());
  auto canvas = (*link)->GetComponentInParent<engine::ui::Canvas>(engine::Inactive::Include);
  const auto layout = (*link)->CurrentLayout();
  ASSERT_TRUE(canvas && layout && !layout->Glyphs().empty());
  EXPECT_TRUE((*link)->Underline() && (*link)->Underline()->ActiveSelf()) << "the link is underlined";
  const Vector2 origin = (*link)->CanvasRect().Min();
  engine::InputInjector(player.Stage()).Tap(*canvas, origin + layout->Glyphs().back().box.Max() + Vector2{40, 0});
  player.Frames(kSettle);
  EXPECT_FALSE(player.Sees("on the map?")) << "a tap beside the text";
  engine::InputInjector(player.Stage()).Tap(*canvas, origin + layout->Glyphs().front().box.Center());
  player.Frames(kSettle);
  EXPECT_TRUE(player.Sees("Go to this place on the map?"));
  EXPECT_TRUE(player.Sees("X:" + std::to_string(city.X) + ", Y:" + std::to_string(city.Y)));
  player.Picture("GoToCoordinatesConfirmPopup");
  player.Tap("Go");
  player.Frames(kSettle);
  EXPECT_FALSE(player.Sees("This is your city.")) << "every screen closed";
  EXPECT_EQ(Game::Manager().CurrentState(), GameState::Kingdom);
}

// On the kingdoms' map the PC's HUD has the kingdoms' list's column beside its side buttons: a wide window whose
// room beside it cannot hold both stands over both whole, where it counted only the side buttons and cut the list's
// button under its edge.
TEST_P(KingdomsJourney, AWideWindowCoversTheKingdomsListsColumnWholeOrNotAtAll) {
  if (GetParam() != BuildKind::Pc) GTEST_SKIP() << "a phone's window takes the screen";
  Player player = OnTheKingdomsMap();
  for (const auto& [width, height] : {std::pair{1024, 640}, std::pair{1280, 720}, std::pair{1440, 900}}) {
    const std::string shape = std::to_string(width) + " x " + std::to_string(height);
    player.Reshape(width, height);
    player.Tap("Mail");
    player.Frames(kSettle);
    Rect column;
    for (const auto& container : player.Stage().FindObjectsOfType<PCCanvasContainer>())
      if (container->_isWindowContainer && container->Object().ActiveInHierarchy())
        column = ScreenPixels(container->Object());
    ASSERT_FALSE(column.Empty()) << shape;
    const auto buttons = player.Stage().FindObjectsOfType<KitButton>();
    const auto button = std::ranges::find_if(buttons, [](const auto& each) {
      return each->Object().Name() == "KingdomsList" && each->Object().ActiveInHierarchy();
    });
    ASSERT_TRUE(button != buttons.end()) << shape;
    const Rect face = ScreenPixels((*button)->Object());
    const Rect overlap = face.Intersect(column);
    EXPECT_TRUE(overlap.Empty() || overlap.width >= face.width - 0.5f)
        << shape << ": the list's button lies in part under the window, " << overlap.width << " of its " << face.width
        << " pixels";
    player.Press(engine::keys::kEscape);
    player.Frames(kSettle);
  }
}

ORBISK_JOURNEY_KINDS(KingdomsJourney);

}  // namespace
}  // namespace orbisk::journeys
