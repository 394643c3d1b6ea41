// TimerManager: the table of the player's server timers (Game::Timers()), filled from the login snapshot and kept
// current by the timer pushes. It counts nothing itself: screens compute what is left from the finish times and the
// game clock. A timer stays until the server says it finished.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

#include "core/lifetime.h"
#include "core/ref.h"
#include "game/listener_list.h"
#include "protocol/messages.h"

namespace orbisk {

class TimerManager {
 public:
  enum class TimerAction : std::int32_t { Added = 0, Updated = 1, Finished = 2 };
  using Listener = std::function<void(const TimerId&, TimerAction)>;

  explicit TimerManager(const Lifetime& lifetime);

  // The snapshot's timers, replacing those with the same ids; tells nobody.
  void SetState(const std::vector<Ref<TimerInfo>>& timers);
  // Null is ignored.
  void AddTimer(const Ref<TimerInfo>& timer);
  // ArgumentNullError for null.
  void UpdateTimer(const Ref<TimerInfo>& timer);
  // Tells Finished also for an id it did not know.
  void RemoveTimer(const TimerId& id);

  Ref<TimerInfo> GetTimerInfo(const TimerId& id) const;
  // The first of that kind, in the order the timers became known.
  Ref<TimerInfo> GetTimerInfo(TimerKind kind) const;
  // In the order the timers became known.
  std::vector<Ref<TimerInfo>> GetAllTimers() const;

  // Listeners are told newest first, until the manager's lifetime or `lifetime` ends; one that throws is logged.
  void ListenTimerChange(const Lifetime& lifetime, Listener listener);

 private:
  void Store(const Ref<TimerInfo>& timer);
  // Drops the places of removed timers once they are half of the table, and finds the others' places again.
  void Compact();

  Lifetime _lifetime;
  // In the order the timers became known; a removed timer leaves an empty place until the table is compacted.
  std::vector<Ref<TimerInfo>> _timers;
  // Each held timer's place in _timers, by its id: a push finds its timer without a walk over thousands.
  std::unordered_map<TimerId, std::size_t> _places;
  std::size_t _removed = 0;
  ListenerList<TimerId, TimerAction> _listeners{"Exception wile firing event: {0}"};
};

}  // namespace orbisk
