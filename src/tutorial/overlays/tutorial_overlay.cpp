/*
 * Finds where overlays belong in the loaded interface and gives each a canvas with its own sorting
 * there. The parent lookups start from Manager and return an empty handle without one, which
 * PlaceOver accepts by leaving the overlay under its present parent.
 */
#include "tutorial/overlays/tutorial_overlay.h"

#include <algorithm>

#include "engine/ui/canvas.h"
#include "ui/ui_manager.h"

namespace orbisk::TutorialOverlays {

engine::Handle<UIManager> Manager() {
  return engine::Stage::Current().FindObjectOfType<UIManager>(engine::Inactive::Include);
}

engine::Handle<engine::SceneObject> UIContent() {
  auto manager = Manager();
  return manager ? manager->UIContent() : engine::Handle<engine::SceneObject>();
}

engine::Handle<engine::SceneObject> UIRootObject() {
  auto manager = Manager();
  if (!manager) return {};
  // Above the manager's object, whose canvas group switches its controls off while screens change.
  auto parent = manager->Object().Parent();
  return parent ? parent : manager->ObjectHandle();
}

Rect ScreenRect(const engine::SceneObject& object) {
  const auto canvas = object.GetComponentInParent<engine::ui::Canvas>(engine::Inactive::Include);
  const auto root = canvas ? canvas->RootCanvas() : engine::Handle<engine::ui::Canvas>();
  // Without a canvas the corners are taken as pixels already.
  const float scale = root ? root->Scale().pixelsPerUnit : 1.0f;
  const auto corners = object.Transform().WorldCorners();
  float left = corners[0].x, right = left, bottom = corners[0].y, top = bottom;
  // Taking the extremes of the corners gives an upright box even for a turned object. Corners
  // spanning x 10 to 30 at 2 pixels per unit give a left edge of 20 and a width of 40.
  for (const auto& corner : corners) {
    left = std::min(left, corner.x), right = std::max(right, corner.x);
    bottom = std::min(bottom, corner.y), top = std::max(top, corner.y);
  }
  return {left * scale, bottom * scale, (right - left) * scale, (top - bottom) * scale};
}

void Stretch(engine::SceneObject& object) {
  auto& rect = object.Transform();
  // With the anchors on the parent's opposite corners, a zero size delta means exactly the
  // parent's size, and it follows when the parent is resized.
  rect.SetAnchors({0, 0}, {1, 1});
  rect.SetSizeDelta({0, 0});
  rect.SetAnchoredPosition({0, 0});
}

engine::Handle<engine::ui::Canvas> PlaceOver(engine::Component& overlay,
                                             const engine::Handle<engine::SceneObject>& parent,
                                             engine::ui::SortingLayer layer, int order) {
  engine::SceneObject& object = overlay.Object();
  if (parent) object.SetParent(parent);
  auto canvas = object.GetComponent<engine::ui::Canvas>();
  if (!canvas) canvas = object.AddComponent<engine::ui::Canvas>();
  canvas->SetOverrideSorting(true);
  canvas->SetSortingLayer(layer);
  canvas->SetSortingOrder(order);
  // Scale and stretch come after the parenting, since both are relative to the parent.
  object.Transform().SetLocalScale({1, 1, 1});
  if (object.IsRect()) Stretch(object);
  return canvas;
}

}  // namespace orbisk::TutorialOverlays
