// EventsCalendarManager: the events calendar that the server publishes (ladders, kingdom events, news, monster
// invasions and the alliance-hall cycle, each as archived, active or upcoming items), with the queries of the HUD,
// the events tab and the alliance-hall popup. Every CalendarStateUpdated push fetches the whole calendar again. Until
// the first calendar every query answers none, 0 or the empty text. Times are measured on the device's clock.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/ref.h"
#include "core/wall_clock.h"
#include "protocol/messages.h"
#include "state/a_client_manager.h"
#include "state/manager_event.h"
#include "state/rpc_source.h"

namespace orbisk {

class ActionServiceClient;

class EventsCalendarManager final : public AClientManager {
 public:
  using RpcSource = ::orbisk::RpcSource;
  using Items = std::vector<Ref<CalendarItemData>>;

  // `clock` must outlive the manager.
  EventsCalendarManager(const Lifetime& lifetime, RpcSource rpc, const IWallClock& clock);

  // Sends GetCalendar and applies the reply (which fires CalendarChanged); ends once the request has finished.
  engine::Routine Initialize() override;

  const Ref<CalendarState>& CalendarState() const noexcept { return _calendarState; }
  // The ladder items of the list that the kind names, in list order; none for another kind or without a calendar.
  std::optional<Items> GetLadders(LadderTimeKind kind) const;
  // The active kingdom events, then the active news, each in list order; none without a calendar.
  std::optional<Items> GetEvents() const;
  Ref<CalendarItemData> GetShieldEvent() const;
  // The finish time (UTC ticks) of the first active invasion of that monster kind; 0 when there is none.
  std::int64_t GetRemindMonsterTime(std::int32_t monsterKindId) const;
  // The countdown to that finish time, with seconds; the empty text when there is none.
  std::string GetRemindMonsterTimeStr(std::int32_t monsterKindId) const;
  // Ticks from now to the earliest finish among the active items; 0 without any.
  std::int64_t GetMinTimer() const;
  // Ticks from now to the finish of the active item at `index`, taken modulo their number (negative ones wrap).
  std::int64_t GetTimer(int index) const;

  void ListenEventsCalendarChanged(const Lifetime& lifetime, ManagerEvent<>::Handler handler);
  // The push CalendarStateUpdated: fetches the calendar again; replies are applied in the order they arrive.
  void OnEventsCalendarChanged(const Ref<CalendarStateUpdatedNotification>& notification);
  void SetCalendarState(const Ref<orbisk::CalendarState>& state);

 private:
  std::shared_ptr<IPromiseTask<Ref<orbisk::CalendarState>>> RequestCalendar();
  std::int64_t Now() const { return _clock.UtcNow().Ticks(); }

  RpcSource _rpc;
  const IWallClock& _clock;
  ManagerEvent<> _calendarListeners;
  Ref<orbisk::CalendarState> _calendarState;
};

}  // namespace orbisk
