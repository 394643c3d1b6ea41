/*
 * Keeps the last calendar received and answers queries by filtering its lists or by measuring from
 * the clock to an item's finish time. Initialize and the update push share one path:
 * RequestCalendar sends the request, and its reply goes to SetCalendarState, which swaps the whole
 * calendar and then fires the listeners. Queries request nothing, so they show the held calendar
 * until the next reply replaces it.
 */
#include "state/events_calendar_manager.h"

#include <algorithm>
#include <limits>

#include "core/time_between.h"
#include "core/time_span.h"
#include "engine/scene/task_await.h"
#include "model/format/data_format_ex.h"
#include "model/items/bank_offer_ex.h"
#include "net/action_service_client.h"

namespace orbisk {

namespace {

using CalendarItemDataEx::FinishTime;

// Keeps the order of the list and drops null entries, so callers can dereference what they get
// without a check.
EventsCalendarManager::Items OfKind(const EventsCalendarManager::Items& items, CalendarEventKind kind) {
  EventsCalendarManager::Items found;
  std::ranges::copy_if(items, std::back_inserter(found),
                       [kind](const auto& item) { return item && item->Kind == kind; });
  return found;
}

}  // namespace

EventsCalendarManager::EventsCalendarManager(const Lifetime& lifetime, RpcSource rpc, const IWallClock& clock)
    : AClientManager(lifetime),
      _rpc(std::move(rpc)),
      _clock(clock),
      _calendarListeners(lifetime, "Exception while firing event EventsCalendarManager->SetCalendarState: {0}") {}

engine::Routine EventsCalendarManager::Initialize() {
  auto task = RequestCalendar();
  // Without a connection there is no request to wait for, so the routine ends at once and the
  // manager stays without a calendar until a later request succeeds.
  if (!task) co_return;
  while (!task->Finished()) co_await engine::NextFrame{};
}

std::shared_ptr<IPromiseTask<Ref<orbisk::CalendarState>>> EventsCalendarManager::RequestCalendar() {
  ActionServiceClient* rpc = _rpc ? _rpc() : nullptr;
  if (!rpc) return nullptr;
  auto task = rpc->GetCalendar(Ref<Void>());
  // The callback uses this, so it is bound to the manager's lifetime.
  task->Then(ManagerLifetime(), [this](const Ref<orbisk::CalendarState>& state) { SetCalendarState(state); });
  return task;
}

// A calendar without ladders gives an empty list, which differs from nullopt, the answer when no
// calendar has come yet.
std::optional<EventsCalendarManager::Items> EventsCalendarManager::GetLadders(LadderTimeKind kind) const {
  if (!_calendarState) return std::nullopt;
  switch (kind) {
    case LadderTimeKind::EndedLadder: return OfKind(_calendarState->ArchivedItems, CalendarEventKind::Ladder);
    case LadderTimeKind::ActiveLadder: return OfKind(_calendarState->ActiveItems, CalendarEventKind::Ladder);
    case LadderTimeKind::UpcomingLadder: return OfKind(_calendarState->UpcomingItems, CalendarEventKind::Ladder);
  }
  return std::nullopt;
}

// Two passes over the active items put the groups in order: a news item A listed before a kingdom
// event B comes out as B, A.
std::optional<EventsCalendarManager::Items> EventsCalendarManager::GetEvents() const {
  if (!_calendarState) return std::nullopt;
  Items events = OfKind(_calendarState->ActiveItems, CalendarEventKind::KingdomEvent);
  std::ranges::copy(OfKind(_calendarState->ActiveItems, CalendarEventKind::News), std::back_inserter(events));
  return events;
}

// With several active cycles the first in list order is taken; null stands for both no calendar
// and no such item.
Ref<CalendarItemData> EventsCalendarManager::GetShieldEvent() const {
  if (!_calendarState) return {};
  Items shields = OfKind(_calendarState->ActiveItems, CalendarEventKind::AllianceHallCycle);
  return shields.empty() ? Ref<CalendarItemData>() : shields.front();
}

std::int64_t EventsCalendarManager::GetRemindMonsterTime(std::int32_t monsterKindId) const {
  if (!_calendarState) return 0;
  for (const auto& item : OfKind(_calendarState->ActiveItems, CalendarEventKind::Monsters)) {
    if (item->MonsterKindId == monsterKindId) return FinishTime(*item);
  }
  return 0;
}

std::string EventsCalendarManager::GetRemindMonsterTimeStr(std::int32_t monsterKindId) const {
  const std::int64_t finish = GetRemindMonsterTime(monsterKindId);
  // 0 means that no invasion was found, and formatting it would give a countdown to tick 0.
  if (finish == 0) return {};
  return DataFormatEx::ToTimerStr(TimeBetween(Now(), finish), true);
}

// Finds the smallest finish time first and reads the clock once at the end. With finishes at 500
// and 300 and the clock at 100 the result is 200. The optional avoids a made-up starting value for
// the minimum.
std::int64_t EventsCalendarManager::GetMinTimer() const {
  if (!_calendarState) return 0;
  std::optional<std::int64_t> earliest;
  for (const auto& item : _calendarState->ActiveItems) {
    if (item && (!earliest || FinishTime(*item) < *earliest)) earliest = FinishTime(*item);
  }
  return earliest ? TimeBetween(Now(), *earliest).Ticks() : 0;
}

std::int64_t EventsCalendarManager::GetTimer(int index) const {
  if (!_calendarState || _calendarState->ActiveItems.empty()) return 0;
  // The count is made signed because a negative index combined with an unsigned size would be
  // converted to a huge positive number.
  const auto count = static_cast<std::int64_t>(_calendarState->ActiveItems.size());
  // The remainder in C++ takes the sign of the index, hence the added count. With three items,
  // index -1 gives -1, then 2, and stays 2; index 4 gives 1, then 4, and ends at 1.
  const std::int64_t at = ((index % count) + count) % count;
  const auto& item = _calendarState->ActiveItems[static_cast<std::size_t>(at)];
  return item ? TimeBetween(Now(), FinishTime(*item)).Ticks() : 0;
}

void EventsCalendarManager::ListenEventsCalendarChanged(const Lifetime& lifetime, ManagerEvent<>::Handler handler) {
  _calendarListeners.Subscribe(lifetime, std::move(handler));
}

// The push serves only as a signal: its content is not read, and nobody waits for the request it
// starts.
void EventsCalendarManager::OnEventsCalendarChanged(const Ref<CalendarStateUpdatedNotification>&) { RequestCalendar(); }

void EventsCalendarManager::SetCalendarState(const Ref<orbisk::CalendarState>& state) {
  // Stored before firing, so that listeners querying the manager see the new calendar.
  _calendarState = state;
  _calendarListeners.Fire();
}

}  // namespace orbisk
