// MiniMapAnimationController: the fade-in of the mini-map's picture and its markers once the background has loaded.
#pragma once

#include "engine/scene/component.h"
#include "engine/ui/canvas_group.h"

namespace orbisk {

class MiniMapAnimationController : public engine::Component {
 public:
  static void Describe(engine::Members<MiniMapAnimationController>& members);

  engine::Handle<engine::ui::CanvasGroup> _canvasGroup;

  void Init();
  void OnImageLoaded();
  void OnClose();

 private:
  void SetAlpha(float alpha);
};

}  // namespace orbisk
