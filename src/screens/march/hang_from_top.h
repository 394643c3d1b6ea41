// Lists of the march screens grow downwards from the top of their scrolled area.
#pragma once

#include "engine/scene/scene_object.h"

namespace orbisk {

inline void HangFromTop(const engine::Handle<engine::SceneObject>& content) {
  if (!content) return;
  auto& rect = content->Transform();
  rect.SetAnchors({0, 1}, {1, 1});
  rect.SetPivot({0.5f, 1});
  rect.SetAnchoredPosition({0, 0});
}

}  // namespace orbisk
