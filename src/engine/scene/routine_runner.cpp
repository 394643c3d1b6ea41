#include "engine/scene/routine_runner.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "core/errors.h"
#include "core/log.h"
#include "engine/scene/component.h"
#include "engine/scene/scene_object.h"

namespace orbisk::engine {

namespace detail {

struct RoutineState {
  Routine::FrameHandle frame;
  Handle<Component> host;
  RoutineRunner* runner = nullptr;
  Wait wait;
  int64_t waitFrame = 0;  // the frame in which the current wait began
  bool ended = false;     // ran to its end or failed
  bool stopped = false;
  std::weak_ptr<RoutineState> child;  // the routine it waits for, stopped with it
  std::optional<LifetimeDefinition> owner;

  bool IsRunning() const noexcept { return !ended && !stopped; }
  // A host on its way out no longer steps its routines; its destruction stops them.
  bool HostSteps() const noexcept {
    Component* component = host.Get();
    return component && !component->IsDestroyPending() && !component->Object().IsDestroyPending();
  }
};

bool IsRunning(const std::weak_ptr<RoutineState>& routine) noexcept {
  auto state = routine.lock();
  return state && state->IsRunning();
}

}  // namespace detail

struct RoutineAccess {
  static const std::weak_ptr<detail::RoutineState>& State(const RoutineHandle& handle) { return handle._state; }
};

// ---- RoutineHandle and Routine

bool RoutineHandle::IsRunning() const noexcept { return detail::IsRunning(_state); }

void RoutineHandle::Stop() const {
  if (auto state = _state.lock()) state->runner->Stop(*this);
}

Routine& Routine::operator=(Routine&& other) noexcept {
  if (this != &other) {
    if (_frame) _frame.destroy();
    _frame = std::exchange(other._frame, {});
  }
  return *this;
}

Routine::~Routine() {
  if (_frame) _frame.destroy();
}

detail::WaitAwaiter Routine::promise_type::Make(detail::WaitKind kind, double seconds) {
  detail::Wait wait;
  wait.kind = kind;
  wait.until = seconds;
  return {state, std::move(wait)};
}

detail::WaitAwaiter Routine::promise_type::MakeCondition(std::function<bool()> condition, bool whileTrue) {
  if (!condition) throw ArgumentNullError("condition");
  bool ready = condition() != whileTrue;
  detail::Wait wait;
  wait.kind = detail::WaitKind::Condition;
  wait.whileTrue = whileTrue;
  wait.condition = std::move(condition);
  return {state, std::move(wait), ready};
}

detail::WaitAwaiter Routine::promise_type::await_transform(const RoutineHandle& routine) {
  detail::Wait wait;
  wait.kind = detail::WaitKind::Routine;
  wait.routine = RoutineAccess::State(routine);
  bool ready = !detail::IsRunning(wait.routine);
  return {state, std::move(wait), ready};
}

// ---- The awaiters' side

void detail::SetWait(RoutineState& state, Wait wait) {
  const IFrameClock& clock = state.runner->_clock;
  if (wait.kind == WaitKind::GameTime) wait.until += clock.Time();
  if (wait.kind == WaitKind::RealTime) wait.until += clock.UnscaledTime();
  if (wait.kind == WaitKind::Routine) state.child = wait.routine;
  // An end-of-frame wait taken during the end of a frame belongs to the next one.
  state.waitFrame = clock.FrameCount() + (wait.kind == WaitKind::EndOfFrame && state.runner->_inEndOfFrame ? 1 : 0);
  state.wait = std::move(wait);
}

bool detail::StartChild(RoutineState& state, Routine&& child) {
  RoutineHandle started = state.runner->StartOn(std::move(child), state.host);
  auto childState = RoutineAccess::State(started).lock();
  if (!childState->IsRunning()) return true;
  Wait wait;
  wait.kind = WaitKind::Routine;
  wait.routine = childState;
  SetWait(state, std::move(wait));
  return false;
}

// ---- RoutineRunner

namespace {

// A routine started and stopped again for every change that a burst brings (a binder's animation started afresh on
// each bind) left as many stopped frames waiting for the frame's end: their memory grew with the burst, and the
// frame's end walked and freed them all. Once this many wait, the next routine started outside any step frees them.
constexpr size_t kEndedFreedAtStart = 64;

}  // namespace

struct RoutineRunner::Pass {
  explicit Pass(RoutineRunner& runner) : runner(runner) { ++runner._passes; }
  ~Pass() { --runner._passes; }
  Pass(const Pass&) = delete;
  Pass& operator=(const Pass&) = delete;
  RoutineRunner& runner;
};

RoutineRunner::RoutineRunner(const IFrameClock& clock) : _clock(clock) {}

RoutineRunner::~RoutineRunner() { Clear(); }

RoutineHandle RoutineRunner::Start(Routine routine, Component& host) {
  return StartOn(std::move(routine), HandleOf(host));
}

RoutineHandle RoutineRunner::StartOn(Routine routine, const Handle<Component>& host) {
  if (host.IsEmpty()) throw NullReferenceError("A routine needs a live host");
  if (_passes == 0 && _endedSinceFreed >= kEndedFreedAtStart) FreeEnded();
  Routine::FrameHandle frame = routine.Release();
  if (!frame) throw ArgumentError("The routine has already been started", "routine");
  auto state = std::make_shared<detail::RoutineState>();
  state->frame = frame;
  state->host = host;
  state->runner = this;
  state->waitFrame = _clock.FrameCount();
  frame.promise().state = state.get();
  _routines.push_back(state);
  Resume(*state);
  return RoutineHandle(state);
}

void RoutineRunner::Resume(detail::RoutineState& state) {
  state.wait = {};
  {
    const Pass step(*this);
    state.frame.resume();
  }
  if (!state.frame.done()) return;
  state.ended = true;
  _someEnded = true;
  ++_endedSinceFreed;
  if (auto error = state.frame.promise().error) Log::Exception(error, state.host.Get());
}

void RoutineRunner::Stop(const RoutineHandle& routine) {
  auto state = RoutineAccess::State(routine).lock();
  if (!state || !state->IsRunning()) return;
  state->stopped = true;
  state->runner->_someEnded = true;
  ++state->runner->_endedSinceFreed;
  if (auto child = state->child.lock()) Stop(RoutineHandle(child));
}

void RoutineRunner::Bind(const RoutineHandle& routine, const Lifetime& owner) {
  auto state = RoutineAccess::State(routine).lock();
  if (!state || !state->IsRunning()) return;
  state->owner.emplace(Lifetimes::Define(owner)).Lifetime().AddAction([routine] { routine.Stop(); });
}

void RoutineRunner::StopAll(const Component& host) {
  for (size_t i = 0; i < _routines.size(); ++i) {
    auto state = _routines[i];
    if (state->IsRunning() && state->host.Get() == &host) Stop(RoutineHandle(state));
  }
}

size_t RoutineRunner::RunningCount() const noexcept {
  size_t count = 0;
  for (const auto& state : _routines) count += state->IsRunning() ? 1 : 0;
  return count;
}

bool RoutineRunner::IsDue(const detail::RoutineState& state) const {
  const auto& wait = state.wait;
  bool nextFrame = _clock.FrameCount() > state.waitFrame;
  switch (wait.kind) {
    case detail::WaitKind::None: return false;
    case detail::WaitKind::NextFrame: return nextFrame;
    case detail::WaitKind::EndOfFrame: return false;
    case detail::WaitKind::GameTime: return nextFrame && _clock.Time() >= wait.until;
    case detail::WaitKind::RealTime: return nextFrame && _clock.UnscaledTime() >= wait.until;
    case detail::WaitKind::Condition: return wait.condition() != wait.whileTrue;
    case detail::WaitKind::Routine: return !detail::IsRunning(wait.routine);
  }
  return false;
}

std::optional<double> RoutineRunner::SecondsToNextDue() const {
  std::optional<double> soonest;
  auto take = [&soonest](double seconds) { soonest = soonest ? std::min(*soonest, seconds) : seconds; };
  for (const auto& state : _routines) {
    if (!state->IsRunning() || !state->HostSteps()) continue;
    const auto& wait = state->wait;
    switch (wait.kind) {
      case detail::WaitKind::GameTime:
        if (_clock.TimeScale() > 0) take(std::max(0.0, (wait.until - _clock.Time()) / _clock.TimeScale()));
        break;
      case detail::WaitKind::RealTime: take(std::max(0.0, wait.until - _clock.UnscaledTime())); break;
      case detail::WaitKind::NextFrame: take(0); break;
      // The routine it waits for ended after this routine's turn in the frame: it goes on in the next one, which the
      // loop must step even when nothing else asks for it, or a chain of awaited routines stalls while the loop
      // sleeps.
      case detail::WaitKind::Routine:
        if (!detail::IsRunning(wait.routine)) take(0);
        break;
      default: break;
    }
  }
  return soonest;
}

std::vector<Handle<Component>> RoutineRunner::HostsWaitingFrames() const {
  std::vector<Handle<Component>> hosts;
  for (const auto& state : _routines) {
    if (!state->IsRunning() || !state->HostSteps()) continue;
    if (state->wait.kind == detail::WaitKind::NextFrame) hosts.push_back(state->host);
  }
  return hosts;
}

void RoutineRunner::ResumeFrame() {
  const Pass pass(*this);
  // Routines started during this pass wait for the next one. The states stay where they are while the list grows.
  size_t count = _routines.size();
  for (size_t i = 0; i < count; ++i) {
    detail::RoutineState& state = *_routines[i];
    if (!state.IsRunning()) continue;
    // A wait for the clock or the next frame is told by the routine's own state, so a routine not yet due is passed
    // over without looking at its host; a condition or another routine is looked at only for a host that steps.
    const detail::WaitKind kind = state.wait.kind;
    const bool looks = kind == detail::WaitKind::Condition || kind == detail::WaitKind::Routine;
    if ((!looks && !IsDue(state)) || !state.HostSteps()) continue;
    bool due = true;
    if (looks) {
      try {
        due = IsDue(state);
      } catch (...) {
        // A failing condition is the routine's own error.
        state.ended = true;
        _someEnded = true;
        ++_endedSinceFreed;
        Log::Exception(std::current_exception(), state.host.Get());
        continue;
      }
    }
    if (due) Resume(state);
  }
}

void RoutineRunner::ResumeEndOfFrame() {
  const Pass pass(*this);
  _inEndOfFrame = true;
  size_t count = _routines.size();
  for (size_t i = 0; i < count; ++i) {
    detail::RoutineState& state = *_routines[i];
    if (!state.IsRunning() || state.wait.kind != detail::WaitKind::EndOfFrame ||
        _clock.FrameCount() < state.waitFrame || !state.HostSteps())
      continue;
    Resume(state);
  }
  _inEndOfFrame = false;
}

bool RoutineRunner::HasEnded() const noexcept { return _someEnded; }

void RoutineRunner::FreeEnded() {
  const Pass pass(*this);
  std::vector<std::shared_ptr<detail::RoutineState>> ended;
  std::erase_if(_routines, [&ended](const std::shared_ptr<detail::RoutineState>& state) {
    if (state->IsRunning()) return false;
    ended.push_back(state);
    return true;
  });
  _someEnded = false;
  _endedSinceFreed = 0;
  // Freeing a frame runs its locals' destructors, which may start or stop routines; the list is already apart.
  for (auto& state : ended) {
    if (auto& owner = state->owner) owner->Terminate();
    if (state->frame) std::exchange(state->frame, {}).destroy();
  }
}

void RoutineRunner::Clear() {
  for (int round = 0; round < 16 && !_routines.empty(); ++round) {
    for (auto& state : _routines) state->stopped = true;
    FreeEnded();
  }
}

}  // namespace orbisk::engine
