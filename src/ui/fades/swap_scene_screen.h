// SwapSceneScreen: the cover shown while the game switches scenes. FadeIn covers the screen and then calls back,
// FadeOut uncovers it; each ends when its animation reports OnAnimationFinished (a short fade of the cover here),
// or at once when the screen already is in that state. Chat views and others hear every finished fade. An animator on
// the cover's object, found when it is created, is told "Idle" once the screen is covered and "Open" when the
// uncovering begins.
//
// A scene shown for the first time asks for its pictures in its first frames, and some come a few frames later
// (sprite pages read on the thread pool). So a fade-out keeps the cover whole while what `hold` gave, when the
// cover closed, says that the scene below is still waiting.
#pragma once

#include <functional>

#include "core/enum_names.h"
#include "core/lifetime.h"
#include "engine/members/members.h"
#include "engine/scene/component.h"
#include "engine/scene/routine.h"
#include "engine/ui/canvas.h"

namespace orbisk {
namespace engine {
class Animator;
}

enum class SwapSceneState : int32_t { none, closed, opened };
ORBISK_ENUM_NAMES(SwapSceneState, none, closed, opened)

class SwapSceneScreen : public engine::Component {
 public:
  static void Describe(engine::Members<SwapSceneScreen>& members);

  float fadeSeconds = 0.25f;
  // Asked each time the cover has closed for what the next fade-out waits on. The fade-out asks the answer when it
  // starts and then once a frame, and keeps the cover whole while it says to, for at most holdSeconds of the frames'
  // unscaled time, so that a picture that never comes cannot keep it up for ever. None, or an empty answer, waits on
  // nothing.
  std::function<std::function<bool()>()> hold;
  float holdSeconds = 2;

  void FadeIn(const std::function<void()>& done);
  void FadeOut(const std::function<void()>& done);
  void OnAnimationFinished();
  SwapSceneState State() const noexcept { return _state; }

  // Called after every finished fade, while the owner lives.
  static void AddCustomOnAnimationFinished(const Lifetime& owner, std::function<void()> callback);

 protected:
  void OnCreated() override;

 private:
  engine::Routine Play(bool cover);
  void Covered();
  // Ends a fade-out that has not begun to uncover: the cover is still whole.
  void StopHolding();

  std::function<void()> _animationFinished;
  engine::Handle<engine::Animator> _animator;
  // The canvas on the cover's object, which sizes it to the screen; found when created.
  engine::Handle<engine::ui::Canvas> _scaler;
  std::function<bool()> _awaited;
  // The fade-out that keeps the cover whole, while it does.
  engine::RoutineHandle _holding;
  bool _inHold = false;
  SwapSceneState _state = SwapSceneState::none;
};

}  // namespace orbisk
