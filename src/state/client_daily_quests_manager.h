// ClientDailyQuestsManager: today's daily quests of the three kinds (personal, alliance, premium) with the time of
// the next reset, as the server last sent them. Status pushes edit the container's list in place; a collected or
// expired quest leaves it; a pushed quest that is not held is not added. The server resets the list; the client
// starts no reset of its own. Until the first container every query answers 0, false, none or an empty list.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/promise_task.h"
#include "core/ref.h"
#include "core/wall_clock.h"
#include "gamedata/local_ticks.h"
#include "protocol/messages.h"
#include "state/a_client_manager.h"
#include "state/manager_event.h"
#include "state/rpc_source.h"

namespace orbisk {

class ClientDailyQuestsManager final : public AClientManager {
 public:
  using Clock = std::function<LocalTicks()>;
  // Every running server timer, in the order they became known.
  using AllTimers = std::function<std::vector<Ref<TimerInfo>>()>;

  // `now` is the game clock; `wall` the device's clock for the change stamps, and must outlive the manager.
  ClientDailyQuestsManager(const Lifetime& lifetime, RpcSource rpc, Clock now, AllTimers timers,
                           const IWallClock& wall);

  // Sends GetAllDailyQuests and ends once it has finished; the reply is applied as a refresh. Without a connection
  // it ends at once.
  engine::Routine Initialize() override;

  const Ref<DailyQuestContainer>& QuestsContainer() const noexcept { return _questsContainer; }
  std::int64_t ResetTime() const noexcept { return _questsContainer ? _questsContainer->ResetTime : 0; }
  int TotalCountQuests() const;
  int TotalCountCompletedQuests() const;
  int GetCountQuestsByKind(DailyQuestKind kind) const;
  int GetCountCompletedQuestsByKind(DailyQuestKind kind) const;
  // A quest of the kind that is available, started or completed.
  bool HaveQuestsByKind(DailyQuestKind kind) const;
  bool HaveActiveQuestForKind(DailyQuestKind kind) const;
  std::vector<Ref<DailyQuestInfo>> GetDailyQuests(DailyQuestKind kind) const;
  // The first quest whose timer has the same id text.
  Ref<DailyQuestInfo> GetQuestByTimer(const Ref<TimerId>& timer) const;
  // Whole seconds since the year 1 of the last change; now when nothing has changed yet. The kind is not read.
  std::int64_t GetLastChanges(DailyQuestKind kind) const;

  // The daily timer the HUD counts down: the first quest or refresh timer, unless a later quest timer finishes
  // strictly earlier. None without such a timer.
  Ref<TimerId> GetCurrentActiveTimer() const;
  // The HUD's countdown: that timer's time left, else the time to the reset; empty without a container.
  std::string ActiveTimer() const;

  // Sends GetAllDailyQuests; the reply refreshes the list. InvalidOperationError without a connection.
  std::shared_ptr<IPromiseTask<Ref<DailyQuestContainer>>> GetAllDailyQuests();
  // The push DailyQuestStatusChanged; fires also when nothing matched.
  void QuestStatusChanged(const Ref<DailyQuestInfo>& info);
  // The push DailyQuestsRefreshed: the container is replaced.
  void QuestsListRefreshed(const Ref<DailyQuestContainer>& container);

  void ListenQuestsListRefreshed(const Lifetime& lifetime, ManagerEvent<>::Handler handler);
  void ListenQuestStatusChange(const Lifetime& lifetime, ManagerEvent<Ref<DailyQuestInfo>>::Handler handler);

 private:
  template <class Predicate>
  int Count(Predicate predicate) const;
  std::int64_t NowSeconds() const;
  Ref<TimerInfo> ActiveDailyTimer() const;

  RpcSource _rpc;
  Clock _now;
  AllTimers _timers;
  const IWallClock& _wall;
  ManagerEvent<Ref<DailyQuestInfo>> _listeners;
  ManagerEvent<> _listenersRefresh;
  Ref<DailyQuestContainer> _questsContainer;
  std::int64_t _lastChange = 0;
};

}  // namespace orbisk
