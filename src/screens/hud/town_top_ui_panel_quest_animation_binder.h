// TownTopUIPanelQuestAnimationBinder: unfolds the quest flag (its target's horizontal scale from 0 to 1) while the
// bound bool is true and folds it while false. An interrupted animation goes on from the scale it reached, for the
// share of the full time that the distance left needs. The flag starts folded, and disabling the binder folds it.
//
//   <TownTopUIPanelQuestAnimationBinder member="ShowQuestFlag" _targetTransform="#flag"/>
#pragma once

#include "engine/motion/ease.h"
#include "engine/scene/routine.h"
#include "ui/binders/scene_object_binders.h"

namespace orbisk {

class TownTopUIPanelQuestAnimationBinder : public BooleanBinder {
 public:
  static void Describe(engine::Members<TownTopUIPanelQuestAnimationBinder>& members);

  enum class State : int32_t { Open = 0, Close = 1 };

  engine::Handle<engine::SceneObject> _targetTransform;
  float _openTime = 1;
  float _closeTime = 0.25f;
  engine::Ease _openCurve = engine::Ease::OutBack;
  engine::Ease _closeCurve = engine::Ease::InQuad;

  void StartLazyAnimation();
  void StopLazyAnimation();
  void ToInitState();
  State CurrentState() const noexcept { return _state; }

 protected:
  void OnCreated() override;
  void Bind(bool init) override;
  void OnDisabled() override;

 private:
  engine::Routine StartAnimation();
  float ScaleX() const;
  void SetScaleX(float x);

  State _state = State::Close;
  engine::RoutineHandle _animationRoutine;
};

}  // namespace orbisk
