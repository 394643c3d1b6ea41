// TimerManager: the table of the player's server timers (Game::Timers()), filled from the login snapshot and kept
// current by the timer pushes. It counts nothing itself: screens compute what is left from the finish times and the
// game clock. A timer stays until the server says it finished.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "core/lifetime.h"
#include "core/ref.h"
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
  std::vector<Ref<TimerInfo>> GetAllTimers() const { return _timers; }

  // Listeners are told newest first, until the manager's lifetime or `lifetime` ends; one that throws is logged.
  void ListenTimerChange(const Lifetime& lifetime, Listener listener);

 private:
  struct Entry {
    Listener listener;
    bool alive = true;
  };

  void Store(const Ref<TimerInfo>& timer);
  void Fire(const TimerId& id, TimerAction action);

  Lifetime _lifetime;
  std::vector<Ref<TimerInfo>> _timers;
  std::shared_ptr<std::vector<std::shared_ptr<Entry>>> _listeners =
      std::make_shared<std::vector<std::shared_ptr<Entry>>>();
};

}  // namespace orbisk
