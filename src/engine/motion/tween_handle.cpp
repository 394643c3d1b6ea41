/*
 * Forwards chained settings, control calls and state queries to the tween node that copies of a
 * handle share. The setters, Pause, Play and GoTo reach the node through Get, which throws when
 * there is none, while Kill and the state queries test the pointer and do nothing or give a
 * neutral answer. Settings are written straight into the node's fields and nothing is recomputed
 * here; the node reads them when it is next advanced or queried.
 */
#include "engine/motion/tween_handle.h"

#include <string>

#include "core/errors.h"

namespace orbisk::engine {

TweenNode& TweenHandle::Get() const {
  if (!_node) throw NullReferenceError("The tween handle is empty");
  return *_node;
}

TweenHandle& TweenHandle::SetEase(Ease ease) {
  Get().ease = ease;
  // A curve takes precedence over the ease when the node evaluates, so one left in place would
  // hide the new ease.
  Get().curve.reset();
  return *this;
}

TweenHandle& TweenHandle::SetCurve(AnimationCurve curve) {
  Get().curve = std::move(curve);
  return *this;
}

TweenHandle& TweenHandle::SetDelay(float seconds) {
  // The negated comparison refuses NaN as well, since no comparison with NaN is true.
  if (!(seconds >= 0)) throw ArgumentOutOfRangeError("seconds", std::to_string(seconds), "A delay can not be negative");
  Get().delay = seconds;
  return *this;
}

TweenHandle& TweenHandle::SetLoops(int count, LoopType type) {
  if (count < 1 && count != TweenNode::kInfinite)
    throw ArgumentOutOfRangeError("count", std::to_string(count), "Loops are 1 or more, or -1");
  // A sequence accepts only parts of finite length; this keeps that true for a part whose loops
  // are changed after it was added.
  if (count == TweenNode::kInfinite && Get().InSequence())
    throw InvalidOperationError("A part of a sequence can not loop for ever");
  Get().loops = count;
  Get().loopType = type;
  return *this;
}

TweenHandle& TweenHandle::SetUnscaled(bool unscaled) {
  Get().unscaled = unscaled;
  return *this;
}

TweenHandle& TweenHandle::SetLink(const Lifetime& lifetime) {
  Get().link = lifetime;
  return *this;
}

TweenHandle& TweenHandle::OnStart(const Lifetime& owner, std::function<void()> action) {
  Get().onStart.push_back({owner, std::move(action)});
  return *this;
}

TweenHandle& TweenHandle::OnUpdate(const Lifetime& owner, std::function<void()> action) {
  Get().onUpdate.push_back({owner, std::move(action)});
  return *this;
}

TweenHandle& TweenHandle::OnStepComplete(const Lifetime& owner, std::function<void()> action) {
  Get().onStepComplete.push_back({owner, std::move(action)});
  return *this;
}

TweenHandle& TweenHandle::OnComplete(const Lifetime& owner, std::function<void()> action) {
  Get().onComplete.push_back({owner, std::move(action)});
  return *this;
}

TweenHandle& TweenHandle::OnKill(const Lifetime& owner, std::function<void()> action) {
  Get().onKill.push_back({owner, std::move(action)});
  return *this;
}

void TweenHandle::Kill(bool complete) const {
  if (_node) _node->Kill(complete);
}
void TweenHandle::Pause() const { Get().SetPaused(true); }
void TweenHandle::Play() const { Get().SetPaused(false); }
void TweenHandle::GoTo(float seconds) const { Get().GoTo(seconds); }

// A tween that ran to its end and was not killed afterwards is complete only: this and IsKilled
// are both false for it.
bool TweenHandle::IsActive() const { return _node && !_node->IsKilled() && !_node->IsComplete(); }
bool TweenHandle::IsComplete() const { return _node && _node->IsComplete(); }
bool TweenHandle::IsKilled() const { return !_node || _node->IsKilled(); }
float TweenHandle::Elapsed() const { return _node ? _node->Elapsed() : 0; }
float TweenHandle::FullDuration() const { return _node ? _node->FullDuration() : 0; }

}  // namespace orbisk::engine
