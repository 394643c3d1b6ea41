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

  // Runs `action` once the frame time has passed now + `deltaSeconds`, then every `repeatDelta` seconds unless it
  // is OneShot. ArgumentOutOfRangeError for a repeat interval that is not positive.
  void AddAction(const Lifetime& owner, const Action& action, float deltaSeconds, float repeatDelta = OneShot);
  // Removes the entry of that action due first; true when there was one.
  bool RemoveFirstActionOccurrence(const Action& action);
  // Removes every entry of that action; true when there was one.
  bool RemoveAllActionOccurrences(const Action& action);
  void Clear() noexcept { _entries.clear(); }
  std::size_t Count() const noexcept { return _entries.size(); }

  // Once per frame: runs what is due.
  void Update();
  // Game seconds from the frame's time until the next entry is due (0 when one is due already); none when the
  // timeline is empty. A loop that sleeps while nothing moves wakes for it.
  std::optional<double> SecondsToNextDue() const;

 private:
  struct ActionEntry {
    Lifetime Owner;
    Action Call;
    float Time;
    float RepeatDelta;
  };
  void Insert(ActionEntry entry);

  const IFrameClock& _clock;
  // Latest first, so the next due entry is the last one.
  std::vector<ActionEntry> _entries;
};

}  // namespace orbisk
