// Two components that tie a world sprite to the interface around it, for pictures drawn by the world layer inside
// a screen (an animated figure, an effect):
//
//   RendererSortingLayerBinder       the sprite draws on the layer and at the order of the canvas above it, when
//                                    created and each time it is enabled
//   CanvasGroupAlfaToMaterialBinder  the sprite fades with the canvas group above it: the group's alpha goes into
//                                    the colour property of the sprite's material, with the material's own tint
#pragma once

#include <string>

#include "engine/scene/component.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/world/world_sprite.h"

namespace orbisk {

class RendererSortingLayerBinder : public engine::Component {
 public:
  static void Describe(engine::Members<RendererSortingLayerBinder>& members);
  // Marks a template that names its canvas itself; the canvas above is taken whenever none is named.
  bool setParentCanvas = false;
  engine::Handle<engine::ui::Canvas> parentCanvas;
  engine::Handle<engine::WorldSprite> mesh;

 protected:
  void OnCreated() override;
  void OnEnabled() override;

 private:
  void Apply();
};

class CanvasGroupAlfaToMaterialBinder : public engine::Component {
 public:
  static void Describe(engine::Members<CanvasGroupAlfaToMaterialBinder>& members);
  // A colour property of the material ("tint").
  std::string alphaPropertyName = "tint";
  // Marks a template that names its canvas group itself; the group above is taken whenever none is named.
  bool setCanvasGroup = false;
  engine::Handle<engine::ui::CanvasGroup> canvasGroup;
  engine::Handle<engine::WorldSprite> mesh;

 protected:
  void OnCreated() override;
  void OnUpdate() override;

 private:
  float _previousAlpha = 0;
};

}  // namespace orbisk
