// The events calendar: the push that fetches it again through the player state, and the queries over it.
#include "state/events_calendar_manager.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "core/time_span.h"
#include "model/format/data_format_ex.h"
#include "state/requesting_state_test.h"

namespace orbisk {
namespace {

constexpr std::int64_t Second = TimeSpan::FromSeconds(1).Ticks();

// Every item starts at the same moment, the beginning of 2020, so `finishSeconds` is both its
// length and its end counted from there. At the fixture's clock, five seconds in, an item of 30
// has 25 seconds left.
Ref<CalendarItemData> Item(CalendarEventKind kind, std::int64_t finishSeconds, std::int32_t monster = 0) {
  auto item = MakeRef<CalendarItemData>();
  item->Kind = kind;
  item->StartTimeUtcTicks = DateTime(2020, 1, 1).Ticks();
  item->DurationTicks = finishSeconds * Second;
  item->MonsterKindId = monster;
  return item;
}

std::string Kinds(const std::optional<EventsCalendarManager::Items>& items) {
  // Keeps "no answer" apart from an empty list, which gives an empty string.
  if (!items) return "none";
  std::string text;
  for (const auto& item : *items) text += std::string(EnumName(item->Kind)) + " ";
  return text;
}

struct CalendarTest : RequestingStateTest {
  // Five seconds into the calendar's items.
  CalendarTest() { wall.Set(DateTime(2020, 1, 1) + TimeSpan::FromSeconds(5)); }

  Ref<CalendarState> Calendar() {
    auto calendar = MakeRef<CalendarState>();
    calendar->ArchivedItems = {Item(CalendarEventKind::Ladder, 1), Item(CalendarEventKind::News, 1)};
    // The order is deliberately not by end time, so that a query that sorts can be told from one
    // that keeps the stored order. Each end time is different, which lets a timer value identify
    // its item.
    calendar->ActiveItems = {Item(CalendarEventKind::News, 30),        Item(CalendarEventKind::KingdomEvent, 20),
                             Item(CalendarEventKind::Monsters, 90, 7), Item(CalendarEventKind::News, 40),
                             Item(CalendarEventKind::Ladder, 10),      Item(CalendarEventKind::AllianceHallCycle, 50)};
    calendar->UpcomingItems = {Item(CalendarEventKind::Ladder, 100), Item(CalendarEventKind::Ladder, 200)};
    return calendar;
  }
};

TEST_F(CalendarTest, ThePushFetchesTheCalendarAgainAndEachReplyReplacesIt) {
  state.Load(MakeRef<UserFullState>(), pushes);
  int changes = 0;
  state.EventsCalendar().ListenEventsCalendarChanged(game.Lifetime(), [&] { ++changes; });
  pushes.Process("CalendarStateUpdated", OurSerializer::Serialize(CalendarStateUpdatedNotification{}));
  // A second push while the first request is still open sends its own request; the two are not
  // merged.
  pushes.Process("CalendarStateUpdated", OurSerializer::Serialize(CalendarStateUpdatedNotification{}));
  EXPECT_EQ(rpc.Sent(), (std::vector<std::string>{"GetCalendar", "GetCalendar"}));
  EXPECT_FALSE(state.EventsCalendar().CalendarState()) << "nothing is stored before a reply";
  auto first = Calendar();
  auto second = MakeRef<CalendarState>();
  rpc.Reply(first);
  rpc.Reply(second);
  EXPECT_EQ(changes, 2);
  EXPECT_TRUE(Same(state.EventsCalendar().CalendarState(), second)) << "replies apply in the order they arrive";
}

TEST_F(CalendarTest, WithoutACalendarEveryQueryAnswersNothing) {
  const auto& calendar = state.EventsCalendar();
  EXPECT_EQ(Kinds(calendar.GetLadders(LadderTimeKind::ActiveLadder)), "none");
  EXPECT_EQ(Kinds(calendar.GetEvents()), "none");
  EXPECT_FALSE(calendar.GetShieldEvent());
  EXPECT_EQ(calendar.GetRemindMonsterTime(7), 0);
  EXPECT_EQ(calendar.GetRemindMonsterTimeStr(7), "");
  EXPECT_EQ(calendar.GetMinTimer(), 0);
  EXPECT_EQ(calendar.GetTimer(0), 0);
}

TEST_F(CalendarTest, QueriesOverTheCalendar) {
  auto& calendar = state.EventsCalendar();
  calendar.SetCalendarState(Calendar());
  EXPECT_EQ(Kinds(calendar.GetLadders(LadderTimeKind::EndedLadder)), "Ladder ");
  EXPECT_EQ(Kinds(calendar.GetLadders(LadderTimeKind::ActiveLadder)), "Ladder ");
  EXPECT_EQ(Kinds(calendar.GetLadders(LadderTimeKind::UpcomingLadder)), "Ladder Ladder ");
  // A value outside the three kinds of ladder time gives no list, the same as having no calendar.
  EXPECT_EQ(Kinds(calendar.GetLadders(static_cast<LadderTimeKind>(4))), "none");
  // The active events come sorted by their end: 20, 30, 40. Ladders, monsters and the alliance
  // hall cycle are left out, and so is the archived News item.
  EXPECT_EQ(Kinds(calendar.GetEvents()), "KingdomEvent News News ");
  EXPECT_EQ(calendar.GetShieldEvent()->DurationTicks, 50 * Second);

  const std::int64_t invasionEnd = DateTime(2020, 1, 1).Ticks() + 90 * Second;
  EXPECT_EQ(calendar.GetRemindMonsterTime(7), invasionEnd);
  EXPECT_EQ(calendar.GetRemindMonsterTime(8), 0);
  // The invasion ends at second 90 and the clock stands at 5, which leaves 85.
  EXPECT_EQ(calendar.GetRemindMonsterTimeStr(7), DataFormatEx::ToTimerStr(TimeSpan::FromSeconds(85), true));
  EXPECT_EQ(calendar.GetRemindMonsterTimeStr(8), "");

  EXPECT_EQ(calendar.GetMinTimer(), 5 * Second) << "the active ladder ends first, at ten seconds";
  struct Case {
    int index;
    std::int64_t seconds;
  };
  // The index runs over the six active items in stored order and wraps round at both ends: 6 is
  // item 0 with 30 - 5 = 25 seconds, 8 is item 2 with 85, and -1 and -7 are both item 5 with 45. A
  // plain remainder would leave the negative ones negative.
  for (const Case c : {Case{0, 25}, Case{5, 45}, Case{6, 25}, Case{-1, 45}, Case{-7, 45}, Case{8, 85}}) {
    EXPECT_EQ(calendar.GetTimer(c.index), c.seconds * Second) << c.index;
  }
}

TEST_F(CalendarTest, AFailingListenerIsLoggedAndTheOthersRun) {
  // Announces the one error this test causes on purpose.
  log.ExpectErrors(1);
  int calls = 0;
  // The failing listener is registered first, so the second one's call shows that the exception
  // was caught per listener and did not end the round.
  state.EventsCalendar().ListenEventsCalendarChanged(game.Lifetime(), [] { throw InvalidOperationError("boom"); });
  state.EventsCalendar().ListenEventsCalendarChanged(game.Lifetime(), [&] { ++calls; });
  state.EventsCalendar().SetCalendarState(Calendar());
  EXPECT_EQ(calls, 1);
  ASSERT_EQ(log.Errors().size(), 1u);
  EXPECT_NE(log.Errors()[0].find("EventsCalendarManager->SetCalendarState"), std::string::npos);
}

TEST_F(CalendarTest, ItemsAtTheEndsOfTheRangeEndThereAndCountFromNow) {
  constexpr std::int64_t kLeast = std::numeric_limits<std::int64_t>::min();
  constexpr std::int64_t kMost = std::numeric_limits<std::int64_t>::max();
  auto late = Item(CalendarEventKind::Monsters, 0, 7);
  // Start plus length would overflow here and in the next item, in opposite directions. Each end
  // must stop at the limit of the range: the first at the largest value, the second at the
  // smallest.
  late->StartTimeUtcTicks = kMost;
  late->DurationTicks = kMost;
  auto early = Item(CalendarEventKind::News, 0);
  early->StartTimeUtcTicks = kLeast;
  early->DurationTicks = -1;
  auto calendar = MakeRef<CalendarState>();
  calendar->ActiveItems = {late, early};
  auto& events = state.EventsCalendar();
  events.SetCalendarState(calendar);
  const std::int64_t now = wall.UtcNow().Ticks();
  EXPECT_EQ(events.GetRemindMonsterTime(7), kMost) << "a start and a length past the range end at its end";
  EXPECT_EQ(events.GetRemindMonsterTimeStr(7), DataFormatEx::ToTimerStr(TimeSpan(kMost - now), true));
  EXPECT_EQ(events.GetTimer(0), kMost - now);
  // The time left is again a difference that does not fit, smallest value minus a positive `now`,
  // and it too stops at the limit. It also shows that this query returns negative times for ended
  // items instead of raising them to zero.
  EXPECT_EQ(events.GetMinTimer(), kLeast) << "an item that ended before the range began ended as long ago as can be";
}

}  // namespace
}  // namespace orbisk
