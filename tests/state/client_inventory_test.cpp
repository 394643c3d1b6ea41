/*
 * Checks how an inventory of counted records, some growing or shrinking at a rate, is read,
 * updated and watched. A record holds its count as of LastUpdate, and reads project it to the
 * clock that the fixture's At sets. Pushes and new states replace records, and listeners hear of
 * pushed changes. A pass entered on an ActionTimeline projects the records once a second, and
 * later tests compare the moment it asks to be woken with the moment a count turns. The timeline
 * runs on a frame clock of its own, so a test may have to move both clocks.
 */
#include "state/client_inventory.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "core/frame_clock.h"
#include "core/monotonic_clock.h"
#include "support/game_data_fixture.h"
#include "support/log_capture.h"

namespace orbisk {
namespace {

constexpr std::int64_t Start = 1'000'000 * TicksPerSecond;

// By default a record has no rate, no capacity and no maximum and is stamped at Start, so At(x)
// projects it over x seconds.
Ref<InventoryItem> Item(std::string id, std::uint64_t count, double delta = 0, std::uint64_t capacity = 0,
                        std::uint64_t maxValue = 0, std::int64_t lastUpdate = Start) {
  auto item = MakeRef<InventoryItem>();
  item->Itemid = std::move(id);
  item->Count = count;
  item->Delta = delta;
  item->Capacity = capacity;
  item->MaxValue = maxValue;
  item->LastUpdate = lastUpdate;
  return item;
}

Ref<InventoryItems> Push(std::vector<Ref<InventoryItem>> items) {
  auto push = MakeRef<InventoryItems>();
  push->Items = std::move(items);
  return push;
}

struct InventoryTest : ::testing::Test {
  ~InventoryTest() override { game.Terminate(); }

  // Counts from Start rather than from the last call, so a smaller number puts the clock back.
  void At(double seconds) { now = Start + static_cast<std::int64_t>(seconds * TicksPerSecond); }

  LogCapture log;
  LifetimeDefinition game = Lifetimes::Define(Lifetime::Eternal(), "Game");
  std::int64_t now = Start;
  ClientInventory inventory{game.Lifetime(), [this] { return LocalTicks(now); }};
};

TEST_F(InventoryTest, ProjectionFollowsRateCapacityAndBounds) {
  struct Case {
    const char* what;
    Ref<InventoryItem> item;
    double seconds;
    std::uint64_t expected;
  };
  // The elapsed time is rounded to whole seconds, halves to even, then multiplied by the rate:
  // 1000 + 0.5 * 10 = 1005. Capacity stops growth but cuts nothing already above it, and
  // consumption above capacity stands still as well. The maximum does cut: 15 + 10 = 25 becomes
  // 20, although the capacity of 100 leaves room.
  const std::vector<Case> cases = {
      {"grows", Item("Food", 1000, 0.5, 5000), 10, 1005},
      {"9.5 s counts 10 s", Item("Food", 1000, 1, 5000), 9.5, 1010},
      {"8.5 s counts 8 s", Item("Food", 1000, 1, 5000), 8.5, 1008},
      {"above capacity is not cut", Item("Food", 6000, 1, 5000), 100, 6000},
      {"consumption above capacity", Item("Food", 6000, -1, 5000), 100, 6000},
      {"never negative", Item("Food", 100, -2, 5000), 80, 0},
      {"bounded by the maximum", Item("Food", 15, 1, 100, 20), 10, 20},
      {"under a second", Item("Food", 15, 1, 100), 0.4, 15},
      {"no rate", Item("Gold", 7), 100, 7},
  };
  for (const auto& c : cases) {
    inventory.SetState({c.item});
    At(c.seconds);
    EXPECT_EQ(inventory.Get("Food") + inventory.Get("Gold"), c.expected) << c.what;
    EXPECT_EQ(inventory.GetSnapshot()[0]->Count, c.item->Count) << c.what << ": reads never write";
  }
}

TEST_F(InventoryTest, OnlyRecordsThatMovedAreProjectedAnew) {
  // Both stand still, Food at its capacity and Iron at zero, so reads hand out the stored record
  // instead of a projected copy.
  auto full = Item("Food", 10, 1, 10, 50);
  auto empty = Item("Iron", 0, -1, 10);
  inventory.SetState({full, empty, Item("Wood", 10, 1, 10)});
  At(5);
  EXPECT_TRUE(Same(inventory.GetEx("Food"), full)) << "full with a maximum: the stored record";
  EXPECT_TRUE(Same(inventory.GetEx("Iron"), empty)) << "nothing left to consume: the stored record";
  std::vector<std::string> moved;
  inventory.OnListenInventoryChanged(game.Lifetime(), [&](const Ref<InventoryItems>& items) {
    for (const auto& item : items->Items) moved.push_back(item->Itemid.Value() + std::to_string(item->Count));
    inventory.AllItems();  // a listener may read everything without firing again
  });
  // Reports Wood alone of the three: it is full like Food but has no maximum, and that difference
  // puts it among the updated.
  inventory.ProjectionPass();
  EXPECT_EQ(moved, std::vector<std::string>{"Wood10"}) << "at capacity without a maximum still counts as updated";
  EXPECT_EQ(inventory.AllItems().size(), 3u);
  EXPECT_EQ(moved.size(), 1u) << "AllItems fires nothing";
}

// The resources event comes before the store changes and the inventory event after it, so a
// listener of the first still reads 450 gold while a listener of the second reads 500.
TEST_F(InventoryTest, APushReportsResourceChangesThenStoresAndNotifies) {
  inventory.SetState({Item("Gold", 450), Item("Food", 100, 1, 1000), Item("CardXP_1", 3)});
  At(10);
  std::vector<std::string> journal;
  inventory.SubsribeResourcesDeltaChanged(game.Lifetime(), [&](const std::vector<Ref<InventoryItem>>& changes) {
    for (const auto& c : changes) journal.push_back("delta " + c->Itemid.Value() + std::to_string(int(c->Delta)));
    journal.push_back("gold then " + std::to_string(inventory.Get("Gold")));
  });
  inventory.OnListenInventoryChanged(game.Lifetime(), [&](const Ref<InventoryItems>& items) {
    journal.push_back("changed " + std::to_string(items->Items.size()) + " gold " +
                      std::to_string(inventory.Get("Gold")));
  });
  // The old side of a difference is the projected count: Gold gives 500 - 450 = 50, while Food has
  // grown to 100 + 10 = 110 and gives none. The record without an id is counted in the event's 5
  // but leaves 4 stored: Gold, Food, CardXP_1 and Stone.
  auto push = Push({Item("Gold", 500, 0, 0, 0, 0), Item("Food", 110, 1, 1000, 0, 0), Item("Stone", 40, 0, 0, 0, 0),
                    Item("CardXP_1", 9, 0, 0, 0, 0), Item("", 1)});
  inventory.ApplyChange(push);
  EXPECT_EQ(journal, (std::vector<std::string>{"delta Gold50", "delta Stone40", "gold then 450", "changed 5 gold 500"}))
      << "food equals its projection; a new item reports its whole count; cards are no resource";
  EXPECT_TRUE(Same(inventory.GetEx("Gold"), push->Items[0])) << "the pushed record itself is stored";
  EXPECT_EQ(push->Items[1]->LastUpdate, now) << "projection starts at receipt";
  EXPECT_EQ(inventory.Get("Food"), 110u);
  // From the receipt at 10 s, 0.4 s rounds to 0 and adds nothing, while the 2 s below add 2.
  At(10.4);
  EXPECT_EQ(inventory.Get("Food"), 110u);
  At(12);
  EXPECT_EQ(inventory.Get("Food"), 112u);
  EXPECT_EQ(inventory.GetSnapshot().size(), 4u) << "a record without an id is not stored";

  journal.clear();
  inventory.ApplyChange(Push({Item("Gold", 500, 0, 0, 0, 0)}));
  EXPECT_EQ(journal, std::vector<std::string>{"changed 1 gold 500"}) << "no change, no resources event";
  journal.clear();
  inventory.ApplyChange(Push({}));
  EXPECT_TRUE(journal.empty());
}

// A read of an item not held makes a record with count 0 and does not store it, so the snapshot
// still has 4. Fragments with count 0 are left out of the fragment list.
TEST_F(InventoryTest, ReadsOfItemsNotHeld) {
  inventory.SetState({Item("Booster_1", 2), Item("BoosterBig", 3), Item("FragmentGem3", 0), Item("FragmentGem4", 5)});
  auto missing = inventory.GetEx("Silver");
  EXPECT_EQ(missing->Itemid.Value(), "Silver");
  EXPECT_EQ(missing->Count, 0u);
  EXPECT_EQ(inventory.GetResource(ResourceType::Silver), 0u);
  EXPECT_EQ(inventory.GetSnapshot().size(), 4u);
  EXPECT_EQ(inventory.GetTotalBoostsCount(), 5u);
  ASSERT_EQ(inventory.GetGemFragment().size(), 1u);
  EXPECT_EQ(inventory.GetGemFragment()[0]->Itemid.Value(), "FragmentGem4");
}

TEST_F(InventoryTest, GemsByTypeAndBoostersByKindAsTheGameDataSay) {
  const auto data = testing::LoadGameData("orbisk-inventory-gd");
  inventory.LinkHero({.Data = [&] { return data.get(); }});
  std::string common, relic;
  for (const auto& gem : data->GetAllGems()) {
    std::string& slot = gem->Type == GemType::Common ? common : relic;
    if (slot.empty()) slot = gem->CroppedId.Value() + "_1";
  }
  ASSERT_FALSE(common.empty());
  ASSERT_FALSE(relic.empty());
  // Booster1 and Booster2 speed up building, Booster3 research.
  inventory.SetState({Item("Booster1", 2), Item("Booster2", 3), Item("Booster3", 4), Item("BoosterUnknown", 9),
                      Item(common, 1), Item(relic, 2), Item("Material1_1", 0), Item("Material2_1", 6)});
  EXPECT_EQ(inventory.GetBoostsCountByKind(BoostKind::BuildingSpeedPercent), 5u);
  EXPECT_EQ(inventory.GetBoostsCountByKind(BoostKind::ResearchSpeedPercent), 4u);
  EXPECT_EQ(inventory.GetTotalBoostsCount(), 18u) << "the unknown booster counts only in the total";
  EXPECT_EQ(inventory.GetGems().size(), 2u);
  ASSERT_EQ(inventory.GetGems(GemType::Relic).size(), 1u);
  EXPECT_EQ(inventory.GetGems(GemType::Relic)[0]->Itemid.Value(), relic);
  ASSERT_EQ(inventory.GetMaterials().size(), 1u);
  EXPECT_EQ(inventory.GetMaterials()[0]->Itemid.Value(), "Material2_1");
}

TEST_F(InventoryTest, TheProjectionPassRunsEverySecondOnTheTimelineUntilTheGameEnds) {
  SteppedFrameClock frames;
  ActionTimeline timeline(frames, 20);
  inventory.Init(timeline);
  inventory.SetState({Item("Food", 1, 1, 100)});
  int fired = 0;
  // Tied to the eternal lifetime, so the silence after the game ends comes from the pass and not
  // from a dropped listener.
  inventory.OnListenInventoryChanged(Lifetime::Eternal(), [&](const Ref<InventoryItems>&) { ++fired; });
  At(2);
  frames.BeginFrame(0.9f);
  timeline.Update();
  EXPECT_EQ(fired, 0);
  frames.BeginFrame(0.2f);
  timeline.Update();
  EXPECT_EQ(fired, 1);
  game.Terminate();
  frames.BeginFrame(1.0f);
  timeline.Update();
  EXPECT_EQ(fired, 1) << "nothing runs for an ended game";
  EXPECT_EQ(timeline.Count(), 0u);
}

// The seconds until a producing record shows another count: halfway into the second that turns it (whole seconds
// are rounded, halves to even), the soonest of the records, none for records that stand still or at their bound.
TEST_F(InventoryTest, TellsWhenAProducingCountShowsAnotherNumber) {
  struct Case {
    const char* what;
    std::vector<Ref<InventoryItem>> items;
    double at;
    std::optional<double> expected;
  };
  // The count shown is rounded to a whole number too. At 0.2 a second, 3 s give 10.6, shown as 11,
  // and the time rounds to 3 s from 2.5 s on; seen from 1.2 s that is 1.3 away. The next turn is
  // at 8 s with 11.6, so 7.5 - 2.6 = 4.9. At -0.25, 2 s give 9.5, still shown as 10, and 3 s give
  // 9.25, so again 2.5.
  const std::vector<Case> cases = {
      {"one a second", {Item("Food", 10, 1, 100)}, 0, 0.5},
      {"a fifth a second turns at 3 s", {Item("Food", 10, 0.2, 100)}, 0, 2.5},
      {"a fifth, 1.2 s on", {Item("Food", 10, 0.2, 100)}, 1.2, 1.3},
      {"after the turn, the next at 8 s", {Item("Food", 10, 0.2, 100)}, 2.6, 4.9},
      {"consumption: 9.5 shows 10", {Item("Food", 10, -0.25, 100)}, 0, 2.5},
      {"the soonest of two", {Item("Wood", 10, 0.2, 100), Item("Stone", 10, 1, 100)}, 0, 0.5},
      {"still", {Item("Food", 10), Item("Gold", 3)}, 0, std::nullopt},
      {"full", {Item("Food", 100, 1, 100, 1000)}, 0, std::nullopt},
      {"filled on the way", {Item("Food", 99, 1, 100, 1000)}, 3, std::nullopt},
      {"empty", {Item("Food", 0, -1, 100)}, 0, std::nullopt},
  };
  const auto total = [&](const Case& c) {
    std::uint64_t sum = 0;
    for (const auto& item : c.items) sum += inventory.Get(item->Itemid.Value());
    return sum;
  };
  for (const auto& c : cases) {
    inventory.SetState(c.items);
    At(c.at);
    const auto seconds = inventory.SecondsToNextWholeCount();
    ASSERT_EQ(seconds.has_value(), c.expected.has_value()) << c.what;
    if (!seconds) continue;
    EXPECT_NEAR(*seconds, *c.expected, 1e-6) << c.what;
    // The told moment is checked against real reads a hundredth of a second to each side, which
    // avoids asking at the half second itself, where rounding to even decides.
    const std::uint64_t before = total(c);
    At(c.at + *seconds - 0.01);
    EXPECT_EQ(total(c), before) << c.what << ": not yet";
    At(c.at + *seconds + 0.01);
    EXPECT_NE(total(c), before) << c.what << ": a count has turned";
  }
}

// Through the game's timeline, the pass wakes a sleeping loop only for its run that shows another count; once the
// period that made an inventory has ended, its entry is not asked, though that inventory is gone.
TEST_F(InventoryTest, ThePassWakesTheLoopOnlyForARunThatChangesACount) {
  SteppedFrameClock frames;
  ActionTimeline timeline(frames, 20);
  inventory.Init(timeline);
  inventory.SetState({Item("Food", 10, 0.25, 100)});
  // The pass is due in 1 s either way; the wake skips the runs that would show the same number.
  EXPECT_NEAR(*timeline.SecondsToNextDue(), 1, 1e-6);
  EXPECT_NEAR(*timeline.SecondsToNextWake(), 3, 1e-6) << "10.25 and 10.5 show 10; 10.75 from 2.5 s, the run at 3 s";
  inventory.SetState({Item("Food", 10, 1, 100, 1000), Item("Gold", 5)});
  EXPECT_NEAR(*timeline.SecondsToNextWake(), 1, 1e-6);
  inventory.SetState({Item("Food", 100, 1, 100, 1000)});
  EXPECT_FALSE(timeline.SecondsToNextWake()) << "a full store wakes nothing";
  auto period = Lifetimes::Define(game.Lifetime(), "Period");
  {
    // This inventory is destroyed at the end of the block while the timeline lives on, so its
    // period has to end first: an entry asked later would reach a destroyed object.
    ClientInventory ended(period.Lifetime(), [this] { return LocalTicks(now); });
    ended.Init(timeline);
    ended.SetState({Item("Food", 10, 1, 100)});
    EXPECT_NEAR(*timeline.SecondsToNextWake(), 1, 1e-6);
    period.Terminate();
  }
  EXPECT_FALSE(timeline.SecondsToNextWake()) << "the ended period's inventory is not asked";
}

// A count that turns after a run of the pass, before the loop asks again, is shown by the next run: that run wakes
// the loop, though the next turn from the asking on comes after it.
TEST_F(InventoryTest, ACountTurnedSinceTheLastRunWakesTheLoopForTheNextRun) {
  SteppedFrameClock frames;
  ActionTimeline timeline(frames, 20);
  inventory.Init(timeline);
  inventory.SetState({Item("Food", 10, 1, 100)});
  // The frame clock drives the timeline and At the projection, so both are moved by the same
  // amount.
  frames.BeginFrame(1.1f);
  At(1.1);
  timeline.Update();
  ASSERT_EQ(inventory.Get("Food"), 11u);
  frames.BeginFrame(0.5f);
  At(1.6);
  // Runs keep to whole seconds although the first came late, at 1.1 s: the next is at 2 s, 0.4
  // away from 1.6 s.
  EXPECT_NEAR(*timeline.SecondsToNextWake(), 0.4, 1e-5) << "12 from 1.5 s: the run at 2 s shows it";
  frames.BeginFrame(0.5f);
  At(2.1);
  timeline.Update();
  EXPECT_NEAR(*timeline.SecondsToNextWake(), 0.9, 1e-5) << "13 from 2.5 s: the run at 3 s";
}

// The loop asks the pass every frame when it next changes a count: the moment kept from one asking to the next is
// the one a fresh inventory over the same records finds, as the clock goes on within it and past it, when the clock
// goes back, and when a push, a new state or a record changed in place changes what the counts do. No run comes
// between: a count turned since the records' own shows at the next run.
TEST_F(InventoryTest, TheWakeKeptFromFrameToFrameIsTheOneFoundAfresh) {
  SteppedFrameClock frames;
  ActionTimeline timeline(frames, 20);
  inventory.Init(timeline);
  // Shares the records themselves, so a change made in place reaches both inventories. No frame
  // begins while the steps run, so both timelines stand at the same moment and have their first
  // run 1 s ahead.
  const auto fresh = [&] {
    ActionTimeline other(frames, 20);
    ClientInventory again(game.Lifetime(), [this] { return LocalTicks(now); });
    again.Init(other);
    again.SetState(inventory.GetSnapshot());
    return other.SecondsToNextWake();
  };
  struct Step {
    const char* what;
    double at;
    std::function<void()> change;
  };
  // The steps build on each other in this order, and told keeps one answer for each, so the
  // indexes read after the loop follow the table: 3 is past the turn, 8 the state standing still.
  // A step put in between shifts them.
  const std::vector<Step> steps = {
      {"first asked", 0, nullptr},
      {"within the second", 1.0, nullptr},
      {"just before the turn", 2.49, nullptr},
      {"past the turn", 2.6, nullptr},
      {"well on", 6.0, nullptr},
      {"the clock back", 1.0, nullptr},
      {"a slower rate pushed", 1.2, [&] { inventory.ApplyChange(Push({Item("Food", 10, 0.05, 100)})); }},
      {"a second producer pushed", 1.3, [&] { inventory.ApplyChange(Push({Item("Wood", 10, 1, 100)})); }},
      {"a new state standing still", 1.4, [&] { inventory.SetState({Item("Food", 10)}); }},
      {"a rate and room set in place", 1.5,
       [&] {
         // The snapshot holds the stored record, so this changes it without a call to the
         // inventory. The kept moment has to follow the record's new rate all the same.
         const auto food = inventory.GetSnapshot().front();
         food->Delta = 0.2;
         food->Capacity = 100;
       }},
      {"filled up", 900, nullptr},
  };
  inventory.SetState({Item("Food", 10, 0.2, 100)});
  std::vector<std::optional<double>> told;
  for (const auto& step : steps) {
    At(step.at);
    if (step.change) step.change();
    const auto kept = timeline.SecondsToNextWake();
    const auto found = fresh();
    ASSERT_EQ(kept.has_value(), found.has_value()) << step.what;
    if (kept) EXPECT_NEAR(*kept, *found, 1e-6) << step.what;
    told.push_back(kept);
  }
  EXPECT_NEAR(*told[0], 3, 1e-6) << "11 shows from 2.5 s, the run at 3 s";
  EXPECT_NEAR(*told[3], 1, 1e-6) << "11 shows from 2.5 s, and no run has shown it: the next run";
  EXPECT_FALSE(told[8]);
  EXPECT_TRUE(told[9]);
  EXPECT_NEAR(*told.back(), 1, 1e-6) << "filled up, and no run has shown it: the next run";
  frames.BeginFrame(1.5f);
  timeline.Update();
  EXPECT_FALSE(timeline.SecondsToNextWake()) << "once a run has shown the full store, nothing";
}

TEST_F(InventoryTest, UpdatesStampedAtTheEndsOfTheRangeProjectWithinTheBounds) {
  constexpr std::int64_t kLeast = std::numeric_limits<std::int64_t>::min();
  constexpr std::int64_t kMost = std::numeric_limits<std::int64_t>::max();
  struct Case {
    const char* what;
    Ref<InventoryItem> item;
    std::uint64_t expected;
  };
  // The clock minus the least value does not fit in 64 signed bits, so the elapsed time cannot
  // come from a plain subtraction. The first two rows end at capacity and at zero. A stamp ahead
  // of the clock counts as no time elapsed, so the count stays 10 rather than falling.
  const std::vector<Case> cases = {
      {"growing since the range began", Item("Food", 10, 1, 5000, 0, kLeast), 5000},
      {"spent since the range began", Item("Food", 10, -1, 5000, 0, kLeast), 0},
      {"stamped at the range's end", Item("Food", 10, 1, 5000, 0, kMost), 10},
  };
  for (const auto& c : cases) {
    inventory.SetState({c.item});
    EXPECT_EQ(inventory.Get("Food"), c.expected) << c.what;
    if (const auto seconds = inventory.SecondsToNextWholeCount()) EXPECT_GE(*seconds, 0) << c.what;
  }
}

}  // namespace
}  // namespace orbisk
