/*
 * Holds the latest daily quest container from the server and answers questions about it by
 * filtering its quests on each call. A refreshed list replaces the container whole, while a status
 * push replaces or removes single quests inside it. Both note the time of the change and update
 * the held data before they fire their listeners. Until a container arrives, counts are zero and
 * lists are empty. The countdown text combines the container's reset time with timers read from an
 * outside source.
 */
#include "state/client_daily_quests_manager.h"

#include <algorithm>
#include <utility>

#include "core/errors.h"
#include "core/time_between.h"
#include "core/time_span.h"
#include "engine/scene/task_await.h"
#include "gamedata/messages/timer_info_ex.h"
#include "model/format/data_format_ex.h"
#include "net/action_service_client.h"

namespace orbisk {

namespace {

bool IsDailyTimer(TimerKind kind) { return kind == TimerKind::DailyQuestTimer || kind == TimerKind::DailyQuestRefresh; }

}  // namespace

ClientDailyQuestsManager::ClientDailyQuestsManager(const Lifetime& lifetime, RpcSource rpc, Clock now, AllTimers timers,
                                                   const IWallClock& wall)
    : AClientManager(lifetime),
      _rpc(std::move(rpc)),
      _now(std::move(now)),
      _timers(std::move(timers)),
      _wall(wall),
      _listeners(lifetime, "Exception while firing event DailyQuestsManager->QuestStatusChanged: {0}"),
      _listenersRefresh(lifetime, "Exception while firing event DailyQuestsManager->QuestsListChanged: {0}") {}

engine::Routine ClientDailyQuestsManager::Initialize() {
  // Tested first because GetAllDailyQuests throws without a connection; start-up then simply ends
  // with no quests held.
  if (!CurrentRpc(_rpc)) co_return;
  auto task = GetAllDailyQuests();
  while (!task->Finished()) co_await engine::NextFrame{};
}

template <class Predicate>
int ClientDailyQuestsManager::Count(Predicate predicate) const {
  // Handles the missing container and null entries for all the counters, so their predicates can
  // take a plain reference.
  if (!_questsContainer) return 0;
  return static_cast<int>(std::ranges::count_if(
      _questsContainer->Quests, [&](const Ref<DailyQuestInfo>& quest) { return quest && predicate(*quest); }));
}

int ClientDailyQuestsManager::TotalCountQuests() const {
  // Counts only quests in the available state, so started and completed ones are left out.
  return Count([](const DailyQuestInfo& q) { return q.QuestState == DailyQuestState::QuestAvailableState; });
}

int ClientDailyQuestsManager::TotalCountCompletedQuests() const {
  return Count([](const DailyQuestInfo& q) { return q.QuestState == DailyQuestState::QuestCompletedState; });
}

int ClientDailyQuestsManager::GetCountQuestsByKind(DailyQuestKind kind) const {
  return Count([kind](const DailyQuestInfo& q) {
    return q.QuestKind == kind && q.QuestState == DailyQuestState::QuestAvailableState;
  });
}

int ClientDailyQuestsManager::GetCountCompletedQuestsByKind(DailyQuestKind kind) const {
  return Count([kind](const DailyQuestInfo& q) {
    return q.QuestKind == kind && q.QuestState == DailyQuestState::QuestCompletedState;
  });
}

bool ClientDailyQuestsManager::HaveQuestsByKind(DailyQuestKind kind) const {
  return Count([kind](const DailyQuestInfo& q) {
           // Relies on the numeric order of the states: whatever sorts before QuestCollectedState
           // counts, so reordering that enum would change the result.
           return q.QuestKind == kind && static_cast<std::int32_t>(q.QuestState) <
                                             static_cast<std::int32_t>(DailyQuestState::QuestCollectedState);
         }) > 0;
}

bool ClientDailyQuestsManager::HaveActiveQuestForKind(DailyQuestKind kind) const {
  return Count([kind](const DailyQuestInfo& q) {
           return q.QuestKind == kind && q.QuestState == DailyQuestState::QuestStartedState;
         }) > 0;
}

std::vector<Ref<DailyQuestInfo>> ClientDailyQuestsManager::GetDailyQuests(DailyQuestKind kind) const {
  std::vector<Ref<DailyQuestInfo>> quests;
  if (!_questsContainer) return quests;
  std::ranges::copy_if(_questsContainer->Quests, std::back_inserter(quests),
                       [kind](const Ref<DailyQuestInfo>& quest) { return quest && quest->QuestKind == kind; });
  return quests;
}

Ref<DailyQuestInfo> ClientDailyQuestsManager::GetQuestByTimer(const Ref<TimerId>& timer) const {
  if (!_questsContainer || !timer) return {};
  const auto found = std::ranges::find_if(
      _questsContainer->Quests, [&](const Ref<DailyQuestInfo>& quest) { return quest && quest->TimerId == timer; });
  return found == _questsContainer->Quests.end() ? Ref<DailyQuestInfo>{} : *found;
}

std::int64_t ClientDailyQuestsManager::NowSeconds() const { return _wall.UtcNow().Ticks() / kTicksPerSecond; }

std::int64_t ClientDailyQuestsManager::GetLastChanges(DailyQuestKind) const {
  // One timestamp serves all kinds, hence the unused parameter. Zero means no change has been seen
  // yet, and until then the answer moves along with the clock.
  return _lastChange != 0 ? _lastChange : NowSeconds();
}

Ref<TimerInfo> ClientDailyQuestsManager::ActiveDailyTimer() const {
  Ref<TimerInfo> candidate;
  for (const auto& timer : _timers ? _timers() : std::vector<Ref<TimerInfo>>{}) {
    if (!timer || !IsDailyTimer(timer->TimerKind)) continue;
    // The first daily timer of either kind becomes the candidate; afterwards only a
    // DailyQuestTimer that finishes sooner can replace it. For a refresh ending at 500, a quest
    // timer at 300 and a refresh at 100, in that order, the result is the one at 300.
    if (!candidate || (timer->FinishTime < candidate->FinishTime && timer->TimerKind == TimerKind::DailyQuestTimer)) {
      candidate = timer;
    }
  }
  return candidate;
}

Ref<TimerId> ClientDailyQuestsManager::GetCurrentActiveTimer() const {
  const Ref<TimerInfo> active = ActiveDailyTimer();
  return active ? active->Id : Ref<TimerId>{};
}

std::string ClientDailyQuestsManager::ActiveTimer() const {
  if (!_questsContainer) return {};
  const LocalTicks now = _now();
  if (const Ref<TimerInfo> active = ActiveDailyTimer()) {
    return DataFormatEx::ToTimerStr(TimerInfoEx::SecondsToFinish(*active, now));
  }
  // With no daily timer the text counts down to the container's reset time; the integer division
  // drops fractions of a second.
  return DataFormatEx::ToTimerStr(TimeLeftUntil(_questsContainer->ResetTime, now.Ticks()).Ticks() / kTicksPerSecond);
}

std::shared_ptr<IPromiseTask<Ref<DailyQuestContainer>>> ClientDailyQuestsManager::GetAllDailyQuests() {
  ActionServiceClient* rpc = CurrentRpc(_rpc);
  if (!rpc) throw InvalidOperationError("The daily quests have no connection to send requests on");
  auto task = rpc->GetAllDailyQuests(MakeRef<Void>());
  // Attached here so that the reply is stored whoever asked for it, while the caller can still
  // wait on the same task. The manager's lifetime is passed because the handler captures this.
  task->Then(ManagerLifetime(), [this](const Ref<DailyQuestContainer>& container) { QuestsListRefreshed(container); });
  return task;
}

void ClientDailyQuestsManager::QuestStatusChanged(const Ref<DailyQuestInfo>& info) {
  _lastChange = NowSeconds();
  if (_questsContainer && info->QuestId) {
    // Quests in these two states leave the list; any other state replaces the held record with the
    // pushed one.
    const bool gone = info->QuestState == DailyQuestState::QuestCollectedState ||
                      info->QuestState == DailyQuestState::QuestExpiredState;
    auto& quests = _questsContainer->Quests;
    // Runs from the back so that an erase shifts only entries already visited: removing index 2 of
    // 4 moves index 3 down, and the loop goes on at 1. It does not stop at a match, so duplicates
    // of the quest are treated alike.
    for (auto it = quests.size(); it-- > 0;) {
      const auto& held = quests[it];
      if (!held || !held->QuestId || held->QuestId->Id.Value() != info->QuestId->Id.Value()) continue;
      if (gone) {
        quests.erase(quests.begin() + static_cast<std::ptrdiff_t>(it));
      } else {
        quests[it] = info;
      }
    }
  }
  // Fires even when no held quest matched; such a quest is announced but not added to the list.
  _listeners.Fire(info);
}

void ClientDailyQuestsManager::QuestsListRefreshed(const Ref<DailyQuestContainer>& container) {
  // Set before firing, so listeners that query the manager already see the new list. Quests
  // missing from it are gone, as nothing is merged.
  _questsContainer = container;
  _lastChange = NowSeconds();
  _listenersRefresh.Fire();
}

void ClientDailyQuestsManager::ListenQuestsListRefreshed(const Lifetime& lifetime, ManagerEvent<>::Handler handler) {
  _listenersRefresh.Subscribe(lifetime, std::move(handler));
}

void ClientDailyQuestsManager::ListenQuestStatusChange(const Lifetime& lifetime,
                                                       ManagerEvent<Ref<DailyQuestInfo>>::Handler handler) {
  _listeners.Subscribe(lifetime, std::move(handler));
}

}  // namespace orbisk
