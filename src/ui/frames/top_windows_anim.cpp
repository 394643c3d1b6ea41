/*
 * Fades a layer in and out by stepping its canvas group's alpha over unscaled time, in routines
 * that the caller awaits. Both directions share Fade, which holds the state at Processing until
 * its loop ends.
 */
#include "ui/frames/top_windows_anim.h"

#include <algorithm>

#include "core/frame_clock.h"
#include "engine/scene/scene_object_helpers.h"
#include "engine/scene/stage.h"
#include "engine/templates/component_members.h"
#include "engine/ui/canvas_group.h"

namespace orbisk {

void TopWindowsAnim::Describe(engine::Members<TopWindowsAnim>& members) {
  members.Property("transitionSeconds", &TopWindowsAnim::transitionSeconds);
}

engine::Routine TopWindowsAnim::Fade(bool in) {
  auto group = engine::GetOrAddComponent<engine::ui::CanvasGroup>(Object());
  _state = TopWindowAnimState::Processing;
  // As the popup frame's fade: each frame shows the time gone, and the loop stays awake until the end.
  if (in) group->SetAlpha(0);
  // A zero, negative or NaN duration still waits one frame and then skips the loop.
  if (!(transitionSeconds > 0)) co_await engine::NextFrame{};
  for (float elapsed = 0; Object().ActiveInHierarchy() && elapsed < transitionSeconds;) {
    Stage().WakeIn(0);
    co_await engine::NextFrame{};
    elapsed += Stage().Clock().UnscaledDeltaTime();
    // The last frame usually overshoots: 0.16 s of 0.15 s would give about 1.07 without the clamp.
    float t = std::clamp(elapsed / transitionSeconds, 0.0f, 1.0f);
    group->SetAlpha(in ? t : 1 - t);
  }
  OnAnimationComplete();
}

engine::Routine TopWindowsAnim::AnimShow() {
  Object().SetActive(true);
  co_await Fade(true);
  // Needed when the loop did not run or stopped early, which leaves the alpha below 1.
  engine::GetOrAddComponent<engine::ui::CanvasGroup>(Object())->SetAlpha(1);
}

engine::Routine TopWindowsAnim::AnimHide() {
  co_await Fade(false);
  Object().SetActive(false);
}

}  // namespace orbisk

ORBISK_REGISTER_COMPONENT(orbisk::TopWindowsAnim)
