/*
 * Turns each bound value into a state and a single routine that drives the target's horizontal
 * scale towards it. A new value replaces the running routine, and the next one reads its start
 * from the target, so the scale itself is the only record of progress.
 */
#include "screens/hud/town_top_ui_panel_quest_animation_binder.h"

#include <algorithm>

#include "engine/scene/scene_object.h"
#include "engine/scene/stage.h"
#include "engine/templates/component_members.h"

namespace orbisk {

void TownTopUIPanelQuestAnimationBinder::Describe(engine::Members<TownTopUIPanelQuestAnimationBinder>& members) {
  members.Base<BooleanBinder>()
      .Field("_targetTransform", &TownTopUIPanelQuestAnimationBinder::_targetTransform)
      .Property("_openTime", &TownTopUIPanelQuestAnimationBinder::_openTime)
      .Property("_closeTime", &TownTopUIPanelQuestAnimationBinder::_closeTime)
      .Property("_openCurve", &TownTopUIPanelQuestAnimationBinder::_openCurve)
      .Property("_closeCurve", &TownTopUIPanelQuestAnimationBinder::_closeCurve);
}

void TownTopUIPanelQuestAnimationBinder::Bind(bool) {
  _state = Value() ? State::Open : State::Close;
  StopLazyAnimation();
  StartLazyAnimation();
}

void TownTopUIPanelQuestAnimationBinder::StartLazyAnimation() {
  StopLazyAnimation();
  // While the binder is inactive only _state changes and the scale stays as it is.
  if (IsActiveAndEnabled()) _animationRoutine = StartRoutine(StartAnimation());
}

void TownTopUIPanelQuestAnimationBinder::StopLazyAnimation() {
  if (_animationRoutine) StopRoutine(_animationRoutine);
  _animationRoutine = {};
}

void TownTopUIPanelQuestAnimationBinder::ToInitState() { SetScaleX(0); }

void TownTopUIPanelQuestAnimationBinder::OnDisabled() {
  // Stopped before the fold, so that no later step of the routine writes over the zero scale.
  StopLazyAnimation();
  ToInitState();
  BooleanBinder::OnDisabled();
}

float TownTopUIPanelQuestAnimationBinder::ScaleX() const {
  // Without a target the flag counts as folded.
  return _targetTransform ? _targetTransform->Transform().LocalScale().x : 0;
}

void TownTopUIPanelQuestAnimationBinder::SetScaleX(float x) {
  if (!_targetTransform) return;
  auto scale = _targetTransform->Transform().LocalScale();
  scale.x = x;
  _targetTransform->Transform().SetLocalScale(scale);
  // Texts are laid out at their own size whatever the scale: a folded flag is taken out of view.
  _targetTransform->SetActive(x > 0);
}

void TownTopUIPanelQuestAnimationBinder::OnCreated() {
  BooleanBinder::OnCreated();
  ToInitState();
}

engine::Routine TownTopUIPanelQuestAnimationBinder::StartAnimation() {
  // The start scale is read after this wait, and the handle is stored before the routine can reach
  // its end and clear it.
  co_await engine::NextFrame{};
  const float from = ScaleX();
  const bool open = _state == State::Open;
  const float to = open ? 1.0f : 0.0f;
  // Opening from 0.4 with _openTime 1 takes 0.6, and closing from 0.4 with _closeTime 0.25 takes
  // 0.1. The OutBack curve overshoots, so a start of 1.1 would give -0.1 on opening, which becomes
  // 0.
  const float duration = std::max(0.0f, open ? (1 - from) * _openTime : from * _closeTime);
  const engine::Ease ease = open ? _openCurve : _closeCurve;
  float elapsed = 0;
  while (true) {
    elapsed += Stage().Clock().DeltaTime();
    // A zero duration goes straight to the end value without a division by zero.
    const float ratio = duration <= 0 ? 1.0f : std::min(1.0f, elapsed / duration);
    SetScaleX(from + (to - from) * engine::Evaluate(ease, ratio));
    if (ratio >= 1) break;
    co_await engine::NextFrame{};
  }
  // Forgets the finished routine, so a later StopLazyAnimation has nothing to stop.
  _animationRoutine = {};
}

}  // namespace orbisk

ORBISK_REGISTER_COMPONENT(orbisk::TownTopUIPanelQuestAnimationBinder)
