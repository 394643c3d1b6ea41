// TimerBook: the running timers of every player. A timer is in its player's snapshot from its start to its end;
// starting one pushes TimerAdded, and when the clock passes its finish time it is taken out, TimerFinished is
// pushed and its step runs (and may push the change it made). Timer pushes leave ahead of the pushes of the
// same piece of work (Outbox).
//
// What a timer does at its end is a step: a function registered once under a name, given the argument that the
// timer was started with. The book keeps the step's name and argument, not code, so that the world's store keeps
// running timers over a restart and their ends still take effect:
//
//   const TimerStepKind<CityCellId> kBuilt("City.Built", [](SandboxWorld& world, Player& owner, const CityCellId& cell,
//                                                           const TimerInfo& timer, Outbox& pushes) { ... });
//   world.Timers().Start(player, TimerKind::BuildTimer, now, duration, pushes, kBuilt(cell));
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/date_time.h"
#include "core/ref.h"
#include "core/time_span.h"
#include "protocol/messages.h"
#include "sandbox/kept_record.h"
#include "sandbox/outbox.h"
#include "sandbox/player.h"

namespace orbisk::sandbox {

class SandboxWorld;

// What a timer does at its end: the name of a registered step and its argument, in the kept form.
struct TimerStep {
  std::string Name;
  Bytes Argument;

  template <class V>
  void Fields(V&& field) {
    field(1, Name);
    field(2, Argument);
  }
};

class TimerSteps {
 public:
  using Runner = std::function<void(SandboxWorld& world, Player& owner, ByteView argument, const TimerInfo& timer,
                                    Outbox& pushes)>;
  // InvalidOperationError for a name registered twice.
  static void Register(std::string_view name, Runner runner);
  // The step of that name, or null.
  static const Runner* Find(std::string_view name);
};

// A step that takes an argument of type Arg (anything a kept structure may hold: a number, a record, a kept
// structure). Made once, at namespace scope; calling it makes the step for one timer.
template <class Arg>
class TimerStepKind {
 public:
  using Body = void (*)(SandboxWorld& world, Player& owner, const Arg& argument, const TimerInfo& timer,
                        Outbox& pushes);

  TimerStepKind(std::string_view name, Body body) : _name(name) {
    TimerSteps::Register(
        name, [body](SandboxWorld& world, Player& owner, ByteView argument, const TimerInfo& timer, Outbox& pushes) {
          Box box;
          kept::Decode(box, argument);
          body(world, owner, box.Value, timer, pushes);
        });
  }

  TimerStep operator()(const Arg& argument) const { return {_name, kept::Encode(Box{argument})}; }

 private:
  struct Box {
    Arg Value{};
    template <class V>
    void Fields(V&& field) {
      field(1, Value);
    }
  };

  std::string _name;
};

class TimerBook {
 public:
  // The world whose steps the timers run; the world binds its own book.
  void Bind(SandboxWorld& world) noexcept { _world = &world; }

  Ref<TimerInfo> Start(Player& player, TimerKind kind, DateTime now, TimeSpan duration, Outbox& outbox,
                       TimerStep onFinish = {});

  // Brings the player's running timer `id` closer to its end by `span` (never before `now`) and pushes TimerUpdated;
  // the next Finish ends it when that made it due. The timer, or null when the player runs no timer of that id.
  Ref<TimerInfo> SpeedUp(std::int64_t accountId, const TimerId& id, TimeSpan span, DateTime now, Outbox& outbox);

  struct Finished {
    std::int64_t AccountId;
    Outbox Pushes;
  };
  // Ends every timer whose finish time is at or before `now`, in order of finish time.
  std::vector<Finished> Finish(DateTime now, const std::function<Player*(std::int64_t)>& players);
  // The earliest finish time among the running timers, if any runs.
  std::optional<DateTime> NextFinish() const;

  // Ends the player's running timer of that id now, as if its time had come: TimerFinished and what its step
  // pushes go to `outbox`. False when the player has no such timer running.
  bool FinishNow(Player& player, const TimerId& id, Outbox& outbox);

  // Ends the player's running timer of that id early, without its step: TimerFinished goes to `outbox`.
  // False when the player has no such timer running.
  bool Cancel(Player& player, const TimerId& id, Outbox& outbox);

  std::size_t RunningCount() const noexcept { return _timers.size(); }

  // After the book and the players were read back: each timer is again the record in its player's snapshot.
  void Relink(const std::function<Player*(std::int64_t)>& players);

  template <class V>
  void Fields(V&& field) {
    field(1, _timers);
    field(2, _nextId);
  }

 private:
  struct Running {
    std::int64_t AccountId = 0;
    Ref<TimerInfo> Timer;
    TimerStep OnFinish;

    template <class V>
    void Fields(V&& field) {
      field(1, AccountId);
      field(2, Timer);
      field(3, OnFinish);
    }
  };
  void End(Player& player, Running& timer, Outbox& outbox);
  std::optional<Running> Take(const Player& player, const TimerId& id);

  SandboxWorld* _world = nullptr;
  std::vector<Running> _timers;
  std::int64_t _nextId = 1;
};

}  // namespace orbisk::sandbox
