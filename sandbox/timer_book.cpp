#include "sandbox/timer_book.h"

#include <algorithm>

namespace orbisk::sandbox {

Ref<TimerInfo> TimerBook::Start(Player& player, TimerKind kind, DateTime now, TimeSpan duration, Outbox& outbox,
                                Completion onFinish) {
  auto timer = MakeRef<TimerInfo>();
  timer->Id = MakeRef<TimerId>();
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
  const auto running = std::ranges::find_if(_timers, [&](const Running& timer) {
    return timer.AccountId == accountId && timer.Timer->Id && timer.Timer->Id->Id.Value() == id.Id.Value();
  });
  if (running == _timers.end()) return nullptr;
  auto& timer = *running->Timer;
  timer.FinishTime = std::max(now.Ticks(), timer.FinishTime - span.Ticks());
  outbox.Push<push::TimerUpdated>(timer);
  return running->Timer;
}

std::vector<TimerBook::Finished> TimerBook::Finish(DateTime now, const std::function<Player*(std::int64_t)>& players) {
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
    if (!player) continue;
    Finished result{timer.AccountId, {}};
    End(*player, timer, result.Pushes);
    finished.push_back(std::move(result));
  }
  return finished;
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
  timer->OnFinish = {};
  End(player, *timer, outbox);
  return true;
}

std::optional<TimerBook::Running> TimerBook::Take(const Player& player, const TimerId& id) {
  const auto found = std::find_if(_timers.begin(), _timers.end(), [&](const Running& running) {
    return running.AccountId == player.Account.Id && running.Timer->Id &&
           running.Timer->Id->Id.Value() == id.Id.Value();
  });
  if (found == _timers.end()) return std::nullopt;
  Running timer = std::move(*found);
  _timers.erase(found);
  return timer;
}

void TimerBook::End(Player& player, Running& timer, Outbox& outbox) {
  std::erase_if(player.State->Timers, [&](const Ref<TimerInfo>& t) { return Same(t, timer.Timer); });
  outbox.Push<push::TimerFinished>(*timer.Timer->Id);
  if (timer.OnFinish) timer.OnFinish(player, outbox);
}

}  // namespace orbisk::sandbox
