/*
 * Runs the cover's fades as routines that move a canvas group's alpha frame by frame. FadeIn and
 * FadeOut store their closing step in _animationFinished, Play does the fade, and
 * OnAnimationFinished runs that step and then a callback list shared by all covers. When the cover
 * closes, Covered obtains the condition that the next fade-out waits on before uncovering.
 */
#include "ui/fades/swap_scene_screen.h"

#include <algorithm>
#include <vector>

#include "core/frame_clock.h"
#include "core/log.h"
#include "engine/motion/animator.h"
#include "engine/scene/scene_object_helpers.h"
#include "engine/scene/stage.h"
#include "engine/templates/component_members.h"
#include "engine/ui/canvas_group.h"

namespace orbisk {
namespace {

struct Custom {
  Lifetime owner;
  std::function<void()> callback;
};
// Entries whose owner has ended stay here until the next finished fade removes them.
std::vector<Custom>& CustomCallbacks() {
  static std::vector<Custom> list;
  return list;
}

}  // namespace

void SwapSceneScreen::Describe(engine::Members<SwapSceneScreen>& members) {
  members.Property("fadeSeconds", &SwapSceneScreen::fadeSeconds);
}

void SwapSceneScreen::AddCustomOnAnimationFinished(const Lifetime& owner, std::function<void()> callback) {
  if (!owner.IsTerminated()) CustomCallbacks().push_back({owner, std::move(callback)});
}

void SwapSceneScreen::OnCreated() {
  _animator = GetComponent<engine::Animator>();
  _scaler = GetComponent<engine::ui::Canvas>();
}

void SwapSceneScreen::FadeIn(const std::function<void()>& done) {
  StopHolding();
  _animationFinished = [this, done] {
    if (_animator) _animator->SetTrigger("Idle");
    Covered();
    if (done) done();
    _state = SwapSceneState::closed;
  };
  bool covered = _state == SwapSceneState::closed;
  Object().SetActive(true);
  // On a closed cover no routine runs: the condition is asked for afresh, replacing the one from
  // the earlier closing, and done is called before FadeIn returns.
  if (covered) {
    Covered();
    if (done) done();
    return;
  }
  StartRoutine(Play(true));
}

void SwapSceneScreen::Covered() { _awaited = hold ? hold() : nullptr; }

void SwapSceneScreen::StopHolding() {
  // _inHold drops to false before the alpha starts to fall, so a fade-out that is already
  // uncovering is not stopped here.
  if (!_inHold) return;
  _inHold = false;
  _holding.Stop();
}

void SwapSceneScreen::FadeOut(const std::function<void()>& done) {
  StopHolding();
  _animationFinished = [this, done] {
    Object().SetActive(false);
    if (done) done();
    _state = SwapSceneState::opened;
  };
  if (_animator) _animator->SetTrigger("Open");
  if (_state == SwapSceneState::opened) {
    if (done) done();
    return;
  }
  if (Object().ActiveInHierarchy()) {
    _holding = StartRoutine(Play(false));
  } else {
    // With the object inactive there is nothing to fade, so the closing step and the shared
    // callbacks run at once, without waiting on the hold.
    OnAnimationFinished();
  }
}

engine::Routine SwapSceneScreen::Play(bool cover) {
  auto group = engine::GetOrAddComponent<engine::ui::CanvasGroup>(Object());
  if (!cover && _awaited) {
    _inHold = true;
    float held = 0;
    // The time limit is tested first, so once it is reached the condition is not asked again. A
    // condition that is false at the start costs no frame.
    while (held < holdSeconds && _awaited()) {
      group->SetAlpha(1);
      co_await engine::NextFrame{};
      held += Stage().Clock().UnscaledDeltaTime();
    }
    _inHold = false;
    _awaited = nullptr;
  }
  float elapsed = 0;
  // With fadeSeconds 0.25 and 0.1 elapsed, t is 0.4: alpha 0.4 when covering, 0.6 when uncovering.
  // A duration of zero skips the loop and thus the division. The loop ends without showing t = 1,
  // so the exact end value is set after it.
  while (elapsed < fadeSeconds) {
    float t = std::clamp(elapsed / fadeSeconds, 0.0f, 1.0f);
    group->SetAlpha(cover ? t : 1 - t);
    co_await engine::NextFrame{};
    elapsed += Stage().Clock().UnscaledDeltaTime();
  }
  group->SetAlpha(cover ? 1.0f : 0.0f);
  OnAnimationFinished();
}

void SwapSceneScreen::OnAnimationFinished() {
  // Taken out before it runs, so that a step stored for a new fade during the call is not cleared
  // here.
  auto finished = std::move(_animationFinished);
  _animationFinished = nullptr;
  if (finished) finished();
  std::erase_if(CustomCallbacks(), [](const Custom& entry) { return entry.owner.IsTerminated(); });
  // Iterates over a copy, because a callback may add another and reallocate the shared list. The
  // owner is tested again in the loop, as an earlier callback may have ended it.
  auto callbacks = CustomCallbacks();
  for (const auto& entry : callbacks) {
    if (entry.owner.IsTerminated()) continue;
    try {
      entry.callback();
    } catch (...) {
      Log::Exception(std::current_exception(), this);
    }
  }
}

}  // namespace orbisk

ORBISK_REGISTER_COMPONENT(orbisk::SwapSceneScreen)
