// UITweener: the base of the tween components. Each frame while enabled it turns the time since it started (after
// `delay`, over `duration`, in real time when `ignoreTimeScale`) into an eased factor from 0 to 1 and hands it to
// OnUpdate. Once plays to 1 and disables itself; Loop starts over; PingPong goes back and forth.
#pragma once

#include "core/enum_names.h"
#include "engine/members/members.h"
#include "engine/motion/ease.h"
#include "engine/scene/component.h"

namespace orbisk {

enum class TweenStyle { Once, Loop, PingPong };
ORBISK_ENUM_NAMES(TweenStyle, Once, Loop, PingPong)

class UITweener : public engine::Component {
 public:
  static void Describe(engine::Members<UITweener>& members);

  float duration = 1;
  float delay = 0;
  engine::Ease ease = engine::Ease::Linear;
  TweenStyle style = TweenStyle::Once;
  bool ignoreTimeScale = true;

  // Back to the start: the next frames play it from factor 0.
  void ResetToBeginning();
  // Samples at once; Once at factor 1 disables the tween.
  void Sample(float factor, bool isFinished);

  // The tween of type T on the object (added when there is none), reset to play once over `duration`, enabled.
  template <class T>
  static engine::Handle<T> Begin(const engine::Handle<engine::SceneObject>& object, float duration) {
    auto tween = object->GetComponent<T>();
    if (!tween) tween = object->AddComponent<T>();
    tween->duration = duration;
    tween->style = TweenStyle::Once;
    tween->ResetToBeginning();
    tween->SetEnabled(true);
    return tween;
  }

 protected:
  UITweener() = default;
  UITweener(const UITweener&) = default;
  // The eased factor; isFinished on the last sample of a Once tween.
  virtual void OnUpdate(float factor, bool isFinished) = 0;
  void OnUpdate() override;

 private:
  double _elapsed = 0;
};

}  // namespace orbisk
