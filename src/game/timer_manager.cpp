/*
 * Holds timers in a vector in order of arrival, with a map from id to slot for direct lookup.
 * Removing one only empties its slot, so other slots keep their numbers until Compact closes the
 * gaps. Add, update and remove change the store first and then tell the listeners, who therefore
 * see the new state.
 */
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

// The size taken before the push is the new timer's slot: with 3 slots it gets number 3. A known
// id keeps its slot and only the timer in it is replaced.
void TimerManager::Store(const Ref<TimerInfo>& timer) {
  const auto [place, added] = _places.try_emplace(*timer->Id, _timers.size());
  if (added) {
    _timers.push_back(timer);
  } else {
    _timers[place->second] = timer;
  }
}

// Keeps the order of the remaining timers and rewrites their slot numbers. Ids of emptied slots
// must already be gone from the map, since nothing is erased from it here.
void TimerManager::Compact() {
  std::erase_if(_timers, [](const Ref<TimerInfo>& held) { return !held; });
  _removed = 0;
  for (std::size_t i = 0; i < _timers.size(); ++i) _places[*_timers[i]->Id] = i;
}

// Merges rather than replaces: timers missing from the list stay, and no listener is told.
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
  if (const auto found = _places.find(id); found != _places.end()) {
    _timers[found->second].Reset();
    _places.erase(found);
    // Compacting only when more than half the slots are empty keeps removal cheap on average. With
    // 4 slots the first two removals leave gaps, and the third (3 > 2) closes them.
    if (++_removed > _timers.size() / 2) Compact();
  }
  // Told even for an id that was not held.
  _listeners.FireReversed(id, TimerAction::Finished);
}

Ref<TimerInfo> TimerManager::GetTimerInfo(const TimerId& id) const {
  const auto found = _places.find(id);
  return found == _places.end() ? Ref<TimerInfo>{} : _timers[found->second];
}

// With several timers of one kind, the one in the lowest slot is returned. Emptied slots are
// skipped.
Ref<TimerInfo> TimerManager::GetTimerInfo(TimerKind kind) const {
  auto found =
      std::ranges::find_if(_timers, [&](const Ref<TimerInfo>& held) { return held && held->TimerKind == kind; });
  return found == _timers.end() ? Ref<TimerInfo>{} : *found;
}

std::vector<Ref<TimerInfo>> TimerManager::GetAllTimers() const {
  std::vector<Ref<TimerInfo>> held;
  held.reserve(_timers.size() - _removed);
  for (const auto& timer : _timers) {
    if (timer) held.push_back(timer);
  }
  return held;
}

void TimerManager::ListenTimerChange(const Lifetime& lifetime, Listener listener) {
  _listeners.Add(_lifetime, lifetime, std::move(listener));
}

}  // namespace orbisk
