// Timer countdowns, troop list changes and equipment boosts over the protocol records.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "bundle_loader.h"
#include "common_log_sink.h"
#include "core/errors.h"
#include "fake_boosts.h"
#include "gamedata/game_data_storage.h"
#include "gamedata/messages/army_state_ex.h"
#include "gamedata/messages/equipment_item_boosts.h"
#include "gamedata/messages/resource_state_ex.h"
#include "gamedata/messages/speed_containers.h"
#include "gamedata/messages/timer_info_ex.h"

namespace orbisk {
namespace {

// Converts seconds to the ticks that the timer and resource records count in; the helpers below
// multiply by it so the cases can be written in seconds.
constexpr std::int64_t kSecond = LocalTicks::TicksPerSecond;

// Takes the start and finish in seconds, fractions included, and cuts them to whole ticks. The
// boost stays a count of whole seconds, because the record stores it that way.
SharedTimerInfo Timer(double startSeconds, double finishSeconds, std::uint64_t boostSeconds = 0) {
  SharedTimerInfo timer;
  timer.StartTime = static_cast<std::int64_t>(startSeconds * kSecond);
  timer.FinishTime = static_cast<std::int64_t>(finishSeconds * kSecond);
  timer.BoostSeconds = boostSeconds;
  return timer;
}

LocalTicks At(double seconds) { return LocalTicks(static_cast<std::int64_t>(seconds * kSecond)); }

// Each figure follows from the seconds left, already rounded to a whole number. In the first case
// the finish moves from 100 to 90, so 40 s are left at 50. Progress is 1 - 40 / 100 = 0.6,
// measured against the full length of 100 and not the shortened 90. The percentage is cut, not
// rounded, so a result just under 45 shows 44. Progress stops at 1 but has no lower bound, so a
// timer that starts later gives a negative value.
TEST(TimerInfoEx, CountdownProgressAndPercentages) {
  struct Case {
    SharedTimerInfo Timer;
    double Now;
    std::uint64_t Left;
    double Progress;
    std::int64_t Percent;
  };
  const Case cases[] = {
      {Timer(0, 100, 10), 50, 40, 0.6, 60},  // the worked example: a speed-up of 10 s
      {Timer(0, 100), 50, 50, 0.5, 50},      // halfway
      {Timer(0, 100), 33.4, 67, 0.33, 33},   // 66.6 s left round to 67
      {Timer(0, 100), 45, 55, 0.45, 44},     // 100 - 55 / 100 × 100 is just below 45 in doubles
      {Timer(0, 100), 44, 56, 0.44, 43},    {Timer(0, 100, 80), 30, 0, 1.0, 100},  // sped up past the present
      {Timer(0, 100), 150, 0, 1.0, 100},                                           // finished long ago
      {Timer(10, 110), 0, 110, -0.1, -10},                                         // starts in the future
      {Timer(0, 10), 9.5, 0, 1.0, 100},  // half a second left rounds to even: 0
      {Timer(0, 10), 8.5, 2, 0.8, 80},   // 1.5 s left rounds to 2
      {Timer(0, 10), 7.5, 2, 0.8, 80},   // 2.5 s left rounds to 2
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.Timer.StartTime << ".." << c.Timer.FinishTime << " at " << c.Now);
    EXPECT_EQ(TimerInfoEx::SecondsToFinish(c.Timer, At(c.Now)), c.Left);
    EXPECT_NEAR(TimerInfoEx::Progress(c.Timer, At(c.Now)), c.Progress, 1e-12);
    EXPECT_EQ(TimerInfoEx::PercentsCompleted(c.Timer, At(c.Now)), c.Percent);
  }
  // The speed-up moves the finish, 100 - 10 = 90, while the overall length stays at 100.
  EXPECT_EQ(TimerInfoEx::RealFinishTime(Timer(0, 100, 10)), At(90));
  EXPECT_EQ(TimerInfoEx::OverallTime(Timer(0, 100, 10)), 100.0);
}

// A countdown asleep between its changes wakes just past the moment its whole seconds next change.
TEST(TimerInfoEx, TellsWhenTheSecondsLeftNextChange) {
  struct Case {
    double now;
    std::optional<double> next;
  };
  // The first number is the present in seconds on a timer from 0 to 100, the second the expected
  // sleep. At 99.6 the 0.4 s left already round to 0, so no further change is due and there is no
  // value.
  const Case cases[] = {
      {50, 0.5},    // 50 s left shows 50 until 49.5 s are left
      {50.2, 0.3},  // 49.8 s left
      {50.5, 0.0},  // 49.5 s left rounds to 50 (the even neighbour) and shows 49 a moment later
      {99.4, 0.1},  // 0.6 s left shows 1 until half a second is left
      {99.6, std::nullopt},
      {150, std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "at " << c.now);
    const auto next = TimerInfoEx::SecondsToNextTick(Timer(0, 100), At(c.now));
    // Stops the test on a mismatch, so that neither optional is dereferenced below without a
    // value.
    ASSERT_EQ(next.has_value(), c.next.has_value());
    if (!next) continue;
    // The tolerance leaves room for the small step past the boundary that the result has to
    // include.
    EXPECT_NEAR(*next, *c.next, 2e-3);
    // Sleeping for exactly 0.5 s from 50 would leave 49.5 s, which still rounds to 50, and the
    // countdown would wake with nothing new to show. The seconds must really differ after the
    // wait.
    EXPECT_NE(TimerInfoEx::SecondsToFinish(Timer(0, 100), At(c.now + *next)),
              TimerInfoEx::SecondsToFinish(Timer(0, 100), At(c.now)));
  }
}

// Progress divides by the length, so a zero length needs its own answer: done, whatever the time.
// A length of 0.4 s counts as zero too. This holds even at 0, before a start at 5, where a timer
// with a length would report negative progress.
TEST(TimerInfoEx, ATimerOfNoLengthIsDone) {
  for (const auto& timer : {Timer(5, 5), Timer(5, 5.4), Timer(0, 0, 3)}) {
    for (const double now : {0.0, 5.0, 100.0}) {
      EXPECT_EQ(TimerInfoEx::Progress(timer, At(now)), 1.0);
      EXPECT_EQ(TimerInfoEx::PercentsCompleted(timer, At(now)), 100);
    }
  }
}

// TimerInfo is a separate record type that the same functions accept. The seconds left depend on
// the finish and not on the start, which stays unset here: 100 - 25 = 75.
TEST(TimerInfoEx, ReadsThePlayersTimersToo) {
  TimerInfo timer;
  timer.FinishTime = 100 * kSecond;
  timer.TimerKind = TimerKind::BuildTimer;
  EXPECT_EQ(TimerInfoEx::SecondsToFinish(timer, At(25)), 75u);
}

// Makes a new object on each call, and the kind is Infantry whatever the name says. In the army
// tests two units therefore differ by name alone, and troops can only be matched by content, not
// by shared reference.
Ref<CombatUnitType> Unit(const char* name) {
  auto unit = MakeRef<CombatUnitType>();
  unit->Kind = CombatUnitKind::Infantry;
  unit->Name = name;
  return unit;
}

// Keeps the given order and also entries with amount 0, since the tests check how both are
// treated.
std::vector<Ref<Troop>> Troops(std::initializer_list<std::pair<const char*, std::uint64_t>> entries) {
  std::vector<Ref<Troop>> troops;
  for (const auto& [name, amount] : entries) {
    auto troop = MakeRef<Troop>();
    troop->CombatUnitType = Unit(name);
    troop->Amount = amount;
    troops.push_back(troop);
  }
  return troops;
}

// Writes the list as one string, so a single comparison covers types, amounts and order. Each
// entry ends in a space, the last one too, and each troop must have a unit type.
std::string Text(const std::vector<Ref<Troop>>& troops) {
  std::string text;
  for (const auto& troop : troops)
    text += troop->CombatUnitType->Name.Value() + "=" + std::to_string(troop->Amount) + " ";
  return text;
}

Ref<TroopDelta> Change(const char* name, std::int64_t delta) {
  auto change = MakeRef<TroopDelta>();
  change->CombatUnitType = Unit(name);
  change->Delta = delta;
  return change;
}

// The two Infantry1 entries are separate objects and still merge to 2 + 3 = 5 at the place of the
// first. A type with amount 0 keeps its entry.
TEST(ArmyStateEx, SumsPerTypeInOrderOfFirstAppearance) {
  auto first = MakeRef<ArmyState>();
  first->Troops = Troops({{"Infantry1", 2}, {"Archers1", 0}});
  auto second = MakeRef<ArmyState>();
  second->Troops = Troops({{"Siege1", 4}, {"Infantry1", 3}});
  // The empty reference in the middle has to be skipped, not dereferenced.
  const std::vector<Ref<ArmyState>> armies{first, {}, second};
  const auto total = ArmyStateEx::Sum(armies);
  EXPECT_EQ(Text(total->Troops), "Infantry1=5 Archers1=0 Siege1=4 ");
  EXPECT_TRUE(Same(total->Troops[0]->CombatUnitType, first->Troops[0]->CombatUnitType));
  // The total needs troops of its own. Adding into the first army's troop would turn this 2 into
  // 5.
  EXPECT_EQ(first->Troops[0]->Amount, 2u);
}

// Infantry1 falls to 5 - 5 = 0 and leaves the list, Siege1 is new and goes to the end, and
// Archers1 takes a change of 0 silently before growing to 3 + 4 = 7.
TEST(ArmyStateEx, ChangesApplyInOrderAndNeverGoNegative) {
  test::CommonLogSink log;
  auto troops = Troops({{"Infantry1", 5}, {"Archers1", 3}});
  ArmyStateEx::ApplyDelta(troops,
                          {Change("Infantry1", -5), Change("Siege1", 2), Change("Archers1", 0), Change("Archers1", 4)});
  EXPECT_EQ(Text(troops), "Archers1=7 Siege1=2 ");
  EXPECT_TRUE(log.Errors.empty());

  // Amounts are unsigned, so 7 - 8 would wrap to a huge number. Instead the troop is removed and
  // the mismatch is logged with the caller's context text.
  ArmyStateEx::Decrease(troops, Unit("Archers1"), 8, "march 12");
  EXPECT_EQ(Text(troops), "Siege1=2 ");
  ASSERT_EQ(log.Errors.size(), 1u);
  EXPECT_TRUE(
      log.Errors[0].starts_with("Inconsistent army state after Decrease; State before: 7 troops of type "
                                "Archers1, decreased by: 8 of type Archers1, infoContext: 'march 12' : "
                                "StackTrace: "))
      << log.Errors[0];

  // The smallest 64-bit value has no positive counterpart in the signed type, so its magnitude
  // must be formed unsigned to read 9223372036854775808. A decrease of a type that is not in the
  // list logs "null" as the state and adds no entry.
  ArmyStateEx::ApplyDelta(troops, *Change("Spies1", std::numeric_limits<std::int64_t>::min()));
  EXPECT_EQ(Text(troops), "Siege1=2 ");
  ASSERT_EQ(log.Errors.size(), 2u);
  EXPECT_NE(log.Errors[1].find("State before: null, decreased by: 9223372036854775808 of type Spies1"),
            std::string::npos);

  // Adding zero of an absent type logs an error and creates no empty entry; for a type already
  // present, as below, it passes without a log entry.
  ArmyStateEx::Increase(troops, Unit("Spies1"), 0);
  EXPECT_EQ(Text(troops), "Siege1=2 ");
  ASSERT_EQ(log.Errors.size(), 3u);
  EXPECT_TRUE(log.Errors[2].starts_with("Increase army state but ZERO: "));
  ArmyStateEx::Increase(troops, Unit("Siege1"), 0);
  EXPECT_EQ(log.Errors.size(), 3u);
}

// A troop needs its unit type: appending one for a change without type fails and leaves the list, as does a sum.
TEST(ArmyStateEx, TroopsWithoutUnitTypeAreRefused) {
  auto troops = Troops({{"Siege1", 2}});
  // Caught by hand and not with EXPECT_THROW, because the start of the message is checked as well.
  try {
    ArmyStateEx::Increase(troops, {}, 3);
    FAIL() << "no error";
  } catch (const ArgumentNullError& error) {
    EXPECT_TRUE(std::string_view(error.what()).starts_with("combatUnitType should be not null")) << error.what();
  }
  EXPECT_EQ(Text(troops), "Siege1=2 ");
  auto army = MakeRef<ArmyState>();
  army->Troops.push_back(MakeRef<Troop>());
  const std::vector<Ref<ArmyState>> armies{army};
  EXPECT_THROW(ArmyStateEx::Sum(armies), ArgumentNullError);
}

Ref<SimpleBoostValue> Boost(BoostKind kind, std::uint64_t value) {
  auto boost = MakeRef<SimpleBoostValue>();
  boost->Kind = kind;
  boost->Value = value;
  return boost;
}

// Boosts of the level come first, then those of the gems, each kind standing where it first
// appeared. The march boost is 10 + 1 = 11, training is 5 from the level plus 2 from each of two
// gems, 9 in all, and spying is 7 + 7 = 14.
TEST(EquipmentItemBoosts, LevelThenGemsSummedPerKind) {
  test::BundleLoader loader;
  auto equipment = MakeRef<EquipmentDescriptor>();
  equipment->CroppedId = "Helmet1";
  equipment->Tier = 1;
  auto level = MakeRef<EquipmentLevelDescriptor>();
  level->EquipmentId = "Helmet1_3";
  level->ProvidedBoosts = {Boost(BoostKind::MarchSpeedPercent, 10), Boost(BoostKind::TrainSpeedPercent, 5),
                           Boost(BoostKind::MarchSpeedPercent, 1)};
  equipment->Levels = {level};
  loader.Bundle.EquipmentDescriptors = {equipment};
  auto gem = MakeRef<GemDescriptor>();
  gem->CroppedId = "Gem1";
  auto gemLevel = MakeRef<GemLevelDescriptor>();
  gemLevel->GemId = "Gem1_2";
  gemLevel->Boosts = {Boost(BoostKind::SpySpeedPercent, 7), Boost(BoostKind::TrainSpeedPercent, 2)};
  gem->Levels = {gemLevel};
  loader.Bundle.GemsDescriptors = {gem};
  const GameDataStorage storage(loader);

  EquipmentItem piece;
  // The piece carries just the id of its level, so both the level and its boosts are looked up in
  // the storage.
  piece.EquipmentDescriptorWithLevelCroppedId = "Helmet1_3";
  // Both slots hold the same gem, which must count twice, and the gap at slot 1 must not matter.
  for (const std::int64_t slot : {0, 2}) {
    auto filled = MakeRef<GemSlot>();
    filled->SlotNumber = slot;
    filled->GemId = MakeRef<GemId>();
    filled->GemId->Id = "Gem1_2";
    piece.InsertedGems.push_back(filled);
  }
  const auto boosts = EquipmentItemBoosts::GetAllProvidedBoosts(piece, storage);
  std::vector<std::pair<BoostKind, std::uint64_t>> sums;
  for (const auto& boost : boosts->Boosts) sums.emplace_back(boost->Kind, boost->Value);
  EXPECT_EQ(sums, (std::vector<std::pair<BoostKind, std::uint64_t>>{{BoostKind::MarchSpeedPercent, 11},
                                                                    {BoostKind::TrainSpeedPercent, 9},
                                                                    {BoostKind::SpySpeedPercent, 14}}));

  // One unknown gem makes the whole call fail, even though the other gem and the level still
  // resolve; no partial sum comes back.
  piece.InsertedGems.front()->GemId->Id = "Gem9_9";
  EXPECT_THROW(EquipmentItemBoosts::GetAllProvidedBoosts(piece, storage), KeyNotFoundError);
}

// Fills a bundle with three unit speeds and three game constants before each test. The tests build
// their storage from the loader themselves and then set the boosts they need.
struct SpeedTest : ::testing::Test {
  SpeedTest() {
    // Only the first entry names std::tuple; it fixes the element type for the braced entries
    // after it. The ull suffix makes the speed a 64-bit unsigned number.
    for (const auto& [name, kind, speed] : {std::tuple{"Infantry1", CombatUnitKind::Infantry, 1600ull},
                                            {"Cavalry1", CombatUnitKind::Cavalry, 1200ull},
                                            {"Spies1", CombatUnitKind::Spies, 1000ull}}) {
      auto unit = MakeRef<CombatUnitDescriptor>();
      unit->UnitType = MakeRef<CombatUnitType>();
      unit->UnitType->Kind = kind;
      unit->UnitType->Name = name;
      unit->Speed = speed;
      loader.Bundle.CombatUnitRequirements.push_back(unit);
    }
    // Constants are stored as text, so the speeds must be parsed from strings.
    for (const auto& [key, value] : {std::pair{"TradeConvoyBaseSpeed", "2000"},
                                     {"HeroMovingBaseSpeed", "800"},
                                     {"AllianceHallTradeConvoySpeed", "400"}}) {
      auto entry = MakeRef<GeneralConstDescriptor>();
      entry->Key = key;
      entry->Value = value;
      loader.Bundle.Consts.push_back(entry);
    }
  }

  // Puts one troop of each named unit into the army. Unit() marks everything as infantry, so the
  // kind is set again here.
  ArmyState Army(std::initializer_list<std::pair<const char*, CombatUnitKind>> units) {
    ArmyState army;
    for (const auto& [name, kind] : units) {
      auto troop = MakeRef<Troop>();
      troop->CombatUnitType = Unit(name);
      troop->CombatUnitType->Kind = kind;
      troop->Amount = 1;
      army.Troops.push_back(troop);
    }
    return army;
  }

  test::BundleLoader loader;
  test::FakeBoosts boosts;
};

// Turns a speed of the game data into cells per tick. For 1200 that is 1200 / 800 / 10'000'000 =
// 0.00000015, so 30 cells take 200'000'000 ticks.
constexpr double kPerTick = 1.0 / 800.0 / 10'000'000.0;

// Of 1600 and 1200 the slower one counts, even with one troop of each.
TEST_F(SpeedTest, TheSlowestUnitSetsThePaceThenTheMarchBoostsRaiseIt) {
  const GameDataStorage storage(loader);
  const auto army = Army({{"Infantry1", CombatUnitKind::Infantry}, {"Cavalry1", CombatUnitKind::Cavalry}});
  const auto plain = SpeedContainers::ArmySpeed(army, boosts, false, storage);
  EXPECT_DOUBLE_EQ(plain.Value, 1200 * kPerTick);
  EXPECT_EQ(SpeedContainers::TimeRequired(plain, KingdomLocation{0, 0, {}}, KingdomLocation{30, 0, {}}).Ticks(),
            200'000'000);
  EXPECT_EQ(SpeedContainers::TimeRequired(plain, KingdomLocation{3, 4, {}}, KingdomLocation{3, 4, {}}).Ticks(), 0);

  // Boost values count in thousandths here. With the hero, 150 and 100 are added before they
  // apply: 1600 × 1.25 = 2000. Without the hero only the 150 applies: 1600 × 1.15 = 1840.
  boosts.Values = {{BoostKind::MarchSpeedPercent, 150}};
  boosts.HeroValues = {{BoostKind::OverallSpeedPercent, 100}};
  const auto infantry = Army({{"Infantry1", CombatUnitKind::Infantry}});
  EXPECT_DOUBLE_EQ(SpeedContainers::ArmySpeed(infantry, boosts, true, storage).Value, 2000 * kPerTick);
  EXPECT_DOUBLE_EQ(SpeedContainers::ArmySpeed(infantry, boosts, false, storage).Value, 1840 * kPerTick);

  // The spy boost raises the unit's own speed first and the march boost multiplies the result:
  // 1000 × 1.1 × 1.1 = 1210. Adding the two would give 1200.
  boosts.Values = {{BoostKind::SpySpeedPercent, 100}, {BoostKind::MarchSpeedPercent, 100}};
  boosts.HeroValues.clear();
  EXPECT_DOUBLE_EQ(SpeedContainers::ArmySpeed(Army({{"Spies1", CombatUnitKind::Spies}}), boosts, false, storage).Value,
                   1210 * kPerTick);
  // An army without troops has no slowest unit, and its speed is 0.
  EXPECT_EQ(SpeedContainers::ArmySpeed(ArmyState{}, boosts, false, storage).Value, 0.0);
}

// Boosts that apply together are summed: the convoy moves at 2000 × (1 + 0.25 + 0.25) = 3000 and
// the hero at 800 × (1 + 0.25 + 0.5) = 1400. The alliance hall speed takes no boosts and stays at
// its constant.
TEST_F(SpeedTest, ConvoysAndTheHeroMoveAtTheGameConstantsRaisedByTheirBoosts) {
  const GameDataStorage storage(loader);
  boosts.Values = {
      {BoostKind::ConvoySpeedPercent, 250}, {BoostKind::OverallSpeedPercent, 250}, {BoostKind::HeroSpeedPercent, 500}};
  EXPECT_DOUBLE_EQ(SpeedContainers::GetTradeConvoySpeedContainer(boosts, storage).Value, 3000 * kPerTick);
  EXPECT_DOUBLE_EQ(SpeedContainers::GetHeroMovingSpeed(boosts, storage).Value, 1400 * kPerTick);
  EXPECT_DOUBLE_EQ(SpeedContainers::GetAllianceHallMovingSpeed(storage).Value, 400 * kPerTick);
}

// At 2 cells per tick, 5 cells take 2.5 ticks, rounded to 2, and 7 cells take 3.5, rounded to 4.
// With speed 0 the quotient is infinite, which no integer can hold, so the largest tick count
// stands for it.
TEST(SpeedContainers, TravelTimesRoundHalvesToEvenAndAStandstillNeverArrives) {
  const KingdomLocation origin{0, 0, {}};
  for (const auto& [cells, ticks] : {std::pair{5, 2}, {7, 4}, {3, 2}}) {
    EXPECT_EQ(SpeedContainers::TimeRequired(SpeedContainer{2.0, {}}, origin, KingdomLocation{cells, 0, {}}).Ticks(),
              ticks)
        << cells;
  }
  EXPECT_EQ(SpeedContainers::TimeRequired(SpeedContainer{}, origin, KingdomLocation{1, 0, {}}).Ticks(),
            std::numeric_limits<std::int64_t>::max());
}

// The stock changes by Delta per second since the state's last update: 1000 - 0.5 × 30 = 985. It
// reaches 0 after 2000 s and must stay there, since the amount is unsigned and -1500 after 5000 s
// could not be represented.
TEST(ResourceStateEx, ChangingStocksNeverGoBelowZero) {
  ResourceState state;
  state.LastUpdateState = 1'000 * kSecond;
  ResourceInfo stock;
  stock.Amount = 1'000;
  stock.Delta = -0.5;
  for (const auto& [after, amount] : {std::pair{30.0, 985ull}, {2'000.0, 0ull}, {5'000.0, 0ull}, {0.0, 1'000ull}}) {
    EXPECT_EQ(ResourceStateEx::AmountAt(stock, state, At(1'000 + after)), amount) << after;
  }
  stock.Delta = 0.7;
  EXPECT_EQ(ResourceStateEx::AmountAt(stock, state, At(1'003)), 1'002u);  // 2.1 truncates to 2
}

}  // namespace
}  // namespace orbisk
