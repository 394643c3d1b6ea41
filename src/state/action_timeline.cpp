/*
 * Keeps the entries sorted with the latest due time first, so taking the next one is a pop from
 * the back of the vector. New entries and the repeats made by Update both go through Insert, which
 * keeps that order. SecondsToNextDue and SecondsToNextWake rely on it to tell a sleeping loop how
 * long it may wait.
 */
#include "state/action_timeline.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <string>

#include "core/errors.h"
#include "core/log.h"

namespace orbisk {

ActionTimeline::ActionTimeline(const IFrameClock& clock, int actionsCapacity) : _clock(clock) {
  // A negative capacity counts as 0; cast to size_t it would become a huge number that reserve
  // refuses with an exception.
  _entries.reserve(static_cast<std::size_t>(std::max(actionsCapacity, 0)));
}

void ActionTimeline::AddAction(const Lifetime& owner, const Action& action, float deltaSeconds, float repeatDelta,
                               WakeRule wake) {
  if (!action) throw ArgumentNullError("action");
  // NaN marks a one-shot entry and passes. An interval of 0 would put the entry back at its old
  // due time, and Update would never leave its loop.
  if (!std::isnan(repeatDelta) && !(repeatDelta > 0)) {
    throw ArgumentOutOfRangeError("repeatDelta", std::to_string(repeatDelta), "A repeat interval must be positive");
  }
  if (owner.IsTerminated()) return;
  auto rule = wake ? std::make_shared<const WakeRule>(std::move(wake)) : nullptr;
  Insert({owner, action, static_cast<float>(_clock.Time()) + deltaSeconds, repeatDelta, std::move(rule)});
}

// Walks from the back past entries due strictly earlier and stops at an equal time: 5 inserted
// into 9, 5, 2 lands between 5 and 2, so it runs before the older 5.
void ActionTimeline::Insert(ActionEntry entry) {
  auto at = _entries.end();
  while (at != _entries.begin() && (at - 1)->Time < entry.Time) --at;
  _entries.insert(at, std::move(entry));
}

bool ActionTimeline::RemoveFirstActionOccurrence(const Action& action) {
  for (auto it = _entries.rbegin(); it != _entries.rend(); ++it) {
    if (it->Call == action) {
      // The base of a reverse iterator lies one element after it, hence the extra step.
      _entries.erase(std::next(it).base());
      return true;
    }
  }
  return false;
}

bool ActionTimeline::RemoveAllActionOccurrences(const Action& action) {
  return std::erase_if(_entries, [&](const ActionEntry& entry) { return entry.Call == action; }) > 0;
}

void ActionTimeline::Update() {
  while (!_entries.empty()) {
    const float now = static_cast<float>(_clock.Time());
    if (!(now > _entries.back().Time)) return;
    // Moved out before the call, because the action may change the vector and invalidate a
    // reference into it.
    ActionEntry entry = std::move(_entries.back());
    _entries.pop_back();
    if (entry.Owner.IsTerminated()) continue;
    if (!std::isnan(entry.RepeatDelta)) {
      // Due at 100 with interval 10 and run at 103, the next time is 103 + (10 - 3) = 110, not
      // 113.
      Insert({entry.Owner, entry.Call, now + (entry.RepeatDelta - (now - entry.Time)), entry.RepeatDelta, entry.Wake});
    }
    try {
      (*entry.Call)();
    } catch (...) {
      Log::Exception(std::current_exception());
    }
  }
}

std::optional<double> ActionTimeline::SecondsToNextDue() const {
  if (_entries.empty()) return std::nullopt;
  return std::max(0.0, static_cast<double>(_entries.back().Time) - _clock.Time());
}

std::optional<double> ActionTimeline::WakeOf(const ActionEntry& entry, double now) {
  const double due = entry.Time;
  if (!entry.Wake) return due;
  std::optional<double> seconds;
  try {
    seconds = (*entry.Wake)();
  } catch (...) {
    // A rule that fails wakes the loop as though there were none.
    Log::Exception(std::current_exception());
    return due;
  }
  if (!seconds) return std::nullopt;
  const double moment = now + *seconds;
  if (*seconds <= 0 || moment <= due) return due;
  if (std::isnan(entry.RepeatDelta)) return std::nullopt;
  const double interval = entry.RepeatDelta;
  // Rounds up to a run on the schedule: due 100, interval 10 and moment 125 give 100 + 3 * 10 =
  // 130.
  return due + std::ceil((moment - due) / interval) * interval;
}

std::optional<double> ActionTimeline::SecondsToNextWake() const {
  const double now = _clock.Time();
  std::optional<double> soonest;
  // Soonest due first: no entry wakes before it is due, so one due after the soonest wake found ends the search.
  for (auto it = _entries.rbegin(); it != _entries.rend(); ++it) {
    if (soonest && it->Time >= *soonest) break;
    if (it->Owner.IsTerminated()) continue;
    if (const auto at = WakeOf(*it, now); at && (!soonest || *at < *soonest)) soonest = at;
  }
  if (!soonest) return std::nullopt;
  return std::max(0.0, *soonest - now);
}

}  // namespace orbisk
