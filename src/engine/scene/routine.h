// Routines: frame-stepped coroutines that run on a host component.
//
//   Routine Blink(Handle<Image> image) {
//     while (true) {
//       image->SetVisible(!image->Visible());
//       co_await WaitSeconds{0.5};
//     }
//   }
//   component.StartRoutine(Blink(image));
//
// The first step runs inside the call that starts one. A routine can wait for:
//   NextFrame{}            the routine step of the next frame
//   EndOfFrame{}           the end of this frame (of the next, when already there)
//   WaitSeconds{s}         game seconds, scaled by the time scale; never less than one frame
//   WaitRealSeconds{s}     unscaled seconds; never less than one frame
//   WaitUntil{f}, WaitWhile{f}   a condition, tested at once and then in every routine step
//   another Routine        started at once on the same host; this one goes on when it has ended
//   a RoutineHandle        until that routine has ended
//   a promise task         its value is what co_await gives (task_await.h); anything else that RoutineAwait<T>
//                          adapts likewise
//
// An error that escapes a routine ends that routine alone and is logged with its host. A stopped routine is never
// resumed again; its frame (and what its locals hold) is freed at the end of the frame, also when it stops itself.
#pragma once

#include <concepts>
#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

namespace orbisk::engine {

namespace detail {
struct RoutineState;
}

struct NextFrame {};
struct EndOfFrame {};
struct WaitSeconds {
  double seconds = 0;
};
struct WaitRealSeconds {
  double seconds = 0;
};
struct WaitUntil {
  std::function<bool()> condition;
};
struct WaitWhile {
  std::function<bool()> condition;
};

// Adapts something a routine may wait for, such as a promise task. Specialise it with
//   static bool IsReady(const T&);      polled in every routine step until true
//   static decltype(auto) Result(T&);   what co_await gives; may throw, which ends the routine as its error
template <class T>
struct RoutineAwait;

template <class T>
concept RoutineAwaitable = requires(T& value) {
  { RoutineAwait<T>::IsReady(std::as_const(value)) } -> std::convertible_to<bool>;
  RoutineAwait<T>::Result(value);
};

// A weak handle to a started routine.
class RoutineHandle {
 public:
  RoutineHandle() = default;
  // Started, and neither ended nor stopped.
  bool IsRunning() const noexcept;
  // Stops it; nothing happens when it has already ended.
  void Stop() const;
  explicit operator bool() const noexcept { return !_state.expired(); }
  friend bool operator==(const RoutineHandle& a, const RoutineHandle& b) noexcept {
    return !a._state.owner_before(b._state) && !b._state.owner_before(a._state);
  }

 private:
  friend class RoutineRunner;
  friend struct RoutineAccess;
  explicit RoutineHandle(std::weak_ptr<detail::RoutineState> state) : _state(std::move(state)) {}
  std::weak_ptr<detail::RoutineState> _state;
};

class Routine {
 public:
  struct promise_type;
  using FrameHandle = std::coroutine_handle<promise_type>;

  Routine(Routine&& other) noexcept : _frame(std::exchange(other._frame, {})) {}
  Routine& operator=(Routine&& other) noexcept;
  // A routine that was never started is dropped with its frame.
  ~Routine();

 private:
  friend class RoutineRunner;
  explicit Routine(FrameHandle frame) : _frame(frame) {}
  FrameHandle Release() noexcept { return std::exchange(_frame, {}); }
  FrameHandle _frame;
};

namespace detail {

enum class WaitKind { None, NextFrame, EndOfFrame, GameTime, RealTime, Condition, Routine };

struct Wait {
  WaitKind kind = WaitKind::None;
  double until = 0;
  bool whileTrue = false;  // Condition waits while the condition holds rather than until it does
  std::function<bool()> condition;
  std::weak_ptr<RoutineState> routine;
};

// The engine's side of the awaiters; see routine_runner.cpp.
void SetWait(RoutineState& state, Wait wait);
// Starts `child` on the routine's host; true when it has already ended.
bool StartChild(RoutineState& state, Routine&& child);
bool IsRunning(const std::weak_ptr<RoutineState>& routine) noexcept;

struct WaitAwaiter {
  RoutineState* state;
  Wait wait;
  bool ready = false;

  bool await_ready() const noexcept { return ready; }
  void await_suspend(std::coroutine_handle<>) { SetWait(*state, std::move(wait)); }
  void await_resume() const noexcept {}
};

struct ChildAwaiter {
  RoutineState* state;  // Set by await_transform; the analyzer does not follow it through co_await.
  Routine child;

  bool await_ready() const noexcept { return false; }  // NOLINTNEXTLINE(clang-analyzer-core.CallAndMessage)
  bool await_suspend(std::coroutine_handle<>) { return !StartChild(*state, std::move(child)); }
  void await_resume() const noexcept {}
};

template <class T>
struct PollAwaiter {
  RoutineState* state;
  T& awaited;

  bool await_ready() const { return RoutineAwait<T>::IsReady(std::as_const(awaited)); }
  void await_suspend(std::coroutine_handle<>) {
    Wait wait;
    wait.kind = WaitKind::Condition;
    wait.condition = [&value = awaited] { return RoutineAwait<T>::IsReady(std::as_const(value)); };
    // The analyzer does not follow the awaiter through co_await and takes `state` for unset here; the promise's
    // await_transform gives it the routine's state when it makes the awaiter.
    SetWait(*state, std::move(wait));  // NOLINT(clang-analyzer-core.CallAndMessage)
  }
  decltype(auto) await_resume() { return RoutineAwait<T>::Result(awaited); }
};

}  // namespace detail

struct Routine::promise_type {
  detail::RoutineState* state = nullptr;  // set when the routine starts
  std::exception_ptr error;

  Routine get_return_object() { return Routine(FrameHandle::from_promise(*this)); }
  std::suspend_always initial_suspend() noexcept { return {}; }
  std::suspend_always final_suspend() noexcept { return {}; }
  void return_void() noexcept {}
  void unhandled_exception() noexcept { error = std::current_exception(); }

  detail::WaitAwaiter await_transform(NextFrame) { return Make(detail::WaitKind::NextFrame); }
  detail::WaitAwaiter await_transform(EndOfFrame) { return Make(detail::WaitKind::EndOfFrame); }
  detail::WaitAwaiter await_transform(WaitSeconds wait) { return Make(detail::WaitKind::GameTime, wait.seconds); }
  detail::WaitAwaiter await_transform(WaitRealSeconds wait) { return Make(detail::WaitKind::RealTime, wait.seconds); }
  detail::WaitAwaiter await_transform(WaitUntil wait) { return MakeCondition(std::move(wait.condition), false); }
  detail::WaitAwaiter await_transform(WaitWhile wait) { return MakeCondition(std::move(wait.condition), true); }
  detail::WaitAwaiter await_transform(const RoutineHandle& routine);
  detail::ChildAwaiter await_transform(Routine child) { return {state, std::move(child)}; }
  template <class T>
    requires RoutineAwaitable<std::remove_cvref_t<T>>
  detail::PollAwaiter<std::remove_cvref_t<T>> await_transform(T&& awaited) {
    return {state, awaited};
  }

 private:
  detail::WaitAwaiter Make(detail::WaitKind kind, double seconds = 0);
  detail::WaitAwaiter MakeCondition(std::function<bool()> condition, bool whileTrue);
};

}  // namespace orbisk::engine

// Promise tasks are adapted where routines are declared, so that any routine can wait for one.
#include "engine/scene/task_await.h"  // IWYU pragma: export
