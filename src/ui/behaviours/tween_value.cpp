/*
 * Carries out the value, vector and scale tweens on top of UITweener, which owns the clock and
 * passes each of them an eased factor. Each override blends `from` and `to` by that factor; the
 * number and vector tweens store the result and call their callback, while the scale tween writes
 * to a transform. The Begin functions restart the object's existing tween or add one, then set its
 * ends.
 */
#include "ui/behaviours/tween_value.h"

#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/templates/component_members.h"

namespace orbisk {

void TweenValue::Describe(engine::Members<TweenValue>& members) {
  members.Base<UITweener>().Property("from", &TweenValue::from).Property("to", &TweenValue::to);
}

// A reused tween keeps its callback, ease, delay and ignoreTimeScale, because only the duration,
// style, elapsed time and ends are set again.
engine::Handle<TweenValue> TweenValue::Begin(const engine::Handle<engine::SceneObject>& object, float duration,
                                             float from, float to) {
  auto tween = UITweener::Begin<TweenValue>(object, duration);
  tween->from = from;
  tween->to = to;
  return tween;
}

void TweenValue::OnUpdate(float factor, bool) {
  // From 10 to 20 at factor 0.25 this gives 7.5 + 5 = 12.5. The value is stored before the
  // callback runs, so a callback that reads `value` sees the new one.
  value = from * (1 - factor) + to * factor;
  if (onValueChanged) onValueChanged(value);
}

void TweenVector3::Describe(engine::Members<TweenVector3>& members) {
  members.Base<UITweener>()
      .Property("worldSpace", &TweenVector3::worldSpace)
      .Property("isRectTransform", &TweenVector3::isRectTransform);
}

engine::Handle<TweenVector3> TweenVector3::Begin(const engine::Handle<engine::SceneObject>& object, float duration,
                                                 Vector3 from, Vector3 to) {
  auto tween = UITweener::Begin<TweenVector3>(object, duration);
  tween->from = from;
  tween->to = to;
  // Must follow the two assignments above, since the sample reads both ends at once.
  if (duration <= 0) tween->Sample(1, true);
  return tween;
}

void TweenVector3::OnUpdate(float factor, bool) {
  Report({from.x * (1 - factor) + to.x * factor, from.y * (1 - factor) + to.y * factor,
          from.z * (1 - factor) + to.z * factor});
}

// Shared by the frame updates and the SetCurrentValue calls, so the stored value and the reported
// one stay the same.
void TweenVector3::Report(Vector3 value) {
  _value = value;
  if (OnValueVector3Changed) OnValueVector3Changed(value);
}

void TweenScale::Describe(engine::Members<TweenScale>& members) {
  members.Base<UITweener>()
      .Field("target", &TweenScale::target)
      .Property("from", &TweenScale::from)
      .Property("to", &TweenScale::to);
}

void TweenScale::OnUpdate(float factor, bool) {
  engine::SceneObject& object = target ? *target : Object();
  const float scale = from * (1 - factor) + to * factor;
  // All three axes get the same number, which replaces any uneven scale the object had.
  object.Transform().SetLocalScale({scale, scale, scale});
}

}  // namespace orbisk

ORBISK_REGISTER_COMPONENT(orbisk::TweenValue)
ORBISK_REGISTER_COMPONENT(orbisk::TweenVector3)
ORBISK_REGISTER_COMPONENT(orbisk::TweenScale)
