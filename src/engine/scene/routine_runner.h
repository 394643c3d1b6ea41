// The stage's runner of routines: it owns every started routine's frame, resumes each when its wait is over, in the
// order they were started, and frees the frames of ended and stopped ones at the end of the frame, or sooner once
// many wait: a routine started while none runs first frees them. Components start and stop routines through their
// own members; this is what those call.
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "core/frame_clock.h"
#include "core/lifetime.h"
#include "engine/scene/handle.h"
#include "engine/scene/routine.h"

namespace orbisk::engine {

class Component;

class RoutineRunner {
 public:
  explicit RoutineRunner(const IFrameClock& clock);
  ~RoutineRunner();
  RoutineRunner(const RoutineRunner&) = delete;
  RoutineRunner& operator=(const RoutineRunner&) = delete;

  // Starts the routine on `host` and runs its first step before returning.
  RoutineHandle Start(Routine routine, Component& host);
  void Stop(const RoutineHandle& routine);
  // Stops the routine also when `owner` ends; the tie is undone when the routine ends first.
  void Bind(const RoutineHandle& routine, const Lifetime& owner);
  void StopAll(const Component& host);
  // How many routines are started and neither ended nor stopped.
  size_t RunningCount() const noexcept;

  // Real seconds from the last frame until a routine is due: 0 while one waits for the next frame, else the soonest
  // wait for time; none when no routine waits for either. One that waits for a condition, a task or another routine
  // is told by what wakes the loop (input, a reply, a push), so a routine that only watches the state waits for a
  // condition rather than frame by frame, and the loop can sleep. A wait for the end of a frame ends within that
  // frame; one that looks at something at the end of every frame (a queue) does so in the frames that come, and
  // what fills it asks for one.
  std::optional<double> SecondsToNextDue() const;
  // The hosts of the routines that wait for the next frame: what keeps a resting loop awake.
  std::vector<Handle<Component>> HostsWaitingFrames() const;

  // The frame's routine step, and the end of the frame.
  void ResumeFrame();
  void ResumeEndOfFrame();
  // Whether ended or stopped routines wait to have their frames freed.
  bool HasEnded() const noexcept;
  // Frees the frames of ended and stopped routines.
  void FreeEnded();
  // Stops and frees everything (the stage is going).
  void Clear();

 private:
  friend bool detail::StartChild(detail::RoutineState& state, Routine&& child);
  friend void detail::SetWait(detail::RoutineState& state, detail::Wait wait);

  RoutineHandle StartOn(Routine routine, const Handle<Component>& host);
  void Resume(detail::RoutineState& state);
  bool IsDue(const detail::RoutineState& state) const;
  // A pass over the routines or a routine's step is under way: the list must not change under it, nor a frame in
  // its step go.
  struct Pass;

  const IFrameClock& _clock;
  std::vector<std::shared_ptr<detail::RoutineState>> _routines;
  bool _inEndOfFrame = false;
  // Whether a routine ended or was stopped since the ended ones were last freed: the end of every frame asks.
  bool _someEnded = false;
  // How many ended or were stopped since then, and how many passes and steps are under way.
  size_t _endedSinceFreed = 0;
  int _passes = 0;
};

}  // namespace orbisk::engine
