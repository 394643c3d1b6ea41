// TimerBook: the running timers of every player. A timer is in its player's snapshot from its start to its end;
// starting one pushes TimerAdded, and when the clock passes its finish time it is taken out, TimerFinished is
// pushed and its completion runs (and may push the change it made). Timer pushes leave ahead of the pushes of the
// same piece of work (Outbox).
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/date_time.h"
#include "core/ref.h"
#include "core/time_span.h"
#include "protocol/messages.h"
#include "sandbox/outbox.h"
#include "sandbox/player.h"

namespace orbisk::sandbox {

class TimerBook {
 public:
  using Completion = std::function<void(Player& player, Outbox& outbox)>;

  Ref<TimerInfo> Start(Player& player, TimerKind kind, DateTime now, TimeSpan duration, Outbox& outbox,
                       Completion onFinish = {});

  // Brings the player's running timer `id` closer to its end by `span` (never before `now`) and pushes TimerUpdated;
  // the next Finish ends it when that made it due. The timer, or null when the player runs no timer of that id.
  Ref<TimerInfo> SpeedUp(std::int64_t accountId, const TimerId& id, TimeSpan span, DateTime now, Outbox& outbox);

  struct Finished {
    std::int64_t AccountId;
    Outbox Pushes;
  };
  // Ends every timer whose finish time is at or before `now`, in order of finish time.
  std::vector<Finished> Finish(DateTime now, const std::function<Player*(std::int64_t)>& players);

  // Ends the player's running timer of that id now, as if its time had come: TimerFinished and what its completion
  // pushes go to `outbox`. False when the player has no such timer running.
  bool FinishNow(Player& player, const TimerId& id, Outbox& outbox);

  // Ends the player's running timer of that id early, without its completion: TimerFinished goes to `outbox`.
  // False when the player has no such timer running.
  bool Cancel(Player& player, const TimerId& id, Outbox& outbox);

  std::size_t RunningCount() const noexcept { return _timers.size(); }

 private:
  struct Running {
    std::int64_t AccountId;
    Ref<TimerInfo> Timer;
    Completion OnFinish;
  };
  static void End(Player& player, Running& timer, Outbox& outbox);
  std::optional<Running> Take(const Player& player, const TimerId& id);

  std::vector<Running> _timers;
  std::int64_t _nextId = 1;
};

}  // namespace orbisk::sandbox
