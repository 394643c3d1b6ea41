/*
 * Checks with a table of cases when TownTopOffersPart shows the alliance hall cycle: in state 1 it
 * appears once less than a day is left, exactly one day still hides it, states 0 and 2 show it
 * with five days left, and a null item is not shown.
 */
#include <gtest/gtest.h>

#include "core/time_span.h"
#include "protocol/messages.h"
#include "screens/hud/town_top_offers_part.h"

namespace orbisk {
namespace {

TEST(AllianceHallCycle, ShowsOutsideThePeaceAndInItsLastDay) {
  const std::int64_t start = TimeSpan::FromDays(1000).Ticks();
  const struct {
    std::int32_t state;
    TimeSpan left;
    bool shown;
  } cases[] = {
      {1, TimeSpan::FromDays(2), false}, {1, TimeSpan::FromHours(23), true}, {1, TimeSpan::FromDays(1), false},
      {0, TimeSpan::FromDays(5), true},  {2, TimeSpan::FromDays(5), true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.state);
    CalendarItemData cycle;
    cycle.CurrentAllianceHallState = c.state;
    cycle.StartTimeUtcTicks = start;
    cycle.DurationTicks = TimeSpan::FromDays(7).Ticks();
    // Counts back from the cycle's end: 23 hours left means 6 days and 1 hour after start.
    const std::int64_t now = start + cycle.DurationTicks - c.left.Ticks();
    EXPECT_EQ(TownTopOffersPart::ShowAllianceHallCycle(&cycle, now), c.shown) << c.left.Ticks();
  }
  EXPECT_FALSE(TownTopOffersPart::ShowAllianceHallCycle(nullptr, start));
}

}  // namespace
}  // namespace orbisk
