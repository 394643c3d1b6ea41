/*
 * Hides a HUD part through its canvas group while the arrow covers it. Enabling records the
 * group's settings, each late update tests the overlap again, and both the end of the overlap and
 * disabling lead to GiveBack, which restores only once per enabling because it drops the group's
 * handle.
 */
#include "tutorial/campaign/tutorial_arrow_room.h"

#include "core/rect.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/image.h"
#include "tutorial/overlays/tutorial_arrow.h"
#include "tutorial/overlays/tutorial_overlay.h"

namespace orbisk {

bool TutorialArrowRoom::Under(const TutorialArrow& arrow, const engine::SceneObject& part) {
  const auto& target = arrow.Target();
  if (!arrow.IsVisible() || !target || !target->IsRect() || !arrow._image || !part.ActiveInHierarchy()) return false;
  // A part that is the target or holds it must stay visible, or the arrow would point at something
  // hidden.
  if (target->IsChildOf(part) || &*target == &part) return false;
  const Rect under = TutorialOverlays::ScreenRect(arrow._image->Object()).Intersect(TutorialOverlays::ScreenRect(part));
  return under.width > 0 && under.height > 0;
}

void TutorialArrowRoom::OnEnabled() {
  _group = GetComponent<engine::ui::CanvasGroup>();
  // Decides how GiveBack undoes this: a group added here is destroyed, one found here gets its old
  // values back.
  _madeGroup = !_group;
  if (_madeGroup) _group = Object().AddComponent<engine::ui::CanvasGroup>();
  _alpha = _group->Alpha();
  _blocked = _group->BlocksRaycasts();
  _group->SetAlpha(0);
  _group->SetBlocksRaycasts(false);
}

void TutorialArrowRoom::OnLateUpdate() {
  const auto arrow = TutorialArrow::ExistingInstance();
  if (arrow && Under(*arrow, Object())) return;
  GiveBack();
  Destroy();
}

void TutorialArrowRoom::OnDisabled() { GiveBack(); }

void TutorialArrowRoom::GiveBack() {
  if (!_group) return;
  if (_madeGroup) {
    _group->Destroy();
  } else {
    _group->SetAlpha(_alpha);
    _group->SetBlocksRaycasts(_blocked);
  }
  _group.Reset();
}

}  // namespace orbisk
