/*
 * Holds the running timers of all players in one list, where each entry shares its TimerInfo with
 * the owner's snapshot, so that a new finish time shows in both. Start adds to both places.
 * Finish, FinishNow and Cancel first take the entry out of the list and then pass it to End, which
 * clears the snapshot, pushes TimerFinished and runs the step found by name. Bind has to come
 * before a timer with a step ends, and Relink after a reload, to restore the sharing.
 */
#include "sandbox/timer_book.h"

#include <algorithm>
#include <map>

#include "core/errors.h"
#include "core/log.h"

namespace orbisk::sandbox {

namespace {

// A local static is built on first use, so steps registered from namespace scope in other source
// files find the map ready whatever order those files initialize in.
std::map<std::string, TimerSteps::Runner, std::less<>>& Steps() {
  static std::map<std::string, TimerSteps::Runner, std::less<>> steps;
  return steps;
}

bool SameId(const Ref<TimerInfo>& timer, const TimerId& id) {
  return timer && timer->Id && timer->Id->Id.Value() == id.Id.Value();
}

}  // namespace

void TimerSteps::Register(std::string_view name, Runner runner) {
  if (!Steps().emplace(std::string(name), std::move(runner)).second)
    throw InvalidOperationError("A timer step is named " + std::string(name) + " twice");
}

// The pointer stays valid as more steps are registered: map nodes do not move, and no step is ever
// removed.
const TimerSteps::Runner* TimerSteps::Find(std::string_view name) {
  const auto found = Steps().find(name);
  return found == Steps().end() ? nullptr : &found->second;
}

Ref<TimerInfo> TimerBook::Start(Player& player, TimerKind kind, DateTime now, TimeSpan duration, Outbox& outbox,
                                TimerStep onFinish) {
  auto timer = MakeRef<TimerInfo>();
  timer->Id = MakeRef<TimerId>();
  // One counter serves all players, and it is kept with the book, so ids go on from where they
  // were after a restart.
  timer->Id->Id = "T" + std::to_string(_nextId++);
  timer->StartTime = now.Ticks();
  timer->FinishTime = (now + duration).Ticks();
  timer->TimerKind = kind;
  player.State->Timers.push_back(timer);
  _timers.push_back({player.Account.Id, timer, std::move(onFinish)});
  outbox.Push<push::TimerAdded>(*timer);
  return timer;
}

Ref<TimerInfo> TimerBook::SpeedUp(std::int64_t accountId, const TimerId& id, TimeSpan span, DateTime now,
                                  Outbox& outbox) {
  const auto running = std::ranges::find_if(
      _timers, [&](const Running& timer) { return timer.AccountId == accountId && SameId(timer.Timer, id); });
  if (running == _timers.end()) return nullptr;
  auto& timer = *running->Timer;
  // With 100 seconds left, a span of 30 leaves 70, while a span of 500 sets the finish to now. The
  // timer stays in the list until Finish takes it.
  timer.FinishTime = std::max(now.Ticks(), timer.FinishTime - span.Ticks());
  outbox.Push<push::TimerUpdated>(timer);
  return running->Timer;
}

std::vector<TimerBook::Finished> TimerBook::Finish(DateTime now, const std::function<Player*(std::int64_t)>& players) {
  // Due timers leave the list before any step runs, since a step may start or cancel timers and so
  // change _timers under the loop. A timer started by such a step waits for the next call, even if
  // it is already due.
  std::vector<Running> due;
  for (auto it = _timers.begin(); it != _timers.end();) {
    if (it->Timer->FinishTime <= now.Ticks()) {
      due.push_back(std::move(*it));
      it = _timers.erase(it);
    } else {
      ++it;
    }
  }
  std::stable_sort(due.begin(), due.end(),
                   [](const Running& a, const Running& b) { return a.Timer->FinishTime < b.Timer->FinishTime; });
  std::vector<Finished> finished;
  for (auto& timer : due) {
    Player* player = players(timer.AccountId);
    // A timer whose player is not found is dropped here, without a push or a step.
    if (!player) continue;
    Finished result{timer.AccountId, {}};
    End(*player, timer, result.Pushes);
    finished.push_back(std::move(result));
  }
  return finished;
}

std::optional<DateTime> TimerBook::NextFinish() const {
  std::optional<std::int64_t> earliest;
  for (const auto& running : _timers)
    if (!earliest || running.Timer->FinishTime < *earliest) earliest = running.Timer->FinishTime;
  if (!earliest) return std::nullopt;
  return DateTime(std::max<std::int64_t>(0, *earliest));
}

bool TimerBook::FinishNow(Player& player, const TimerId& id, Outbox& outbox) {
  auto timer = Take(player, id);
  if (!timer) return false;
  End(player, *timer, outbox);
  return true;
}

bool TimerBook::Cancel(Player& player, const TimerId& id, Outbox& outbox) {
  auto timer = Take(player, id);
  if (!timer) return false;
  // An empty step name makes End stop right after it has pushed TimerFinished.
  timer->OnFinish = {};
  End(player, *timer, outbox);
  return true;
}

void TimerBook::Relink(const std::function<Player*(std::int64_t)>& players) {
  for (auto& running : _timers) {
    Player* player = players(running.AccountId);
    if (!player || !player->State || !running.Timer || !running.Timer->Id) continue;
    auto& held = player->State->Timers;
    const auto found =
        std::ranges::find_if(held, [&](const Ref<TimerInfo>& t) { return SameId(t, *running.Timer->Id); });
    if (found != held.end()) {
      // The snapshot's record wins over the book's copy; only when the snapshot has none is the
      // book's record added to it.
      running.Timer = *found;
    } else {
      held.push_back(running.Timer);
    }
  }
}

std::optional<TimerBook::Running> TimerBook::Take(const Player& player, const TimerId& id) {
  const auto found = std::find_if(_timers.begin(), _timers.end(), [&](const Running& running) {
    return running.AccountId == player.Account.Id && SameId(running.Timer, id);
  });
  if (found == _timers.end()) return std::nullopt;
  Running timer = std::move(*found);
  _timers.erase(found);
  return timer;
}

void TimerBook::End(Player& player, Running& timer, Outbox& outbox) {
  std::erase_if(player.State->Timers, [&](const Ref<TimerInfo>& t) { return Same(t, timer.Timer); });
  outbox.Push<push::TimerFinished>(*timer.Timer->Id);
  if (timer.OnFinish.Name.empty()) return;
  const auto* step = TimerSteps::Find(timer.OnFinish.Name);
  if (!step) {
    // The timer is already out of both lists and its end is pushed, so an unknown name costs only
    // the step's effect.
    Log::Format(LogType::Error, "Sandbox: timer {0} ends with a step that no longer exists ({1})",
                {timer.Timer->Id->Id.Value(), timer.OnFinish.Name});
    return;
  }
  if (!_world) throw InvalidOperationError("The timers are bound to no world");
  (*step)(*_world, player, timer.OnFinish.Argument, *timer.Timer, outbox);
}

}  // namespace orbisk::sandbox
