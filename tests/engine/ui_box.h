// Rectangles for interface tests: placed by their lower left in the parent's lower left, one unit a canvas unit.
#pragma once

#include <string>

#include "engine/scene/scene_object.h"
#include "engine/ui/image.h"

namespace orbisk::engine::ui::testing {

inline Handle<SceneObject> MakeBox(const Handle<SceneObject>& parent, std::string name, Rect rect) {
  auto object = SceneObject::CreateRect(std::move(name), parent);
  auto& t = object->Transform();
  t.SetAnchors({0, 0}, {0, 0});
  t.SetPivot({0, 0});
  t.SetAnchoredPosition({rect.x, rect.y});
  t.SetSizeDelta({rect.width, rect.height});
  return object;
}

inline Handle<Image> MakePanel(const Handle<SceneObject>& parent, std::string name, Rect rect, Color color) {
  auto image = MakeBox(parent, std::move(name), rect)->AddComponent<Image>();
  image->SetColor(color);
  return image;
}

}  // namespace orbisk::engine::ui::testing
