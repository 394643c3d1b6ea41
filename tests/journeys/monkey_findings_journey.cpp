// What the monkey's long runs found, each played on its own at the moment that it needs.
#include <algorithm>
#include <chrono>
#include <string>

#include "engine/input/input_injector.h"
#include "engine/input/pointer_event.h"
#include "engine/scene/stage.h"
#include "engine/ui/canvas.h"
#include "game/game.h"
#include "game/i_game_life.h"
#include "game/i_state_switcher.h"
#include "gamedata/game_data_storage.h"
#include "journeys/support/journey.h"
#include "journeys/support/shown_screen.h"
#include "model/items/item_id_ex.h"
#include "model/items/store_items.h"
#include "screens/city/city_windows.h"
#include "screens/hero/hero_doll_tab.h"
#include "screens/hero/hero_store_inventory_tab.h"
#include "screens/kingdom/monster_screens.h"
#include "screens/research/research_tree_tab.h"
#include "state/map/map_context.h"
#include "state/map/map_manager.h"
#include "state/map/map_user_manager.h"
#include "state/player_state.h"
#include "state/schedule_initialize_manager.h"
#include "ui/lists/infinite_scroll.h"
#include "ui/navigation/kingdom_navigation.h"
#include "ui/navigation/shop_navigation.h"
#include "ui/ok_content.h"
#include "ui/tab.h"
#include "ui/ui_manager.h"

namespace orbisk::journeys {
namespace {

using namespace std::chrono_literals;

class MonkeyFindings : public Journey {};

// The sign-in is done and the login preloads the city's scenes when the sandbox hangs up: the login still listens
// to the connection. The client must not go on into a city whose every call is lost; it starts the game again,
// shows the problem and signs in anew.
TEST_P(MonkeyFindings, AHangUpOnTheWayIntoTheCitySignsInAgain) {
  Player player = Launch(GetParam());
  ASSERT_TRUE(player.WaitUntil([&] { return player.SignedIn(); }));
  ASSERT_FALSE(Game::Manager().SwitchInProcess()) << "the hang-up is to come before the switch to the city";
  HangUpAndWait(player);
  player.FinishSignIn();
  EXPECT_EQ(Game::Manager().CurrentState(), GameState::City);
  EXPECT_EQ(player.CallsOf("Login"), 2) << "the client did not sign in again";
}

// The sandbox hangs up in the two frames between the loaded state and the way into the city. The game starts again
// and signs in once more into a state of its own; it used to sign in again into the loaded game, whose second state
// restarted the game, whose login signed in again, without end.
TEST_P(MonkeyFindings, AHangUpJustAfterTheStateIsLoadedSignsInOnceMore) {
  Player player = Launch(GetParam());
  ASSERT_TRUE(player.WaitUntil([] { return Game::State().Initialized(); }));
  ASSERT_FALSE(player.SignedIn()) << "the hang-up is to come before the sign-in is done";
  HangUpAndWait(player);
  if (player.Sees("Try again")) player.Tap("Try again");  // as a player would, where the client waits for one
  player.FinishSignIn();
  EXPECT_EQ(Game::Manager().CurrentState(), GameState::City);
  EXPECT_EQ(player.CallsOf("GetFullState"), 2);
}

// A window asked for just before the game restarts (a hang-up, a second sign-in) is not opened by the interface of
// the game that has ended: that interface goes with its game, and what read the old game's state goes with it.
TEST_P(MonkeyFindings, AWindowAskedForAsTheGameRestartsIsNotOpened) {
  Player player = SignIn(GetParam());
  CityWindows::OpenForConstruction(BuildingType::StoreHouse);
  Game::Root().RestartGame();
  player.Wait(2s);
  player.FinishSignIn();
  EXPECT_EQ(Game::Manager().CurrentState(), GameState::City);
}

// The game ends (a hang-up, or a restart) in the frame just after the city gave way to the map, before the map's
// navigation panel first looked for the view to follow. The panel of the ended game's interface still has that
// frame's update, in which the ended map's view is still in the stage: it must not follow it, for that view's
// lifetime takes no more listeners.
TEST_P(MonkeyFindings, AGameEndedAsTheMapOpensLeavesNoPanelFollowingTheEndedMap) {
  Player player = SignIn(GetParam());
  log.ExpectErrors(1);  // the hang-up is logged
  for (bool hangUp : {true, false}) {
    SCOPED_TRACE(hangUp ? "a hang-up" : "a restart");
    Game::Manager().SwitchState(GameState::Kingdom);
    for (int frame = 0; frame < 300 && Game::Manager().CurrentState() != GameState::Kingdom; ++frame) player.Frame();
    ASSERT_EQ(Game::Manager().CurrentState(), GameState::Kingdom);
    if (hangUp)
      Server().HangUp();
    else
      Game::Root().RestartGame();
    player.Wait(5s);
    player.FinishSignIn();
    ASSERT_TRUE(player.SignedIn());
  }
}

// A monster's popup shows the monster moving, copied from a template that stays loaded once shown. The game starts
// again and the popup opens once more: the kept template is still there to copy, where it had gone with the scene
// it was made in, and the popup threw for want of it.
TEST_P(MonkeyFindings, AMonstersPopupShowsItsFigureAgainAfterTheGameStartsAgain) {
  Player player = SignIn(GetParam());
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round == 0 ? "the first game" : "the game started again");
    player.ShowKingdom();
    KingdomLocation troll = *Game::State().MapManager().Context().User().Location();
    troll.X -= 4;  // the monster of level 1 beside every city
    troll.Y -= 1;
    ASSERT_TRUE(KingdomNavigation::OpenMapObject(troll));
    player.Frames(12);
    ASSERT_TRUE(player.Sees("Troll"));
    ASSERT_TRUE(player.WaitUntil([&] {
      auto description = player.Stage().FindObjectOfType<MonsterBigDescription>();
      return description && description->ShowAnimation();
    })) << "the troll moves in its popup";
    if (round > 0) break;
    Game::Root().RestartGame();
    player.Wait(2s);
    player.FinishSignIn();
    ASSERT_TRUE(player.SignedIn());
  }
}

// A list fills over frames from a host that outlives the interface. When the game restarts in the middle of a fill,
// the interface is on its way out; the fill stops with it and does not read the new game's state, which has not
// loaded yet (the research cards asked it for researches it did not hold yet).
TEST_P(MonkeyFindings, AListFillingAsTheGameRestartsStopsWithItsInterface) {
  Player player = SignIn(GetParam());
  auto tree = engine::HandleCast<ResearchTreeTab>(player.Screens()->GetTab(WindowId::ResearchCards, 0));
  ASSERT_TRUE(tree);
  // The window's first showing is pictured, and the picture waits frames for its pictures to come up, by which the
  // first tree has filled; the fill caught here is another group's, once the window stands.
  tree->Open(ResearchVisualGroup::Military);
  player.Frames(90);
  tree->Open(ResearchVisualGroup::Economy);
  for (int frame = 0; frame < 60 && !tree->IsFilling(); ++frame) player.Frame();
  ASSERT_TRUE(tree->IsFilling());
  Game::Root().RestartGame();
  player.Wait(2s);
  player.FinishSignIn();
  EXPECT_EQ(Game::Manager().CurrentState(), GameState::City);
}

// A list goes on moving after the player lets go of it, and a popup may come over its window meanwhile (a notice, a
// refused call's message). The popup ends the tab's showing, yet the list still sets up the rows that come into view:
// the bag's chests gave their cards a tap for that ended showing, which no lifetime takes any more. The tap is not
// given; the tab sets its rows up again, taps and all, once the popup has gone.
TEST_P(MonkeyFindings, AListCoastingUnderAPopupSetsUpTheRowsItBringsIntoView) {
  Player player = SignIn(GetParam());
  player.WaitUntil([] { return Game::State().Schedule().AllInitialized(); });
  player.Tap("Items");
  player.Frames(30);
  const auto bag = ShownScreen<HeroStoreInventoryTab>(player);
  ASSERT_TRUE(bag && bag->_infiniteScroll);
  const auto& list = bag->_infiniteScroll;
  // The treasures, with the contents of the chest that holds the most open under it: longer than a screen.
  Ref<ShopItemDescriptor> chest;
  std::size_t most = 0;
  for (const auto& row : bag->Rows()) {
    if (!row || ItemId(row->Id).Kind() != ItemKind::Loot || IsMaterialChest(std::string(row->Id.Value()))) continue;
    const auto loot = Game::Data().GetLootContainer(row->Id.Value());
    if (loot && loot->Slots.size() > most) most = loot->Slots.size(), chest = row;
  }
  ASSERT_TRUE(chest);
  const std::string chestName = ItemIdEx::GetLocalizedName(Game::Data(), ItemId(chest->Id));
  player.TapBeside(chestName, "CardPicture");
  player.Frames(30);
  ASSERT_EQ(bag->SelectedItem().Get(), chest.Get());

  const auto canvas = list->Object().GetComponentInParent<engine::ui::Canvas>();
  ASSERT_TRUE(canvas);
  const float scale = canvas->Scale().pixelsPerUnit;
  const Rect world = list->Object().Transform().WorldRect();
  const Vector2 middle = world.Center() * scale;
  const float reach = world.height * scale * 0.4f;
  auto first = [&] {
    const auto shown = list->GetVisibleIndexList();
    return shown.empty() ? -1 : *std::ranges::min_element(shown);
  };
  // A stroke of the finger, a frame a step, let go at its end.
  engine::InputInjector input(player.Stage());
  auto stroke = [&](Vector2 from, Vector2 to, int steps) {
    input.Down(from);
    for (int i = 1; i <= steps; ++i) {
      input.Move(from + (to - from) * (static_cast<float>(i) / static_cast<float>(steps)));
      player.Frame();
    }
    input.Up(to);
  };
  // Down the list, and let it come to rest.
  for (int i = 0; i < 3; ++i) {
    stroke(middle - Vector2{0, reach}, middle + Vector2{0, reach}, 20);
    player.Frames(45);
  }
  const int before = first();
  // The phone's list holds the treasures and a chest's contents all but whole: its first row never leaves it.
  if (before == 0 && GetParam() == BuildKind::Phone) GTEST_SKIP() << "no row of the phone's bag leaves the list";
  ASSERT_GT(before, 0) << "the list did not scroll";
  // A quick stroke back, and the popup comes while the list still moves.
  stroke(middle, middle - Vector2{0, reach}, 3);
  player.Screens()->OpenPopup(PopupId::OkDialogPopUp, OkContent::Data{.content = "A notice over a moving list"});
  player.Frame();
  ASSERT_FALSE(bag->IsActive()) << "the popup did not end the tab's showing";
  player.Frames(60);
  EXPECT_LT(first(), before) << "the list set up no row under the popup";
  // Once the popup has gone, the chest's card takes its tap: the contents close.
  player.Tap("Ok");
  player.Frames(30);
  list->GoToListItem(0);
  player.Frames(10);
  player.TapBeside(chestName, "CardPicture");
  player.Frames(30);
  EXPECT_FALSE(bag->SelectedItem());
}

// The PC's doll shows another window's tab in its panel, here the shop of energy, which takes the kind of shop from
// the doll's page. A shop's window comes over the doll (the HUD's food), and the HUD opens the doll anew while the
// earlier page waits beneath: the new opening starts on the talents, as one after the doll closed does, where it took
// the panel's shop up again without a kind and the shop logged that it had none to list.
TEST_P(MonkeyFindings, TheDollOpenedAgainOverItsEarlierPageStartsOnTheTalents) {
  if (GetParam() != BuildKind::Pc) GTEST_SKIP() << "only the PC's doll has a panel";
  Player player = SignIn(GetParam());
  player.Tap("HeroPortrait");
  player.Frames(30);
  const auto doll = ShownScreen<Hero_DollStandaloneTab>(player);
  ASSERT_TRUE(doll);
  doll->OpenEnergy();
  player.Frames(10);
  ASSERT_EQ(doll->ActiveWindow(), WindowId::PurchaseShopItems);
  ASSERT_TRUE(OpenItemShop(ResourceType::Food));
  player.Frames(30);
  player.Tap("HeroPortrait");
  player.Frames(30);
  ASSERT_EQ(ShownScreen<Hero_DollStandaloneTab>(player).Get(), doll.Get());
  EXPECT_EQ(doll->ActiveWindow(), WindowId::HeroSkillsUnion);
}

ORBISK_JOURNEY_KINDS(MonkeyFindings);

}  // namespace
}  // namespace orbisk::journeys
