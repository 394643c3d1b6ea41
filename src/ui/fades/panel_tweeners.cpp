/*
 * Two components that move their panel one state further at each PlayNextState call and wrap round
 * at the end. One works out its target from the sizes of its active contents, the other takes
 * position, duration and ease from a list. Both keep the state as an index and tween to an
 * absolute position.
 */
#include "ui/fades/panel_tweeners.h"

#include "core/errors.h"
#include "core/log.h"
#include "engine/motion/tweens.h"
#include "engine/templates/component_members.h"

namespace orbisk {

void UIPanelDependsTweener::Describe(engine::Members<UIPanelDependsTweener>& members) {
  members.Property("duration", &UIPanelDependsTweener::duration)
      .Property("orientation", &UIPanelDependsTweener::orientation)
      .Property("ease", &UIPanelDependsTweener::ease)
      .Property("space", &UIPanelDependsTweener::space)
      .Property("CanOpen", &UIPanelDependsTweener::CanOpen)
      .Action("PlayNextState", &UIPanelDependsTweener::PlayNextState);
}

int UIPanelDependsTweener::Length() const {
  return static_cast<int>(std::ranges::count_if(
      contents, [](const engine::Handle<engine::SceneObject>& content) { return content && content->ActiveSelf(); }));
}

void UIPanelDependsTweener::OnCreated() {
  // The resting position is taken at creation, before any move; each later target is counted from
  // it.
  if (Object().IsRect()) _initPosition = Transform().AnchoredPosition();
}

void UIPanelDependsTweener::OnEnabled() {
  _currentState = 0;
  if (Object().IsRect()) Transform().SetAnchoredPosition(_initPosition);
  RaisePropertyChanged("CanOpen");
}

void UIPanelDependsTweener::PlayNextState() {
  // There is one state more than active contents: three give 1, 2, 3, then 0. The extra one also
  // keeps the divisor above zero when there are none.
  _currentState = (_currentState + 1) % (Length() + 1);
  // Raised after the state has changed, so a listener that reads the property sees the new state.
  RaisePropertyChanged("CanOpen");
  Vector2 offset{};
  int counted = 0;
  for (const auto& content : contents) {
    // State n shifts the panel by the first n usable contents: at state 2, widths 100 and 80 with
    // space 10 give 110 + 90 = 200. Skipped entries do not count towards n.
    if (counted >= _currentState) break;
    if (!content || !content->ActiveSelf() || !content->IsRect()) continue;
    Vector2 size = content->Transform().Size();
    if (orientation == Orientation::Horizontal) {
      offset.x += size.x + space;
    } else {
      offset.y += size.y + space;
    }
    ++counted;
  }
  engine::Tweens::AnchoredPosition(ObjectHandle(), _initPosition + offset, duration).SetEase(ease);
}

void UIPanelStateTweener::Describe(engine::Members<UIPanelStateTweener>& members) {
  members.Action("PlayNextState", &UIPanelStateTweener::PlayNextState);
}

void UIPanelStateTweener::OnStart() {
  _current = 0;
  if (states.empty()) {
    // An empty list is logged, not thrown, and PlayNextState then returns early, before a modulo
    // by zero.
    Log::Exception(std::make_exception_ptr(InvalidOperationError("List of possible states is empty")), this);
  }
}

void UIPanelStateTweener::PlayNextState() {
  if (states.empty()) return;
  // Starting from 0, the first call plays entry 1: three states run 1, 2, 0. A single state plays
  // itself each time.
  _current = (_current + 1) % states.size();
  const State& next = states[_current];
  engine::Tweens::AnchoredPosition(ObjectHandle(), next.toPosition, next.duration).SetEase(next.ease);
}

}  // namespace orbisk

ORBISK_REGISTER_COMPONENT(orbisk::UIPanelDependsTweener)
ORBISK_REGISTER_COMPONENT(orbisk::UIPanelStateTweener)
