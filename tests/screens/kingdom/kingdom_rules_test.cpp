// The rules of the kingdom map's popups that need no map: which popup a cell opens, the typed coordinates, what is
// left in a deposit, what a gathering march can carry home, and how long a series of hits is.
#include <gtest/gtest.h>

#include <limits>

#include "protocol/messages.h"
#include "screens/kingdom/kingdom_move.h"
#include "screens/kingdom/monster_screens.h"
#include "screens/kingdom/resource_blocks.h"
#include "screens/kingdom/ruins_satellite.h"
#include "ui/navigation/kingdom_navigation.h"

namespace orbisk {
namespace {

using T = KingdomCellObjectType;

// Runs each row through ScreenFor and compares the screen it picks. The expected value is a
// variant because a cell leads either to a popup or to a tab of the map object window, and the
// test has to know which of the two to unpack.
TEST(KingdomRules, ACellOpensThePopupOfItsObjectsKind) {
  struct Case {
    T type;
    std::int32_t monsterKind;
    bool pc;
    std::variant<PopupId, MapObjectScreen::Tab> expected;
  };
  // The object type alone does not decide. A non-zero monster kind turns both generator types from
  // a mine into a monster camp, and the pc flag sends a monster to a window tab instead of its
  // popup.
  const Case cases[] = {
      {T::EmptyKingdomCell, 0, false, PopupId::EmptyCellPopUp},
      {T::ResourceGenerator, 0, false, PopupId::MineCellPopUp},
      {T::ResourceGenerator, 2, false, PopupId::MonsterCampPopUp},
      {T::RuinResourceGenerator, 2, false, PopupId::MonsterCampPopUp},
      {T::RuinResourceGenerator, 0, false, PopupId::MineCellPopUp},
      {T::UserCity, 0, false, PopupId::UserCityPopUp},
      {T::Monster, 1, false, PopupId::MonsterPopUp},
      {T::Monster, 1, true, MapObjectScreen::Tab{WindowId::Monster, 0}},
      {T::NPC_Village, 0, false, PopupId::NpcVillagePopup},
      {T::NPC_Orcs, 0, false, PopupId::NpcOrcsPopup},
      {T::PassiveRuins, 0, false, PopupId::RuinsPopUp},
      {T::SatelliteCity, 0, false, PopupId::SatelliteCity},
      {T::NpcCitadel, 0, false, PopupId::NpcCitadelPopup},
  };
  KingdomLocation location;
  location.X = 12;
  location.Y = 345;
  for (const auto& c : cases) {
    // Names the cell type in a failure message, as all rows share the assertions below.
    SCOPED_TRACE(EnumName(c.type));
    KingdomCellObjectRpc object;
    object.ObjectType = static_cast<std::int32_t>(c.type);
    object.MonsterKindId = c.monsterKind;
    const auto screen = KingdomNavigation::ScreenFor(location, &object, c.pc);
    ASSERT_TRUE(screen);
    // get_if yields null when the row expects a tab, which leads to the else branch. There only
    // the window is compared, not the tab's index.
    if (const auto* popup = std::get_if<PopupId>(&c.expected)) {
      EXPECT_EQ(std::get<PopupId>(screen->screen), *popup);
    } else {
      EXPECT_EQ(std::get<MapObjectScreen::Tab>(screen->screen).window, WindowId::Monster);
    }
    // The pointer form of any_cast returns null on a type mismatch, so this assertion ends the
    // test before the value form on the next line could throw. The cell's location must travel
    // with the screen, since the popup is opened from it.
    ASSERT_NE(std::any_cast<KingdomLocation>(&screen->data), nullptr);
    EXPECT_EQ(std::any_cast<KingdomLocation>(screen->data).Y, 345);
  }
}

// Covers the three results outside the table: a null object counts as an empty cell, an alliance
// hall passes its own id as data in place of the location, and a type number without a screen
// gives an empty result that callers must check before using it.
TEST(KingdomRules, AnUnknownCellIsFreeAHallOpensWithItsIdAndAnUnknownTypeOpensNothing) {
  KingdomLocation location;
  EXPECT_EQ(std::get<PopupId>(KingdomNavigation::ScreenFor(location, nullptr, false)->screen), PopupId::EmptyCellPopUp);

  KingdomCellObjectRpc hall;
  hall.ObjectType = static_cast<std::int32_t>(T::AllianceHall);
  hall.AllianceHallId = MakeRef<AllianceHallId>();
  hall.AllianceHallId->Id = 3;
  const auto screen = KingdomNavigation::ScreenFor(location, &hall, false);
  EXPECT_EQ(std::get<PopupId>(screen->screen), PopupId::AllianceHallPopUp);
  EXPECT_EQ(std::any_cast<AllianceHallId>(screen->data).Id, 3);

  KingdomCellObjectRpc unknown;
  unknown.ObjectType = 11;
  EXPECT_FALSE(KingdomNavigation::ScreenFor(location, &unknown, false));
}

// The map has 512 columns and 1024 rows counted from 0, so 511 and 1023 are the last valid values.
// The whole text must be a number: an empty field, letters, a minus sign and a trailing character
// as in "7x" are each refused.
TEST(KingdomRules, TypedCoordinatesMustLieOnTheMap) {
  using C = KingdomMoveByCoordinatesContent;
  EXPECT_TRUE(C::ValidatePositions("511", "1023"));
  EXPECT_TRUE(C::ValidatePositions("0", "0"));
  for (const auto& [x, y] : {std::pair{"512", "1"}, {"1", "1024"}, {"-1", "1"}, {"abc", "1"}, {"1", ""}, {"7x", "1"}}) {
    EXPECT_FALSE(C::ValidatePositions(x, y)) << x << " " << y;
  }
}

TEST(KingdomRules, ADepositCountsDownFromItsLastUpdateAndNeverBelowNothing) {
  ResourceInfo wood;
  wood.Amount = 1000;
  wood.Delta = -0.5;
  // Times are in ticks of 100 nanoseconds, while Delta is an amount per second.
  constexpr std::int64_t second = 10'000'000;
  // 1000 - 0.5 × 100 s leaves 950. After 3000 s the sum would be 1000 - 1500 = -500, and since the
  // result is unsigned it has to be held at 0 before it is converted.
  EXPECT_EQ(ResourceAmountNow(wood, 0, 100 * second), 950u);
  EXPECT_EQ(ResourceAmountNow(wood, 0, 3000 * second), 0u);
  // Without a rate the deposit keeps its amount, however much time has passed.
  wood.Delta = 0;
  EXPECT_EQ(ResourceAmountNow(wood, 0, 3000 * second), 1000u);
  wood.Delta = -0.5;
  // The time since this update does not fit in 64 signed bits. A wrapped difference would turn
  // negative and make the deposit grow, so the elapsed time has to stay large and positive, which
  // empties it.
  EXPECT_EQ(ResourceAmountNow(wood, std::numeric_limits<std::int64_t>::min(), second), 0u) << "updated long ago";
}

// The deposit's amount has already shrunk by what the march took, so the limit adds that back:
// 10'000 left plus 2 × 100 s gathered gives 10'200. The smaller of this and the march's capacity
// wins.
TEST(KingdomRules, AGatheringMarchCarriesAtMostWhatTheDepositHeldWhenItBegan) {
  ResourceInfo food;
  food.Amount = 10'000;
  food.Delta = -2;
  EXPECT_EQ(GatheringInfo::MaxGathered(50'000, &food, 100), 10'200u);
  // Gathered turns the negative rate into a gain, 2 × 100 s = 200, and cuts it at the limit passed
  // last. Below, 2 × 10'000 s would be 20'000 but stops at 5'000.
  EXPECT_EQ(GatheringInfo::Gathered(food, 100, 10'200), 200u);
  EXPECT_EQ(GatheringInfo::MaxGathered(5'000, &food, 100), 5'000u) << "a smaller capacity keeps the capacity";
  EXPECT_EQ(GatheringInfo::Gathered(food, 10'000, 5'000), 5'000u) << "never more than the march carries";
  EXPECT_EQ(GatheringInfo::MaxGathered(0, &food, 100), 0u);
}

// The energy is divided by the cost of one hit and rounded down: 250 / 100 gives 2 and 1000 / 100
// gives 10. 150 / 100 gives 1, which is raised to 2. A cost of 0 gives 0 and must be caught before
// the division.
TEST(KingdomRules, ASeriesIsAtLeastTwoHitsOrAsManyAsTheEnergyPays) {
  EXPECT_EQ(AttackMonster::SeriesOf(250, 100), 2);
  EXPECT_EQ(AttackMonster::SeriesOf(150, 100), 2);
  EXPECT_EQ(AttackMonster::SeriesOf(1000, 100), 10);
  EXPECT_EQ(AttackMonster::SeriesOf(1000, 0), 0);
}

TEST(KingdomRules, AMonstersPreviewStandsLowerWhenTallerThanItsRectangleAndHigherWhenSmaller) {
  struct Case {
    float rectangle, figure, offset;
  };
  // The offset is the rectangle's height less the figure's: 200 - 230 = -30 moves it down, 200 -
  // 150 = 30 moves it up.
  for (auto [rectangle, figure, offset] : {Case{200, 230, -30}, Case{200, 150, 30}, Case{200, 200, 0}}) {
    EXPECT_FLOAT_EQ(MonsterBigDescription::PreviewOffset(rectangle, figure), offset) << figure;
  }
}

TEST(KingdomRules, APeriodicCountdownWrapsAroundAtTheEndOfEachCycle) {
  constexpr std::int64_t second = 10'000'000;
  const PeriodicTimer cycle(0, 600);
  // 1000 s into cycles of 600 s is 400 s into the second one, so 200 s are left. Exactly at a
  // start the full 600 shows, never 0.
  EXPECT_EQ(cycle.TimeLeft(1000 * second), 200);
  EXPECT_FLOAT_EQ(cycle.Progress(1000 * second), 400.0f / 600.0f);
  EXPECT_EQ(cycle.TimeLeft(0), 600);
  constexpr std::int64_t kLeast = std::numeric_limits<std::int64_t>::min();
  constexpr std::int64_t kMost = std::numeric_limits<std::int64_t>::max();
  // In each pair now - start exceeds the largest 64-bit value, so a plain signed subtraction would
  // overflow. The exact remainder is not checked, only that it stays within one cycle.
  for (const auto& [start, now] : {std::pair{kLeast, kMost}, {kLeast, std::int64_t{0}}, {std::int64_t{-1}, kMost}}) {
    const PeriodicTimer far(start, 600);
    EXPECT_TRUE(far.TimeLeft(now) >= 1 && far.TimeLeft(now) <= 600) << start << " at " << now;
    EXPECT_TRUE(far.Progress(now) >= 0 && far.Progress(now) < 1) << start << " at " << now;
  }
  // A period of 0 must be handled before the remainder and the quotient are taken, as both would
  // divide by it.
  const PeriodicTimer none(0, 0);
  EXPECT_EQ(none.TimeLeft(1000 * second), 0);
  EXPECT_EQ(none.Progress(1000 * second), 0.0f);
}

TEST(KingdomRules, ARuinsTitleTakesTheCityNameAsItStands) {
  EXPECT_EQ(RuinsTitle("Ruins of {0}", "Oakvale"), "Ruins of Oakvale");
  // Only the pattern's own {0} is replaced. Braces inside the name are copied and not scanned
  // again.
  EXPECT_EQ(RuinsTitle("Ruins of {0}", "{0} Old {1}"), "Ruins of {0} Old {1}") << "a name is never a format";
  // The name "NPC" counts as no name, and the pattern's trailing space remains.
  EXPECT_EQ(RuinsTitle("Ruins of {0}", "NPC"), "Ruins of ");
}

}  // namespace
}  // namespace orbisk
