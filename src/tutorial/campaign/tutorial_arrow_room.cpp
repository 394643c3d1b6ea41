#include "tutorial/campaign/tutorial_arrow_room.h"

#include "core/rect.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "tutorial/overlays/tutorial_arrow.h"

namespace orbisk {
namespace {

// An object's rectangle on the screen, in pixels: the HUD and the tutorial's overlays have canvases of their own
// units.
Rect PixelRect(const engine::SceneObject& object) {
  const auto canvas = object.GetComponentInParent<engine::ui::Canvas>();
  const auto root = canvas ? canvas->RootCanvas() : engine::Handle<engine::ui::Canvas>();
  const float scale = root ? root->Scale().pixelsPerUnit : 1.0f;
  const auto corners = object.Transform().WorldCorners();
  float left = corners[0].x, right = left, bottom = corners[0].y, top = bottom;
  for (const auto& corner : corners) {
    left = std::min(left, corner.x), right = std::max(right, corner.x);
    bottom = std::min(bottom, corner.y), top = std::max(top, corner.y);
  }
  return {left * scale, bottom * scale, (right - left) * scale, (top - bottom) * scale};
}

}  // namespace

bool TutorialArrowRoom::Under(const TutorialArrow& arrow, const engine::SceneObject& part) {
  const auto& target = arrow.Target();
  if (!arrow.IsVisible() || !target || !target->IsRect() || !arrow._image || !part.ActiveInHierarchy()) return false;
  if (target->IsChildOf(part) || &*target == &part) return false;
  const Rect under = PixelRect(arrow._image->Object()).Intersect(PixelRect(part));
  return under.width > 0 && under.height > 0;
}

void TutorialArrowRoom::OnEnabled() {
  _group = GetComponent<engine::ui::CanvasGroup>();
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
