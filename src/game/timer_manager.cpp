#include "game/timer_manager.h"

#include <algorithm>

#include "core/errors.h"
#include "core/log.h"

namespace orbisk {

namespace {

// A timer without an id could be neither found nor removed again: it is left out.
bool HasId(const Ref<TimerInfo>& timer) {
  if (timer->Id) return true;
  Log::Warning("A timer without an id is ignored");
  return false;
}

}  // namespace

TimerManager::TimerManager(const Lifetime& lifetime) : _lifetime(lifetime) {}

void TimerManager::Store(const Ref<TimerInfo>& timer) {
  const TimerId& id = *timer->Id;
  auto found = std::ranges::find_if(_timers, [&](const Ref<TimerInfo>& held) { return *held->Id == id; });
  if (found != _timers.end()) {
    *found = timer;
  } else {
    _timers.push_back(timer);
  }
}

void TimerManager::SetState(const std::vector<Ref<TimerInfo>>& timers) {
  for (const auto& timer : timers) {
    if (timer && HasId(timer)) Store(timer);
  }
}

void TimerManager::AddTimer(const Ref<TimerInfo>& timer) {
  if (!timer || !HasId(timer)) return;
  Store(timer);
  _listeners.FireReversed(*timer->Id, TimerAction::Added);
}

void TimerManager::UpdateTimer(const Ref<TimerInfo>& timer) {
  if (!timer) throw ArgumentNullError("timer");
  if (!HasId(timer)) return;
  Store(timer);
  _listeners.FireReversed(*timer->Id, TimerAction::Updated);
}

void TimerManager::RemoveTimer(const TimerId& id) {
  std::erase_if(_timers, [&](const Ref<TimerInfo>& held) { return *held->Id == id; });
  _listeners.FireReversed(id, TimerAction::Finished);
}

Ref<TimerInfo> TimerManager::GetTimerInfo(const TimerId& id) const {
  auto found = std::ranges::find_if(_timers, [&](const Ref<TimerInfo>& held) { return *held->Id == id; });
  return found == _timers.end() ? Ref<TimerInfo>{} : *found;
}

Ref<TimerInfo> TimerManager::GetTimerInfo(TimerKind kind) const {
  auto found = std::ranges::find_if(_timers, [&](const Ref<TimerInfo>& held) { return held->TimerKind == kind; });
  return found == _timers.end() ? Ref<TimerInfo>{} : *found;
}

void TimerManager::ListenTimerChange(const Lifetime& lifetime, Listener listener) {
  _listeners.Add(_lifetime, lifetime, std::move(listener));
}

}  // namespace orbisk
