#include "tutorial/overlays/tutorial_overlay.h"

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

void Stretch(engine::SceneObject& object) {
  auto& rect = object.Transform();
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
  object.Transform().SetLocalScale({1, 1, 1});
  if (object.IsRect()) Stretch(object);
  return canvas;
}

}  // namespace orbisk::TutorialOverlays
