// Starting tweens on the current stage's manager. Each returns a running handle whose settings chain:
//
//   Tweens::Scale(panel, {1, 0, 1}, 0.2f).SetEase(Ease::InOutSine).OnComplete(Existence(), [this] { Hide(); });
//
// A tween of an object or a component names it as its target: the manager kills it by that target, and it ends
// quietly once the target is destroyed. Durations are seconds; a negative one is ArgumentOutOfRangeError.
#pragma once

#include <functional>

#include "engine/motion/tween_handle.h"
#include "engine/motion/tween_sequence.h"
#include "engine/render/color.h"
#include "engine/scene/component.h"
#include "engine/scene/scene_object.h"

namespace orbisk::engine::Tweens {

// ---- Transforms (local placement).
TweenHandle Move(const Handle<SceneObject>& target, Vector3 to, float duration);
// By an offset from where the object is when the tween starts.
TweenHandle MoveBy(const Handle<SceneObject>& target, Vector3 offset, float duration);
TweenHandle Scale(const Handle<SceneObject>& target, Vector3 to, float duration);
// Along the shorter arc to a rotation.
TweenHandle Rotate(const Handle<SceneObject>& target, Quaternion to, float duration);
// By an angle about a local axis, the long way too (a full turn is 360).
TweenHandle RotateBy(const Handle<SceneObject>& target, Vector3 axis, float degrees, float duration);
// ---- Rectangles.
TweenHandle AnchoredPosition(const Handle<SceneObject>& target, Vector2 to, float duration);
TweenHandle SizeDelta(const Handle<SceneObject>& target, Vector2 to, float duration);
// ---- Colour, through ITintable (InvalidCastError for a component without it).
TweenHandle Tint(const Handle<Component>& target, Color to, float duration);
// The alpha alone.
TweenHandle Fade(const Handle<Component>& target, float alpha, float duration);
// ---- Any float, through a getter and a setter; the target (may be empty) only names what it belongs to.
TweenHandle Float(const Handle<Tracked>& target, std::function<float()> getter, std::function<void(float)> setter,
                  float to, float duration);
// A value from one end to the other, handed to `setter` each frame; it belongs to `owner`.
TweenHandle Value(const Lifetime& owner, float from, float to, float duration, std::function<void(float)> setter);
// ---- An empty sequence, running; fill it in the same frame.
struct SequenceHandle : TweenHandle {
  explicit SequenceHandle(std::shared_ptr<TweenSequence> sequence);
  SequenceHandle& Append(const TweenHandle& part);
  SequenceHandle& Join(const TweenHandle& part);
  SequenceHandle& Insert(float time, const TweenHandle& part);
  SequenceHandle& AppendInterval(float seconds);
  SequenceHandle& AppendCallback(const Lifetime& owner, std::function<void()> action);
  SequenceHandle& InsertCallback(float time, const Lifetime& owner, std::function<void()> action);

 private:
  TweenSequence& Sequence() const;
};
SequenceHandle Sequence();
// Runs `action` after a delay, while `owner` lives.
TweenHandle DelayedCall(const Lifetime& owner, float seconds, std::function<void()> action);

// Kills the tweens of a target on the current stage; returns how many.
int Kill(const Handle<Tracked>& target, bool complete = false);

}  // namespace orbisk::engine::Tweens
