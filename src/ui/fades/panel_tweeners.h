// Panels moved to the next of a series of positions on a button press.
//
// UIPanelDependsTweener: each press uncovers one more of its contents (the ones set and active): the panel moves by
// their widths (or heights) plus `space` each, and the press after the last brings it home. CanOpen is bindable:
// false exactly in the last state. UIPanelStateTweener: each press moves to the next of its listed positions, after
// the last to the first.
#pragma once

#include <vector>

#include "core/enum_names.h"
#include "engine/members/members.h"
#include "engine/motion/ease.h"
#include "engine/scene/component.h"
#include "ui/binding/bindable_behaviour.h"

namespace orbisk {

enum class Orientation : int32_t { Horizontal, Vertical };
ORBISK_ENUM_NAMES(Orientation, Horizontal, Vertical)

class UIPanelDependsTweener : public BindableBehaviour {
 public:
  static void Describe(engine::Members<UIPanelDependsTweener>& members);

  float duration = 0.3f;
  std::vector<engine::Handle<engine::SceneObject>> contents;
  Orientation orientation = Orientation::Horizontal;
  engine::Ease ease = engine::Ease::OutQuad;
  float space = 0;

  bool CanOpen() const { return _currentState < Length(); }
  int CurrentState() const noexcept { return _currentState; }
  // The contents that are set and active.
  int Length() const;
  void PlayNextState();

 protected:
  void OnCreated() override;
  void OnEnabled() override;

 private:
  int _currentState = 0;
  Vector2 _initPosition{};
};

class UIPanelStateTweener : public engine::Component {
 public:
  static void Describe(engine::Members<UIPanelStateTweener>& members);

  struct State {
    float duration = 0.3f;
    engine::Ease ease = engine::Ease::Linear;
    Vector2 toPosition{};
  };
  std::vector<State> states;

  size_t CurrentState() const noexcept { return _current; }
  void PlayNextState();

 protected:
  void OnStart() override;

 private:
  size_t _current = 0;
};

}  // namespace orbisk
