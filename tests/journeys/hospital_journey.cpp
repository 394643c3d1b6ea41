// The hospital of a signed-in city: two batches of wounded healed by the server's queue, one sped up with a card; a
// batch dismissed instead of healed; fallen units chosen with the slider, a typed amount and the choose-all button,
// and brought back with exactly the gold the tab shows, the rows' exact prices adding up to it; the room a raised
// hospital holds.
#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/scene/stage.h"
#include "engine/ui/text.h"
#include "game/game.h"
#include "game/i_state_switcher.h"
#include "game/timer_manager.h"
#include "gamedata/time_source.h"
#include "journeys/home_city.h"
#include "journeys/info_timer_bar.h"
#include "journeys/march_helpers.h"
#include "journeys/support/city_sight.h"
#include "journeys/support/journey.h"
#include "journeys/support/rewritten_replies.h"
#include "journeys/word_fit.h"
#include "sandbox/account_store.h"
#include "sandbox/hospital_ward.h"
#include "sandbox/inventory.h"
#include "sandbox/methods.h"
#include "sandbox/played_lords.h"
#include "sandbox/sandbox_world.h"
#include "screens/hospital/hospital_healing_tab.h"
#include "screens/hospital/hospital_resurrection_tab.h"
#include "state/client_inventory.h"
#include "state/map/map_context.h"
#include "state/map/map_incoming_attack_manager.h"
#include "state/map/map_manager.h"
#include "state/map/map_user_manager.h"
#include "state/player_state.h"
#include "state/user_army_manager.h"
#include "ui/navigation/kingdom_navigation.h"
#include "ui/widgets/bar.h"
#include "ui/widgets/kit_button.h"

namespace orbisk::journeys {
namespace {

using namespace std::chrono_literals;

constexpr int kHospital = 4;

class HospitalJourney : public Journey {
 protected:
  void OnServer(Player& player, const ServerWork& work) { journeys::OnServer(Server(), player, work); }

  // `amount` units of the city's troop of that kind (the starter city has the first tier of each).
  static Ref<Troop> Units(CombatUnitKind kind, std::uint64_t amount) {
    for (const auto& troop : Game::State().UserArmy().CityArmy()) {
      if (troop->CombatUnitType->Kind != kind) continue;
      auto units = MakeRef<Troop>();
      units->CombatUnitType = troop->CombatUnitType;
      units->Amount = amount;
      return units;
    }
    ADD_FAILURE() << "the city has no troop of that kind";
    return MakeRef<Troop>();
  }

  TimerId Admit(Player& player, std::vector<Ref<Troop>> troops, std::int64_t seconds) {
    Ref<TimerInfo> timer;
    OnServer(player, [&](sandbox::SandboxWorld& world, sandbox::Player& owner, sandbox::Outbox& pushes) {
      timer = sandbox::HospitalWard::Admit(world.Timers(), owner, troops, world.Now(), TimeSpan::FromSeconds(seconds),
                                           pushes);
    });
    return *timer->Id;
  }

  void Bury(Player& player, std::vector<Ref<Troop>> troops) {
    OnServer(player, [&](sandbox::SandboxWorld&, sandbox::Player& owner, sandbox::Outbox& pushes) {
      sandbox::HospitalWard::Bury(owner, troops, pushes);
    });
  }

  void SetCount(Player& player, const std::string& id, std::uint64_t count) {
    OnServer(player, [&](sandbox::SandboxWorld&, sandbox::Player& owner, sandbox::Outbox& pushes) {
      const auto entry = sandbox::InventoryEntry(owner, id, true);
      entry->Count = count;
      InventoryItems changed;
      changed.Items.push_back(MakeRef<InventoryItem>(*entry));
      pushes.Push<sandbox::push::InventoryChanged>(changed);
    });
  }

  static void OpenTab(Player& player, const std::string& tab) {
    TapPlace(player, kHospital);
    player.Wait(2s);
    player.Tap(tab);
    player.Frames(12);
  }

  template <class T>
  static engine::Handle<T> Shown(Player& player) {
    auto found = player.Stage().FindObjectOfType<T>();
    EXPECT_TRUE(found) << "nothing of that kind is shown";
    return found;
  }

  static bool Enabled(Player& player, const std::string& label) {
    for (const auto& button : player.Stage().FindObjectsOfType<KitButton>())
      if (button->Object().ActiveInHierarchy() && button->LabelText() == label) return button->IsInteractable();
    ADD_FAILURE() << "no button reads " << label;
    return false;
  }

  static std::uint64_t Units(const std::vector<Ref<Troop>>& troops) {
    std::uint64_t units = 0;
    for (const auto& troop : troops) units += troop->Amount;
    return units;
  }

  // Sends the whole army against the orc camp beside the city; the fight comes when it arrives.
  static void MarchOnTheCamp(Player& player) {
    player.ShowKingdom();
    auto camp = *Game::State().MapManager().Context().User().Location();
    camp.X += 4;
    camp.Y -= 2;
    ASSERT_TRUE(KingdomNavigation::OpenMapObject(camp));
    player.Frames(12);
    player.Tap("Capture");
    player.Frames(12);
    player.Tap("All");
    player.Frames(6);
    player.Tap("March");
    ASSERT_EQ(player.CallsOf("StartArmyMarch"), 1);
  }

  // The hero went along to the camp and learned its health when it fell: the player closes the level-up.
  static void CloseTheLevelUp(Player& player) {
    ASSERT_TRUE(player.Sees("Level up!"));
    player.Tap("Splendid");
    player.Frames(12);
  }

  static std::uint64_t CityUnits(CombatUnitKind kind) {
    for (const auto& troop : Game::State().UserArmy().CityArmy()) {
      if (troop->CombatUnitType->Kind == kind) return troop->Amount;
    }
    return 0;
  }
};

TEST_P(HospitalJourney, TwoBatchesHealOneSpedUpWithACard) {
  Player player = Enter();
  SetCount(player, "CardTimeBoost_1m", 0);
  SetCount(player, "CardTimeBoost_5m", 0);
  SetCount(player, "CardTimeBoost_15m", 1);
  const auto first = Admit(player, {Units(CombatUnitKind::Infantry, 120), Units(CombatUnitKind::Cavalry, 80)}, 3600);
  OpenTab(player, "Healing");
  EXPECT_TRUE(player.Sees("200 / 240"));
  const auto before = Game::Timers().GetTimerInfo(first)->FinishTime;

  // The one batch's speed-up leads to the cards; one is used on its timer.
  player.Tap("Speed up");
  player.Frames(12);
  player.Tap("Use");
  player.Frames(6);
  EXPECT_EQ(before - Game::Timers().GetTimerInfo(first)->FinishTime, TimeSpan::FromMinutes(15).Ticks());
  player.Press(engine::keys::kEscape);
  player.Frames(12);

  Admit(player, {Units(CombatUnitKind::Archers, 30)}, 600);
  auto tab = Shown<Hospital_HealingTabNew>(player);
  ASSERT_TRUE(tab);
  EXPECT_EQ(tab->InQueue(), "2");
  EXPECT_TRUE(player.Sees("230 / 240"));
  player.Picture("HospitalHealingTwoBatches");

  // A fold and an unfold leave the row open with its arrow back at a quarter turn.
  auto rows = player.Stage().FindObjectsOfType<HealingQueueItem>();
  ASSERT_EQ(rows.size(), 2u);
  // A folded row gives up the room of its units, and takes it back as it unfolds.
  const float open = rows.front()->Object().Transform().WorldRect().height;
  const float units = rows.front()->_troopsContainer->Transform().WorldRect().height;
  ASSERT_GT(units, 0.0f);
  rows.front()->OpenFullView();
  EXPECT_FALSE(rows.front()->IsFullViewOpened());
  player.Wait(1s);
  player.Picture("HospitalHealingFolded");
  EXPECT_LT(rows.front()->Object().Transform().WorldRect().height, open - units / 2) << "the folded row shrinks";
  rows.front()->OpenFullView();
  player.Wait(1s);
  EXPECT_TRUE(rows.front()->IsFullViewOpened());
  EXPECT_NEAR(rows.front()->Object().Transform().WorldRect().height, open, 1.0f) << "the unfolded row is whole again";
  const auto turn = rows.front()->_arrow->Transform().LocalRotation();
  const auto quarter = engine::Quaternion::Euler({0, 0, 90});
  EXPECT_NEAR(turn.z, quarter.z, 1e-3);
  EXPECT_NEAR(turn.w, quarter.w, 1e-3);
  // Only the arrow turns: every button of the row stands upright, its face lit along its top edge.
  for (const auto& button : rows.front()->Object().GetComponentsInChildren<KitButton>()) {
    EXPECT_NEAR(std::abs(button->Object().Transform().LocalRotation().w), 1.0f, 1e-3)
        << button->Object().Path() << " is turned on its side";
  }

  // The shorter batch ends first: its units are home and its row goes.
  const auto archersBefore = CityUnits(CombatUnitKind::Archers);
  Clock().Advance(601 * TicksPerSecond);
  player.Frames(6);
  EXPECT_EQ(CityUnits(CombatUnitKind::Archers), archersBefore + 30);
  EXPECT_EQ(tab->InQueue(), "1");
  EXPECT_TRUE(player.Sees("200 / 240"));
}

// A tap on the healing's row among the HUD's timers goes to the queue it counts down.
TEST_P(HospitalJourney, TheHealingsTimerOnTheHudOpensTheQueue) {
  Player player = Enter();
  Admit(player, {Units(CombatUnitKind::Infantry, 120)}, 3600);
  player.Frames(12);
  ASSERT_FALSE(player.Stage().FindObjectOfType<Hospital_HealingTabNew>());
  player.Picture("HudHealingTimer");
  player.TapBeside("Healing", "TimerOpenActivity");
  player.Frames(12);
  auto tab = Shown<Hospital_HealingTabNew>(player);
  ASSERT_TRUE(tab);
  EXPECT_TRUE(tab->Object().ActiveInHierarchy());
  EXPECT_TRUE(player.Sees("120 / 240"));
}

TEST_P(HospitalJourney, AnEmptyQueueSaysSo) {
  Player player = Enter();
  OpenTab(player, "Healing");
  EXPECT_TRUE(player.Sees("No wounded are being healed."));
  EXPECT_TRUE(player.Sees("0 / 240"));
  player.Picture("HospitalHealingEmpty");
}

// The room is what the hospital's level gives: raised from the second level to the third, it holds the third's 290
// that its information tab promised, not that and the second's 240 together.
TEST_P(HospitalJourney, ARaisedHospitalHoldsWhatItsNewLevelGives) {
  Player player = Enter();
  OpenTab(player, "Information");
  ASSERT_TRUE(player.Sees("Level 2 of 25"));
  EXPECT_TRUE(player.Sees("240 + 50"));
  ExpectWordsAtOneSize(player, "Upgrade now", "Upgrade");
  player.Tap("Upgrade now");
  player.Frames(12);
  ASSERT_EQ(player.CallsOf("UpgradeForGold"), 1);
  ASSERT_TRUE(player.Sees("Level 3 of 25"));
  EXPECT_TRUE(player.Sees("290 + 60"));
  player.Tap("Healing");
  player.Frames(12);
  EXPECT_TRUE(player.Sees("0 / 290"));
  player.Picture("HospitalRaisedRoom");
}

// The hospital's upgrade runs under a bar as wide as the farm's, in the narrower window of its tabs.
TEST_P(HospitalJourney, AnUpgradesBarTakesMostOfItsRow) {
  Player player = Enter();
  OpenTab(player, "Information");
  player.Tap("Upgrade");
  player.Frames(12);
  ASSERT_EQ(player.CallsOf("Upgrade"), 1);
  ASSERT_TRUE(player.Sees("Upgrading to level 3"));
  ExpectTheTimersBarTakesMostOfItsRow(player);
  player.Picture("HospitalUpgrading");
}

// A city kept from the days when every new city was given a flat 240 of room beside its hospital comes back after a
// restart with the room its raised hospital gives, not that and the 240 together.
TEST_P(HospitalJourney, AKeptCityHoldsWhatItsHospitalGivesAfterARestart) {
  KeepWorldOnDisk();
  Player player = Enter();
  OpenTab(player, "Information");
  player.Tap("Upgrade now");
  player.Frames(12);
  ASSERT_TRUE(player.Sees("Level 3 of 25"));
  Server().Run([&](sandbox::SandboxWorld& world) {
    auto& boosts = world.FindPlayer(sandbox::AccountStore::FirstId)->State->Boosts->Boosts;
    boosts.push_back(FlatLimit(BoostKind::HospitalCapacityValue, 240));
  });
  player.Stop();
  RestartServer();
  Player again = Enter();
  OpenTab(again, "Healing");
  EXPECT_TRUE(again.Sees("0 / 290")) << "the kept city's room is not its hospital's";
  EXPECT_FALSE(again.Sees("0 / 530"));
  again.Picture("HospitalKeptRoom");
}

TEST_P(HospitalJourney, FallenUnitsComeBackForExactlyTheGoldShown) {
  Player player = Enter();
  OpenTab(player, "Resurrection");
  EXPECT_TRUE(player.Sees("No fallen units to bring back."));
  player.Picture("HospitalResurrectionEmpty");
  EXPECT_FALSE(Enabled(player, "Choose all")) << "nothing to choose";
  EXPECT_FALSE(Enabled(player, "Resurrect")) << "nothing chosen";

  Bury(player, {Units(CombatUnitKind::Cavalry, 40), Units(CombatUnitKind::Infantry, 150)});
  auto tab = Shown<Hospital_ResurrectionTab>(player);
  ASSERT_TRUE(tab);
  ASSERT_EQ(tab->DeadArmy().size(), 2u);
  EXPECT_EQ(tab->DeadArmy().front()->CombatUnitType->Kind, CombatUnitKind::Infantry) << "listed by kind";
  EXPECT_TRUE(player.Sees("0/190"));
  EXPECT_TRUE(Enabled(player, "Choose all"));
  EXPECT_FALSE(Enabled(player, "Resurrect"));

  player.Tap("Choose all");
  player.Frames(2);
  EXPECT_TRUE(player.Sees("190/190"));
  const auto price = tab->CostInGold();
  ASSERT_GT(price, 0u);
  ExpectOnOneFoot(player, "Choose all", "Resurrect");
  player.Picture("HospitalResurrectionChosen");
  EXPECT_TRUE(Enabled(player, "Resurrect"));

  SetCount(player, "Gold", price);
  const auto infantry = CityUnits(CombatUnitKind::Infantry);
  player.Tap("Resurrect");
  player.Frames(6);
  EXPECT_EQ(player.CallsOf("ResurrectDeadUnits"), 1);
  EXPECT_EQ(Game::State().Inventory().Get("Gold"), 0u);
  EXPECT_EQ(CityUnits(CombatUnitKind::Infantry), infantry + 150);
  EXPECT_TRUE(player.Sees("No fallen units to bring back."));
  EXPECT_EQ(tab->CountSelected(), 0u);
  EXPECT_EQ(tab->CostInGold(), 0u);
}

// The "Chosen" bar runs up to its count: between the track's end and the count's first figure lies no more than the
// row's gap, where the count stood at the right of a wide fixed box and left the track well short of "0/190".
TEST_P(HospitalJourney, TheChosenBarRunsUpToItsCount) {
  Player player = Enter();
  OpenTab(player, "Resurrection");
  Bury(player, {Units(CombatUnitKind::Infantry, 150), Units(CombatUnitKind::Cavalry, 40)});
  player.Frames(2);
  for (const std::string count : {"0/190", "190/190"}) {
    if (count != "0/190") player.Tap("Choose all"), player.Frames(2);
    SCOPED_TRACE(count);
    engine::Handle<engine::ui::Text> label;
    for (const auto& text : player.Stage().FindObjectsOfType<engine::ui::Text>())
      if (text->GetText() == count && text->Object().ActiveInHierarchy()) label = text;
    ASSERT_TRUE(label);
    const auto row = label->Object().Parent();
    ASSERT_TRUE(row);
    engine::Handle<Bar> bar;
    for (const auto& child : row->Children())
      if (const auto found = child->GetComponent<Bar>()) bar = found;
    ASSERT_TRUE(bar) << "the bar beside the count";
    const auto layout = label->CurrentLayout();
    ASSERT_TRUE(layout);
    const Rect box = label->Object().Transform().LocalRect(), shown = label->Object().Transform().WorldRect();
    const float scale = box.width > 0 ? shown.width / box.width : 1.0f;
    const float figures = shown.x + layout->Extent().x * scale;
    const float track = bar->Object().Transform().WorldRect().Right();
    const float gap = figures - track;
    EXPECT_GE(gap, 0) << "the track runs under the count";
    EXPECT_LE(gap, 40 * scale) << "the track stops " << gap / scale << " units short of the count";
  }
  player.Picture("HospitalResurrectionChosenBar");
}

// Rows of 9, 8 and 8 units at 60 % of a gold each: their prices are not whole, and the choice costs its total.
TEST_P(HospitalJourney, AChoiceOfSeveralKindsCostsTheGoldItsTotalShows) {
  Player player = Enter();
  Bury(player,
       {Units(CombatUnitKind::Infantry, 9), Units(CombatUnitKind::Cavalry, 8), Units(CombatUnitKind::Archers, 8)});
  OpenTab(player, "Resurrection");
  auto tab = Shown<Hospital_ResurrectionTab>(player);
  ASSERT_TRUE(tab);
  player.Tap("Choose all");
  player.Frames(2);
  ASSERT_TRUE(player.Sees("25/25"));
  const auto price = tab->CostInGold();
  ASSERT_GT(price, 0u);
  // Each row shows its exact share, and the rows add up to the total: 5.4, 4.8 and 4.8 gold make 15.
  double rows = 0;
  for (const auto& row : player.Stage().FindObjectsOfType<Hospital_ResurrectionTabItem>()) {
    if (!row->Object().ActiveInHierarchy()) continue;
    const std::string shown = row->ResurrectCostTotalInGold();
    EXPECT_TRUE(player.Sees(shown)) << shown;
    rows += std::stod(shown);
  }
  EXPECT_TRUE(player.Sees("5.4")) << "nine units at 0.6 gold";
  EXPECT_EQ(static_cast<std::uint64_t>(std::floor(rows + 1e-9)), price) << "the rows add up to " << rows;
  player.Picture("HospitalResurrectionThreeKinds");

  constexpr std::uint64_t kLeft = 100;
  SetCount(player, "Gold", price + kLeft);
  player.Tap("Resurrect");
  player.Frames(6);
  ASSERT_EQ(player.CallsOf("ResurrectDeadUnits"), 1);
  EXPECT_TRUE(player.Sees("No fallen units to bring back."));
  EXPECT_EQ(Game::State().Inventory().Get("Gold"), kLeft) << "the tab showed " << price << " gold";
}

TEST_P(HospitalJourney, ATypedAmountWithItsGroupingIsChosen) {
  Player player = Enter();
  Bury(player, {Units(CombatUnitKind::Infantry, 1500)});
  OpenTab(player, "Resurrection");
  auto row = Shown<Hospital_ResurrectionTabItem>(player);
  ASSERT_TRUE(row);

  player.Tap("amount");
  player.Type("1 200");
  player.Press(engine::keys::kReturn);
  player.Frames(2);
  EXPECT_EQ(row->SelectedToResurrect, 1200u);
  EXPECT_GT(row->TotalCostToResurrectInGold, 0) << "the typed amount is priced";
  EXPECT_TRUE(player.Sees("1\u2005200/1\u2005500"));

  // More than lie dead chooses them all; nothing to send chooses nothing.
  player.Tap("amount");
  player.Type("99999");
  player.Press(engine::keys::kReturn);
  player.Frames(2);
  EXPECT_EQ(row->SelectedToResurrect, 1500u);
  player.Picture("HospitalResurrectionTyped");
}

TEST_P(HospitalJourney, ABatchsWoundedAreDismissedInsteadOfHealed) {
  Player player = Enter();
  const auto infantry = CityUnits(CombatUnitKind::Infantry);
  const auto batch = Admit(player, {Units(CombatUnitKind::Infantry, 120), Units(CombatUnitKind::Cavalry, 80)}, 3600);
  OpenTab(player, "Healing");
  auto tab = Shown<Hospital_HealingTabNew>(player);
  ASSERT_TRUE(tab);
  player.Picture("HospitalHealingWithDismissal");

  // The row's dismissal asks first, naming the batch's units; "No" leaves the batch healing.
  const std::string question = "Dismiss these 200 wounded instead of healing them? They leave your army for good.";
  player.Tap("Dismiss");
  player.Frames(12);
  EXPECT_TRUE(player.Sees(question));
  player.Tap("No");
  player.Frames(12);
  EXPECT_FALSE(player.Sees(question));
  EXPECT_EQ(player.CallsOf("KillWoundedUnits"), 0);
  EXPECT_EQ(tab->InQueue(), "1");

  // A yes takes the batch out of the queue and ends its timer; nobody comes home when its time would have come.
  player.Tap("Dismiss");
  player.Frames(12);
  player.Tap("KillWoundedConfirm");
  player.Frames(12);
  EXPECT_EQ(player.CallsOf("KillWoundedUnits"), 1);
  EXPECT_FALSE(player.Sees(question));
  EXPECT_EQ(tab->InQueue(), "0");
  EXPECT_TRUE(player.Sees("No wounded are being healed."));
  EXPECT_FALSE(Game::Timers().GetTimerInfo(batch));
  Clock().Advance(3601 * TicksPerSecond);
  player.Frames(6);
  EXPECT_EQ(CityUnits(CombatUnitKind::Infantry), infantry);

  // A batch healed while the question stands closes it: there is nothing left to dismiss.
  Admit(player, {Units(CombatUnitKind::Archers, 30)}, 600);
  player.Frames(6);
  player.Tap("Dismiss");
  player.Frames(12);
  EXPECT_TRUE(player.Sees("Dismiss these 30 wounded instead of healing them? They leave your army for good."));
  Clock().Advance(601 * TicksPerSecond);
  player.Frames(12);
  EXPECT_FALSE(player.Sees("Dismiss these 30 wounded instead of healing them? They leave your army for good."));
  EXPECT_EQ(player.CallsOf("KillWoundedUnits"), 1);
}

// In play: an army that beats the orc camp beside the city brings its wounded into the healing queue, and the
// player dismisses the batch from the hospital instead of healing it.
TEST_P(HospitalJourney, TheWoundedOfAFightAreDismissedFromTheQueue) {
  Player player = SignIn(GetParam());
  MarchOnTheCamp(player);
  if (HasFatalFailure()) return;
  // The fight comes when the army reaches the camp; its wounded heal from then on.
  const auto& healing = Game::State().UserArmy().HealingArmy();
  for (int second = 0; second < 90 && healing.empty(); ++second) player.Wait(1s);
  ASSERT_FALSE(healing.empty()) << "the fight's wounded are healing";
  const auto wounded = Units(healing);
  player.Frames(12);
  CloseTheLevelUp(player);
  if (HasFatalFailure()) return;

  Game::Manager().SwitchState(GameState::City);
  player.Wait(3s);
  OpenTab(player, "Healing");
  player.Tap("Dismiss");
  player.Frames(12);
  EXPECT_TRUE(player.Sees("Dismiss these " + std::to_string(wounded) +
                          " wounded instead of healing them? They leave your army for good."));
  player.Picture("KillWoundedAfterAFight");
  player.Tap("KillWoundedConfirm");
  player.Frames(12);
  EXPECT_EQ(player.CallsOf("KillWoundedUnits"), 1);
  EXPECT_TRUE(Game::State().UserArmy().HealingArmy().empty());
  EXPECT_TRUE(player.Sees("No wounded are being healed."));
}

// In play: the wounded of a fight at the camp are still in the hospital when the army is home, the healing tab counts
// them against its room, and once their time is up they are back in the city.
TEST_P(HospitalJourney, AFightsWoundedAwaitTheArmyInTheHospitalAndComeBackHealed) {
  Player player = SignIn(GetParam());
  const auto& army = Game::State().UserArmy();
  const auto before = Units(army.CityArmy());
  MarchOnTheCamp(player);
  if (HasFatalFailure()) return;
  ASSERT_TRUE(player.WaitUntil([&] { return !army.OutOfCityArmy().empty(); }, 10s));
  for (int second = 0; second < 300 && !army.OutOfCityArmy().empty(); ++second) player.Wait(1s);
  ASSERT_TRUE(army.OutOfCityArmy().empty()) << "the army is home";
  const auto wounded = Units(army.HealingArmy());
  ASSERT_GT(wounded, 0u) << "the fight's wounded are still healing when the army is home";
  EXPECT_EQ(Units(army.CityArmy()) + wounded + Units(army.DeadArmy()), before)
      << "each unit sent is home, healing or dead";
  CloseTheLevelUp(player);
  if (HasFatalFailure()) return;

  Game::Manager().SwitchState(GameState::City);
  player.Wait(3s);
  OpenTab(player, "Healing");
  EXPECT_TRUE(player.Sees(std::to_string(wounded) + " / 240"));
  auto tab = Shown<Hospital_HealingTabNew>(player);
  ASSERT_TRUE(tab);
  EXPECT_EQ(tab->InQueue(), "1");
  player.Picture("HospitalHealingAfterAFight");

  const auto& batch = army.HealingQueue().front();
  const auto finish = Game::Timers().GetTimerInfo(*batch->TimerId)->FinishTime;
  player.Wait(std::chrono::seconds((finish - Game::TimeSource().Now().Ticks()) / TicksPerSecond + 1));
  EXPECT_TRUE(army.HealingArmy().empty());
  EXPECT_EQ(Units(army.CityArmy()) + Units(army.DeadArmy()), before) << "the healed are back in the city";
  EXPECT_TRUE(player.Sees("No wounded are being healed."));
}

// A lord that the sandbox plays attacks the city and is beaten off: some of the city's defenders are wounded and
// heal in the hospital, and the others who fell lie among the dead.
TEST_P(HospitalJourney, ALordsAttackWoundsTheCitysDefenders) {
  Player player = SignIn(GetParam());
  const auto& army = Game::State().UserArmy();
  const auto before = Units(army.CityArmy());
  // Seed 3: the first turn is an attack.
  const sandbox::PlayedLords::Schedule schedule{3, TimeSpan::FromMinutes(2)};
  ASSERT_EQ(sandbox::PlayedLords::TurnOf(schedule, 1), sandbox::PlayedLords::Turn::Attack);
  Server().PlayLords(schedule);
  player.Frames(4);
  Clock().Advance(TimeSpan::FromMinutes(3).Ticks());
  // The lord's army is seen coming and fights once it is there, as long after as its troops' pace takes it.
  const auto& incoming = Game::State().MapManager().Context().IncomingAttack();
  ASSERT_TRUE(player.WaitUntil([&] { return incoming.Any(); })) << "no attack is seen coming";
  const auto attacks = incoming.GetDatas();
  const auto first = std::ranges::min(
      attacks, {}, [](const Ref<IncomingAttackData>& attack) { return attack->IncomingMarchTiming->FinishTime; });
  WaitOut(player, *first->IncomingMarchTiming);
  player.WaitUntil([&] { return !army.HealingArmy().empty(); }, 5s);
  Server().PlayLords(std::nullopt);
  const auto wounded = Units(army.HealingArmy());
  ASSERT_GT(wounded, 0u) << "the defence wounded some of the city's troops";
  EXPECT_GT(Units(army.DeadArmy()), 0u) << "and killed others";
  EXPECT_EQ(Units(army.CityArmy()) + wounded + Units(army.DeadArmy()), before);

  OpenTab(player, "Healing");
  EXPECT_TRUE(player.Sees(std::to_string(wounded) + " / 240"));
  player.Picture("HospitalHealingAfterADefence");
}

// Fallen units brought back over a rewritten reply: the client neither crashes nor hangs, and it is in its city
// again once the server behaves.
TEST_P(HospitalJourney, AResurrectionOverARewrittenReplyLeavesTheClientStanding) {
  Player player = Enter();
  TolerateHostileServer();
  OpenTab(player, "Resurrection");
  Bury(player, {Units(CombatUnitKind::Infantry, 150)});
  player.Tap("Choose all");
  player.Frames(2);
  SetCount(player, "Gold", 1'000'000);
  const auto rewritten = UnderRewrittenReplies(Server(), player, 0x4057, [&] { player.Tap("Resurrect"); });
  EXPECT_TRUE(ShowsAnAnswer(player, "Resurrection"));
  EXPECT_TRUE(rewritten.contains("ResurrectDeadUnits"));
  EXPECT_TRUE(BackInTheCity(Server(), player));
}

ORBISK_JOURNEY_KINDS(HospitalJourney);

}  // namespace
}  // namespace orbisk::journeys
