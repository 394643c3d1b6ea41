// SwapSceneScreen: the cover shown while the game switches scenes. FadeIn covers the screen and then calls back,
// FadeOut uncovers it; each ends when its animation reports OnAnimationFinished (a short fade of the cover here),
// or at once when the screen already is in that state. Chat views and others hear every finished fade.
#pragma once

#include <functional>

#include "core/enum_names.h"
#include "core/lifetime.h"
#include "engine/members/members.h"
#include "engine/scene/component.h"
#include "engine/scene/routine.h"

namespace orbisk {

enum class SwapSceneState : int32_t { none, closed, opened };
ORBISK_ENUM_NAMES(SwapSceneState, none, closed, opened)

class SwapSceneScreen : public engine::Component {
 public:
  static void Describe(engine::Members<SwapSceneScreen>& members);

  float fadeSeconds = 0.25f;

  void FadeIn(const std::function<void()>& done);
  void FadeOut(const std::function<void()>& done);
  void OnAnimationFinished();
  SwapSceneState State() const noexcept { return _state; }

  // Called after every finished fade, while the owner lives.
  static void AddCustomOnAnimationFinished(const Lifetime& owner, std::function<void()> callback);

 private:
  engine::Routine Play(bool cover);

  std::function<void()> _animationFinished;
  SwapSceneState _state = SwapSceneState::none;
};

}  // namespace orbisk
