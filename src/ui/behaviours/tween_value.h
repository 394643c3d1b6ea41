// TweenValue and TweenVector3: tweens of a number or a vector that report each value to a callback and move nothing
// themselves; the callback animates whatever it wants. TweenScale scales its target (its own object unless named)
// evenly between two scales.
#pragma once

#include <functional>

#include "core/vectors.h"
#include "ui/behaviours/ui_tweener.h"

namespace orbisk {

class TweenValue : public UITweener {
 public:
  static void Describe(engine::Members<TweenValue>& members);

  float from = 0, to = 1;
  float value = 0;
  std::function<void(float)> onValueChanged;

  static engine::Handle<TweenValue> Begin(const engine::Handle<engine::SceneObject>& object, float duration, float from,
                                          float to);
  void SetStartToCurrentValue() { from = value; }
  void SetEndToCurrentValue() { to = value; }

 protected:
  void OnUpdate(float factor, bool isFinished) override;
};

class TweenVector3 : public UITweener {
 public:
  static void Describe(engine::Members<TweenVector3>& members);

  Vector3 from{}, to{};
  // Kept for templates; the tween moves nothing, so neither changes what it does.
  bool worldSpace = false, isRectTransform = false;
  std::function<void(Vector3)> OnValueVector3Changed;

  // The last value reported; Position is the same value, for callers that animate a place with it.
  Vector3 Value() const { return _value; }
  Vector3 Position() const { return _value; }
  // A duration of 0 or less reports `to` at once and leaves the tween disabled.
  static engine::Handle<TweenVector3> Begin(const engine::Handle<engine::SceneObject>& object, float duration,
                                            Vector3 from, Vector3 to);
  void SetStartToCurrentValue() { from = _value; }
  void SetEndToCurrentValue() { to = _value; }
  void SetCurrentValueToStart() { Report(from); }
  void SetCurrentValueToEnd() { Report(to); }

 protected:
  void OnUpdate(float factor, bool isFinished) override;

 private:
  void Report(Vector3 value);
  Vector3 _value{};
};

class TweenScale : public UITweener {
 public:
  static void Describe(engine::Members<TweenScale>& members);

  engine::Handle<engine::SceneObject> target;
  float from = 1, to = 1;

 protected:
  void OnUpdate(float factor, bool isFinished) override;
};

}  // namespace orbisk
