#include "game/timer_manager.h"

#include <algorithm>

#include "core/catch.h"
#include "core/errors.h"

namespace orbisk {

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
    if (timer) Store(timer);
  }
}

void TimerManager::AddTimer(const Ref<TimerInfo>& timer) {
  if (!timer) return;
  Store(timer);
  Fire(*timer->Id, TimerAction::Added);
}

void TimerManager::UpdateTimer(const Ref<TimerInfo>& timer) {
  if (!timer) throw ArgumentNullError("timer");
  Store(timer);
  Fire(*timer->Id, TimerAction::Updated);
}

void TimerManager::RemoveTimer(const TimerId& id) {
  std::erase_if(_timers, [&](const Ref<TimerInfo>& held) { return *held->Id == id; });
  Fire(id, TimerAction::Finished);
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
  auto both = std::make_shared<LifetimeDefinition>(Lifetimes::CreateIntersection({_lifetime, lifetime}));
  auto entry = std::make_shared<Entry>(Entry{std::move(listener)});
  _listeners->push_back(entry);
  std::weak_ptr<std::vector<std::shared_ptr<Entry>>> list = _listeners;
  both->Lifetime().AddAction([list, entry, both] {
    entry->alive = false;
    if (auto listeners = list.lock()) std::erase(*listeners, entry);
  });
}

void TimerManager::Fire(const TimerId& id, TimerAction action) {
  auto listeners = *_listeners;
  for (auto it = listeners.rbegin(); it != listeners.rend(); ++it) {
    if (!(*it)->alive) continue;
    Catch::Error([&] { (*it)->listener(id, action); }, "Exception wile firing event: {0}");
  }
}

}  // namespace orbisk
