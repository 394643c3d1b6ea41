// TopWindowsAnim: the layer that top windows lie in, faded in when one opens and out when it closes; the UI manager
// waits for both. An inactive layer never holds a transition up.
#pragma once

#include "core/enum_names.h"
#include "engine/scene/routine.h"
#include "ui/binding/bindable_behaviour.h"

namespace orbisk {

enum class TopWindowAnimState : int32_t { Idle, Processing };
ORBISK_ENUM_NAMES(TopWindowAnimState, Idle, Processing)

class TopWindowsAnim : public BindableBehaviour {
 public:
  static void Describe(engine::Members<TopWindowsAnim>& members);

  float transitionSeconds = 0.15f;

  // Activates the layer and fades it in.
  engine::Routine AnimShow();
  // Fades the layer out and deactivates it.
  engine::Routine AnimHide();
  void OnAnimationComplete() { _state = TopWindowAnimState::Idle; }
  TopWindowAnimState State() const noexcept { return _state; }

 private:
  engine::Routine Fade(bool in);

  TopWindowAnimState _state = TopWindowAnimState::Idle;
};

}  // namespace orbisk
