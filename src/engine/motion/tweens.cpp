/*
 * Builds tweens and starts them on the current TweenManager. The object functions check their
 * target, wrap a getter and a setter around its handle and go through Run, which makes a
 * ValueTween and starts it at once. Value, Sequence and DelayedCall prepare their nodes themselves
 * and name no target. SequenceHandle shares its node with the manager, so parts added through it
 * reach the sequence already started.
 */
#include "engine/motion/tweens.h"

#include <memory>
#include <string>

#include "core/errors.h"
#include "engine/motion/tintable.h"
#include "engine/motion/tween_manager.h"
#include "engine/motion/value_tween.h"

namespace orbisk::engine::Tweens {
namespace {

// The negated comparison turns away NaN too, for which `>=` is false; 0 passes.
void CheckDuration(float duration) {
  if (!(duration >= 0)) throw ArgumentOutOfRangeError("duration", std::to_string(duration), "A duration is 0 or more");
}

// Builds the node without starting it, so callers can still set it up: Run the relative flag,
// Value the start and owner.
template <class T>
std::shared_ptr<ValueTween<T>> Make(const Handle<Tracked>& target, std::function<T()> getter,
                                    std::function<void(const T&)> setter, T to, float duration) {
  CheckDuration(duration);
  auto node = std::make_shared<ValueTween<T>>(std::move(getter), std::move(setter), to);
  node->duration = duration;
  // An empty handle must not be stored: ValueTween::Render takes a set but empty target for a
  // destroyed one and returns before the setter, so nothing would change.
  if (!target.IsEmpty()) node->target = target;
  return node;
}

// Callers spell out T, because it cannot be deduced from a lambda. With `relative`, a start of 2
// and a `to` of 3 end at 5.
template <class T>
TweenHandle Run(const Handle<Tracked>& target, std::function<T()> getter, std::function<void(const T&)> setter, T to,
                float duration, bool relative = false) {
  auto node = Make<T>(target, std::move(getter), std::move(setter), to, duration);
  node->SetRelative(relative);
  return TweenManager::Current().Start(std::move(node));
}

// The setters can dereference the handle because ValueTween::Render returns before calling them
// once the target is empty; Run must therefore get the same object as its target.
Transform& TransformOf(const Handle<SceneObject>& object) { return object->Transform(); }

TweenHandle MoveLocal(const Handle<SceneObject>& target, Vector3 to, float duration, bool relative) {
  if (target.IsEmpty()) throw ArgumentNullError("target");
  return Run<Vector3>(
      target, [target] { return TransformOf(target).LocalPosition(); },
      [target](const Vector3& v) { TransformOf(target).SetLocalPosition(v); }, to, duration, relative);
}

Handle<ITintable> TintableOf(const Handle<Component>& target) {
  if (target.IsEmpty()) throw ArgumentNullError("target");
  return HandleCast<ITintable>(target);
}

}  // namespace

TweenHandle Move(const Handle<SceneObject>& target, Vector3 to, float duration) {
  return MoveLocal(target, to, duration, false);
}

TweenHandle MoveBy(const Handle<SceneObject>& target, Vector3 offset, float duration) {
  return MoveLocal(target, offset, duration, true);
}

TweenHandle Scale(const Handle<SceneObject>& target, Vector3 to, float duration) {
  if (target.IsEmpty()) throw ArgumentNullError("target");
  return Run<Vector3>(
      target, [target] { return TransformOf(target).LocalScale(); },
      [target](const Vector3& v) { TransformOf(target).SetLocalScale(v); }, to, duration);
}

TweenHandle Rotate(const Handle<SceneObject>& target, Quaternion to, float duration) {
  if (target.IsEmpty()) throw ArgumentNullError("target");
  return Run<Quaternion>(
      target, [target] { return TransformOf(target).LocalRotation(); },
      [target](const Quaternion& q) { TransformOf(target).SetLocalRotation(q); }, to, duration);
}

// Tweens the angle as a plain float and builds the rotation from it each frame. Interpolating
// between two rotations takes the shorter arc, so a turn of 360 would not move at all; here, with
// linear easing, it stands at 180 halfway.
TweenHandle RotateBy(const Handle<SceneObject>& target, Vector3 axis, float degrees, float duration) {
  if (target.IsEmpty()) throw ArgumentNullError("target");
  // Shared, since the getter writes the start rotation and the setter, a separate closure, reads
  // it.
  auto start = std::make_shared<std::optional<Quaternion>>();
  // The angle runs from 0; the start rotation is read with it, when the delay has passed.
  return Run<float>(
      target,
      [target, start] {
        *start = TransformOf(target).LocalRotation();
        return 0.f;
      },
      [target, start, axis](const float& angle) {
        // Each frame turns from the stored start, not from the last frame, so rounding does not
        // build up. A tween given its own start value skips the getter; the default Quaternion
        // then stands in.
        TransformOf(target).SetLocalRotation(start->value_or(Quaternion{}) * Quaternion::AngleAxis(angle, axis));
      },
      degrees, duration);
}

TweenHandle AnchoredPosition(const Handle<SceneObject>& target, Vector2 to, float duration) {
  if (target.IsEmpty()) throw ArgumentNullError("target");
  if (!target->IsRect()) throw InvalidOperationError("Anchored positions need a rectangle transform");
  return Run<Vector2>(
      target, [target] { return TransformOf(target).AnchoredPosition(); },
      [target](const Vector2& v) { TransformOf(target).SetAnchoredPosition(v); }, to, duration);
}

TweenHandle SizeDelta(const Handle<SceneObject>& target, Vector2 to, float duration) {
  if (target.IsEmpty()) throw ArgumentNullError("target");
  if (!target->IsRect()) throw InvalidOperationError("Sizes need a rectangle transform");
  return Run<Vector2>(
      target, [target] { return TransformOf(target).SizeDelta(); },
      [target](const Vector2& v) { TransformOf(target).SetSizeDelta(v); }, to, duration);
}

TweenHandle Tint(const Handle<Component>& target, Color to, float duration) {
  Handle<ITintable> tintable = TintableOf(target);
  return Run<Color>(
      target, [tintable] { return tintable->Tint(); }, [tintable](const Color& c) { tintable->SetTint(c); }, to,
      duration);
}

TweenHandle Fade(const Handle<Component>& target, float alpha, float duration) {
  Handle<ITintable> tintable = TintableOf(target);
  // The setter reads the tint anew each frame and replaces the alpha alone, so colour changes made
  // during the fade are kept; a colour stored at the start would undo them.
  return Run<float>(
      target, [tintable] { return tintable->Tint().a; },
      [tintable](const float& a) { tintable->SetTint(tintable->Tint().WithAlpha(a)); }, alpha, duration);
}

TweenHandle Float(const Handle<Tracked>& target, std::function<float()> getter, std::function<void(float)> setter,
                  float to, float duration) {
  // Without this check an empty getter would go unnoticed: ValueTween::Begin skips it and the
  // tween runs from 0.
  if (!getter) throw ArgumentNullError("getter");
  if (!setter) throw ArgumentNullError("setter");
  return Run<float>(
      target, std::move(getter), [setter = std::move(setter)](const float& v) { setter(v); }, to, duration);
}

TweenHandle Value(const Lifetime& owner, float from, float to, float duration, std::function<void(float)> setter) {
  if (!setter) throw ArgumentNullError("setter");
  auto node = Make<float>(
      {}, {}, [setter = std::move(setter)](const float& v) { setter(v); }, to, duration);
  // With no getter the start must be given here: otherwise From() falls back to 0, and a linear
  // run from 10 to 20 would be at 10 halfway, not 15.
  node->SetFrom(from);
  node->link = owner;
  return TweenManager::Current().Start(std::move(node));
}

SequenceHandle::SequenceHandle(std::shared_ptr<TweenSequence> sequence) : TweenHandle(std::move(sequence)) {}

TweenSequence& SequenceHandle::Sequence() const {
  if (IsEmpty()) throw NullReferenceError("The sequence handle is empty");
  // The cast is unchecked; it relies on the constructor accepting only a TweenSequence.
  return static_cast<TweenSequence&>(*Node());
}

SequenceHandle& SequenceHandle::Append(const TweenHandle& part) {
  Sequence().Append(part.Node());
  return *this;
}
SequenceHandle& SequenceHandle::Join(const TweenHandle& part) {
  Sequence().Join(part.Node());
  return *this;
}
SequenceHandle& SequenceHandle::Insert(float time, const TweenHandle& part) {
  Sequence().Insert(time, part.Node());
  return *this;
}
SequenceHandle& SequenceHandle::AppendInterval(float seconds) {
  Sequence().AppendInterval(seconds);
  return *this;
}
SequenceHandle& SequenceHandle::AppendCallback(const Lifetime& owner, std::function<void()> action) {
  Sequence().AppendCallback(owner, std::move(action));
  return *this;
}
SequenceHandle& SequenceHandle::InsertCallback(float time, const Lifetime& owner, std::function<void()> action) {
  Sequence().InsertCallback(time, owner, std::move(action));
  return *this;
}

SequenceHandle Sequence() {
  auto sequence = std::make_shared<TweenSequence>();
  // Start gets a copy of the pointer, because the handle made next needs it too.
  TweenManager::Current().Start(sequence);
  return SequenceHandle(std::move(sequence));
}

TweenHandle DelayedCall(const Lifetime& owner, float seconds, std::function<void()> action) {
  auto sequence = std::make_shared<TweenSequence>();
  // A negative delay counts as 0, unlike a negative duration, which throws.
  sequence->InsertCallback(std::max(0.f, seconds), owner, std::move(action));
  sequence->link = owner;
  return TweenManager::Current().Start(std::move(sequence));
}

int Kill(const Handle<Tracked>& target, bool complete) { return TweenManager::Current().Kill(target, complete); }

}  // namespace orbisk::engine::Tweens
