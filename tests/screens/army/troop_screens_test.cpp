// The troop screens' rules: how many units a training may take and starts from, the boosted values and their text,
// and which pushes move the troop information's panel.
#include <gtest/gtest.h>

#include <limits>

#include "gamedata/requirements_manager.h"
#include "screens/army/combat_unit_info.h"
#include "screens/army/troop_rules.h"
#include "state/client_hero_skills_manager.h"
#include "state/client_research_manager.h"
#include "widgets/timer_state_fixture.h"

namespace orbisk::widgets_test {
namespace {

CombatUnitType Unit(CombatUnitKind kind, const std::string& name) {
  CombatUnitType type;
  type.Kind = kind;
  type.Name = name;
  return type;
}

// The screens find the requirements manager through the global Game, so the fixture installs one
// built on its own state. The destructor takes it out while that state still exists, as a derived
// destructor runs before the base's.
struct TroopScreens : TimerStateTest {
  TroopScreens() {
    Game::Internal::SetRequirementsManager(
        std::make_shared<RequirementsManager>(state->Inventory(), state->City(), state->UserArmy(),
                                              state->ResearchLab(), *data, state->BoostsBag(), state->HeroSkills()));
  }
  ~TroopScreens() override { Game::Internal::SetRequirementsManager(nullptr); }
  // Sends one boost as a change to the bag. Calls with different kinds add up, and the tests rely
  // on that. Percent boosts count in tenths: 100 raises a value by 10 percent.
  void Boost(BoostKind kind, std::uint64_t value) {
    auto provider = MakeRef<BoostWithProvider>();
    provider->ProviderId = MakeRef<BoostProviderId>();
    provider->ProviderId->ProviderKind = 1;
    provider->BoostKind = kind;
    auto boost = MakeRef<BoostValueWithProvider>();
    boost->BoostWithProvider = provider;
    boost->Value = value;
    auto list = MakeRef<ExtendedBoostList>();
    list->Boosts = {boost};
    state->BoostsBag().ApplyChange(list);
  }
  // A push of the army: `delta` of the unit in the training queue.
  void Push(UserArmyStateChangeType action, const CombatUnitType& unit, std::int64_t delta) {
    // The change names one unit and how far its number in the training queue moves: positive when
    // a training starts, negative when it ends.
    auto change = MakeRef<CityArmyChangedNotification>();
    change->Action = action;
    change->Delta = MakeRef<UserArmyDelta>();
    auto troop = MakeRef<TroopDelta>();
    troop->CombatUnitType = MakeRef<CombatUnitType>(unit);
    troop->Delta = delta;
    change->Delta->TrainQueueDelta.push_back(troop);
    state->UserArmy().ArmyChanged(change);
  }
  // Sets the whole army, so afterwards the city holds this one stack and nothing from an earlier
  // call.
  void InCity(const CombatUnitType& unit, std::uint64_t amount) {
    auto army = MakeRef<UserArmyState>();
    auto troop = MakeRef<Troop>();
    troop->CombatUnitType = MakeRef<CombatUnitType>(unit);
    troop->Amount = amount;
    army->CityTroops.push_back(troop);
    state->UserArmy().SetState(army);
  }
};

TEST_F(TroopScreens, TheStartCountIsWhatTheStockPaysForAndNeverMore) {
  struct Case {
    std::uint64_t capacity;
    // Each item is what one unit costs, then what is in stock. At 1200 a unit, 5000 pays for 4;
    // with a second item at 10 out of 20 the scarcer one decides, giving 2. A price of 0 gives 0
    // and not an endless count.
    std::vector<TroopRules::PricedItem> price;
    std::uint64_t expected;
  };
  // The number needs 25 bits and single precision has 24, so a float would round it up and offer
  // one unit more than the stock pays for. The largest possible capacity in that case leaves the
  // stock as the limit.
  constexpr std::uint64_t kRoundsUp = (1ull << 25) - 1;  // single precision makes it 2^25
  for (const Case& c : {
           Case{10, {{1200, 5000}}, 4},
           Case{3, {{1200, 5000}}, 3},
           Case{10, {{1200, 5000}, {10, 20}}, 2},
           Case{10, {{0, 5000}}, 0},
           Case{std::numeric_limits<std::uint64_t>::max(), {{1, kRoundsUp}}, kRoundsUp},
       }) {
    EXPECT_EQ(TroopRules::StartCount(c.capacity, c.price), c.expected) << c.capacity;
  }
}

TEST_F(TroopScreens, BeastsTrainOnlyWhatTheMenagerieHasRoomFor) {
  // Room for 1000, at 40 a beast. With 900 taken, 100 / 40 leaves 2 whole beasts; with none taken
  // 25 would fit, but one training takes 5.
  Boost(BoostKind::BeastsMaxAliveNumberValue, 1000);
  Boost(BoostKind::BeastsTrainCapacityValue, 5);
  CombatUnitDescriptor beast;
  beast.UnitType = MakeRef<CombatUnitType>(Unit(CombatUnitKind::Beasts, "Beasts2"));
  beast.Size = 40;
  const auto& bag = state->BoostsBag();
  EXPECT_EQ(TroopRules::TrainCapacity(bag, beast, 900), 2u);
  EXPECT_EQ(TroopRules::TrainCapacity(bag, beast, 1000), 0u);
  // The values are unsigned, so 1000 - 1200 would wrap to a huge room if the excess were not
  // caught first.
  EXPECT_EQ(TroopRules::TrainCapacity(bag, beast, 1200), 0u) << "more held than the room";
  EXPECT_EQ(TroopRules::TrainCapacity(bag, beast, 0), 5u) << "capped by one training's capacity";
  // A size of 0 must give 0 and must not be divided by.
  beast.Size = 0;
  EXPECT_EQ(TroopRules::TrainCapacity(bag, beast, 0), 0u);
}

TEST_F(TroopScreens, BoostsRaiseTheValuesAndBeastsTakeOnlyTheGeneralHealthBoost) {
  Boost(BoostKind::InfantryAttackPercent, 100);
  Boost(BoostKind::UnitsHealthPercent, 100);
  Boost(BoostKind::BeastsHealthPercent, 500);
  Boost(BoostKind::InfantryHealthPercent, 200);
  CombatUnitDescriptor infantry;
  infantry.UnitType = MakeRef<CombatUnitType>(Unit(CombatUnitKind::Infantry, "Infantry1"));
  infantry.Attack = 1234;
  infantry.Health = 1000;
  const auto& bag = state->BoostsBag();
  // 1234 raised by 10 percent is 1357.4, and the fraction is dropped.
  EXPECT_EQ(TroopRules::BoostedAttack(bag, infantry), 1357u);
  // The general 10 percent and the infantry's 20 are added before they are applied: 1000 becomes
  // 1300, where one after the other would give 1320.
  EXPECT_EQ(TroopRules::BoostedHealth(bag, infantry), 1300u);
  CombatUnitDescriptor beast = infantry;
  // The copy still shares the infantry's type object, so it gets a new one instead of a changed
  // name.
  beast.UnitType = MakeRef<CombatUnitType>(Unit(CombatUnitKind::Beasts, "Beasts1"));
  // Just the general 10 percent counts here; the 500 given to the beasts' own health boost leaves
  // the value alone.
  EXPECT_EQ(TroopRules::BoostedHealth(bag, beast), 1100u);
  EXPECT_EQ(TroopRules::BoostedAttack(bag, beast), 1234u) << "the infantry's boost is not the beasts'";
}

TEST_F(TroopScreens, ABoostedValueShowsTheBaseAndTheIncreaseInTheHighlight) {
  auto panel = engine::SceneObject::Create("Panel")->AddComponent<CombatUnitInfo>();
  // The panel is shown for a lifetime of its own inside the game's, which the test ends when it is
  // done.
  LifetimeDefinition host = Lifetimes::Define(game.Lifetime());
  panel->ShowInfo(Unit(CombatUnitKind::Infantry, "Infantry1"), host.Lifetime());
  EXPECT_EQ(panel->Attack(), "20");
  EXPECT_FALSE(panel->IncreasedAttack());
  Boost(BoostKind::UnitsAttackPercent, 100);
  // The panel follows the boost without being shown again. 10 percent of the base 20 gives the 2
  // in the highlight.
  EXPECT_EQ(panel->Attack(), "20 <color=#B9D35DFF>+ 2</color>");
  EXPECT_TRUE(panel->IncreasedAttack());
  EXPECT_FALSE(panel->IncreasedDefence());
  host.Terminate();
}

TEST_F(TroopScreens, OnlyTheShownUnitsOwnTrainingMovesItsPanel) {
  const auto militia = Unit(CombatUnitKind::Infantry, "Infantry1");
  const auto riders = Unit(CombatUnitKind::Cavalry, "Cavalry1");
  InCity(militia, 200);
  Boost(BoostKind::TrainCapacityValue, 100);
  auto panel = engine::SceneObject::Create("Panel")->AddComponent<CombatUnitInfo>();
  LifetimeDefinition host = Lifetimes::Define(game.Lifetime());
  panel->ShowForTrain(militia, host.Lifetime());
  ASSERT_EQ(panel->TroopTabStates(), TroopTabState::OpenedForTrain);

  // The other unit's push comes first in both pairs, so a panel that moved on any training would
  // be caught before its own unit's push could hide it.
  Push(UserArmyStateChangeType::TrainStarted, riders, 50);
  EXPECT_EQ(panel->TroopTabStates(), TroopTabState::OpenedForTrain) << "another unit's training";
  Push(UserArmyStateChangeType::TrainStarted, militia, 20);
  EXPECT_EQ(panel->TroopTabStates(), TroopTabState::IsTraining);
  Push(UserArmyStateChangeType::Trained, riders, -50);
  EXPECT_EQ(panel->TroopTabStates(), TroopTabState::IsTraining) << "another unit's training ended";
  Push(UserArmyStateChangeType::Trained, militia, -20);
  EXPECT_EQ(panel->TroopTabStates(), TroopTabState::OpenedForTrain);

  panel->ShowForDismiss(militia, host.Lifetime());
  ASSERT_EQ(panel->TroopTabStates(), TroopTabState::Dismiss);
  // The same push that moved the panel from training a moment ago must leave it alone here.
  Push(UserArmyStateChangeType::TrainStarted, militia, 20);
  EXPECT_EQ(panel->TroopTabStates(), TroopTabState::Dismiss) << "a training never leaves the dismissal";
  host.Terminate();
}

TEST_F(TroopScreens, ALockedUnitStaysOnItsInformation) {
  // The third tier of infantry waits for its research.
  InCity(Unit(CombatUnitKind::Infantry, "Infantry1"), 1);
  Boost(BoostKind::TrainCapacityValue, 100);
  auto panel = engine::SceneObject::Create("Panel")->AddComponent<CombatUnitInfo>();
  LifetimeDefinition host = Lifetimes::Define(game.Lifetime());
  panel->ShowInfo(Unit(CombatUnitKind::Infantry, "Infantry3"), host.Lifetime());
  EXPECT_EQ(panel->TroopTabStates(), TroopTabState::Info);
  EXPECT_TRUE(panel->UnitLocked());
  // The same panel shown again for an unlocked unit goes on to training, so nothing of the lock is
  // left over from the unit before.
  panel->ShowInfo(Unit(CombatUnitKind::Infantry, "Infantry1"), host.Lifetime());
  EXPECT_EQ(panel->TroopTabStates(), TroopTabState::OpenedForTrain);
  host.Terminate();
}

}  // namespace
}  // namespace orbisk::widgets_test
