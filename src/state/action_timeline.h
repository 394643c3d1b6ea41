// ActionTimeline: delayed and repeating actions on the main thread, advanced once per frame by the game.
//
// Times are the frame clock's game time in seconds, in single precision. An action is due once the frame time has
// passed its time strictly, so one added with delay 0 runs at the next advance. Actions due at the same time run
// last-added first. A repeating action is re-added before it runs, one interval after its previous due time, so its
// schedule does not drift and a failing call keeps it repeating; after a long frame gap it runs once per interval
// passed, all in that advance. An action that throws is logged and the others still run; one whose owner ended is
// dropped unrun. Actions may add and remove entries while they run.
//
// An Action is a shared callable: the same one may be added several times, and removal finds it by identity.
//
// A loop that sleeps while nothing moves wakes for the next entry due; an entry added with a wake rule says when
// running it next changes something, so that a pass which usually finds nothing to do does not wake it every time.
#pragma once

#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <vector>

#include "core/frame_clock.h"
#include "core/lifetime.h"

namespace orbisk {

class ActionTimeline {
 public:
  using Action = std::shared_ptr<const std::function<void()>>;
  static Action MakeAction(std::function<void()> action) {
    return std::make_shared<const std::function<void()>>(std::move(action));
  }
  static constexpr float OneShot = std::numeric_limits<float>::quiet_NaN();

  // The clock must outlive the timeline. `actionsCapacity` only reserves room.
  ActionTimeline(const IFrameClock& clock, int actionsCapacity);

  // Game seconds from the frame's time until running the entry would change something; none while it would change
  // nothing until something else happens (a push, an input: what wakes the loop anyway). Asked outside the frame
  // step, only while its owner lives.
  using WakeRule = std::function<std::optional<double>()>;

  // Runs `action` once the frame time has passed now + `deltaSeconds`, then every `repeatDelta` seconds unless it
  // is OneShot. ArgumentOutOfRangeError for a repeat interval that is not positive. Without a wake rule every run
  // of the entry wakes the loop.
  void AddAction(const Lifetime& owner, const Action& action, float deltaSeconds, float repeatDelta = OneShot,
                 WakeRule wake = {});
  // Removes the entry of that action due first; true when there was one.
  bool RemoveFirstActionOccurrence(const Action& action);
  // Removes every entry of that action; true when there was one.
  bool RemoveAllActionOccurrences(const Action& action);
  void Clear() noexcept { _entries.clear(); }
  std::size_t Count() const noexcept { return _entries.size(); }

  // Once per frame: runs what is due.
  void Update();
  // Game seconds from the frame's time until the next entry is due (0 when one is due already); none when the
  // timeline is empty.
  std::optional<double> SecondsToNextDue() const;
  // Game seconds from the frame's time until the next run that changes something: an entry without a wake rule at
  // its due time, one with a rule at the first of its runs that comes once the rule's moment has come (a repeating
  // entry keeps its schedule; a one-shot entry whose moment comes after its run wakes nothing). Entries whose owner
  // has ended are left out. None when nothing will change.
  std::optional<double> SecondsToNextWake() const;

 private:
  struct ActionEntry {
    Lifetime Owner;
    Action Call;
    float Time;
    float RepeatDelta;
    std::shared_ptr<const WakeRule> Wake;
  };
  void Insert(ActionEntry entry);
  static std::optional<double> WakeOf(const ActionEntry& entry, double now);

  const IFrameClock& _clock;
  // Latest first, so the next due entry is the last one.
  std::vector<ActionEntry> _entries;
};

}  // namespace orbisk
