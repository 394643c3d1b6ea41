#include "engine/motion/tween_node.h"

#include <algorithm>
#include <cmath>

#include "core/log.h"

namespace orbisk::engine {

float TweenNode::FullDuration() const {
  if (loops == kInfinite) return std::numeric_limits<float>::infinity();
  return delay + duration * static_cast<float>(loops < 1 ? 1 : loops);
}

float TweenNode::Eased(float loopTime, bool reversed) const {
  float ratio = duration > 0 ? loopTime / duration : 1;
  if (reversed) ratio = 1 - ratio;
  return curve ? curve->Evaluate(ratio) : Evaluate(ease, ratio);
}

std::optional<float> TweenNode::SecondsToChange() const {
  if (_killed || _complete || _paused) return std::nullopt;
  return std::max(0.0f, delay - _elapsed);
}

void TweenNode::GoTo(float time) {
  if (_killed) return;
  if (!(time >= 0)) time = 0;
  _elapsed = time;
  if (time < delay) {
    // Rewound before its start (a sequence playing backwards): show the start again.
    if (_started) Render(0, false);
    _loop = 0;
    _complete = false;
    _completedLoops = 0;
    return;
  }
  if (!_started) {
    _started = true;
    Begin();
    Fire(onStart);
    if (_killed) return;
  }
  int loopCount = loops < 1 && loops != kInfinite ? 1 : loops;
  float active = time - delay;
  int loop = duration > 0 ? static_cast<int>(std::floor(active / duration)) : loopCount;
  bool done = loopCount != kInfinite && loop >= loopCount;
  float loopTime = duration > 0 ? active - static_cast<float>(loop) * duration : 0;
  if (done) {
    loop = loopCount - 1;
    loopTime = duration;
  }
  auto reversed = [this](int index) { return loopType == LoopType::Yoyo && index % 2 == 1; };
  // Entering a later loop: the end of the loop left is shown first, so that its end value and callbacks are not
  // skipped by a frame that jumps past it.
  if (loop > _loop && _loop >= 0 && !done) Render(duration, reversed(loop - 1));
  _loop = loop;
  Render(loopTime, reversed(loop));
  Fire(onUpdate);
  int finished = done ? loopCount : loop;
  while (_completedLoops < finished && !_killed) {
    ++_completedLoops;
    Fire(onStepComplete);
  }
  if (finished < _completedLoops) _completedLoops = finished;
  if (done && !_complete && !_killed) {
    _complete = true;
    Fire(onComplete);
  } else if (!done) {
    _complete = false;
  }
}

void TweenNode::Kill(bool complete) {
  if (_killed) return;
  if (complete && loops != kInfinite) GoTo(FullDuration());
  if (_killed) return;
  _killed = true;
  Fire(onKill);
}

bool TweenNode::CheckGone() {
  if (_killed) return true;
  bool gone = (target && target->IsEmpty()) || (link && link->IsTerminated());
  if (gone) _killed = true;
  return gone;
}

bool TweenNode::Animates(const Handle<Tracked>& other) const { return target && !other.IsEmpty() && *target == other; }

bool TweenNode::KillTarget(const Handle<Tracked>& other, bool complete) {
  if (!Animates(other)) return false;
  Kill(complete);
  return true;
}

void TweenNode::Run(const Callback& callback) {
  if (callback.owner.IsEmpty() || callback.owner.IsTerminated()) return;
  // A copy keeps the action alive while it runs, whatever it adds or kills.
  auto action = callback.action;
  try {
    action();
  } catch (...) {
    Log::Exception(std::current_exception());
  }
}

void TweenNode::Fire(std::vector<Callback>& callbacks) {
  // Indexed, since a callback may add callbacks.
  for (size_t i = 0; i < callbacks.size(); ++i) Run(callbacks[i]);
}

}  // namespace orbisk::engine
