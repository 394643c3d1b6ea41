/*
 * Puts the HUD's template on a canvas made for it and stretches it to fill that canvas. The build
 * kind picks the template, the fixed axis, the reference units and the minimum for the other axis,
 * and these belong together: a fixed-height canvas leaves its width to the window, so its minimum
 * is a width, while a fixed-width one needs a minimum height.
 */
#include "screens/hud/hud_scene.h"

#include "engine/scene/scene_object.h"
#include "engine/templates/template_instantiator.h"
#include "engine/templates/template_library.h"
#include "engine/ui/canvas.h"
#include "screens/hud/hud_controller.h"
#include "ui/theme/theme.h"

namespace orbisk::HudScene {

const char* SceneName(BuildKind kind) { return kind == BuildKind::Pc ? kStandalone : kMobile; }

const char* TemplateName(BuildKind kind) { return kind == BuildKind::Pc ? "Pc/Hud/Hud" : "Hud/Hud"; }

engine::Handle<HudController> Build(BuildKind kind, engine::TemplateLibrary& library,
                                    const engine::Handle<engine::SceneObject>& parent) {
  auto root = engine::SceneObject::CreateRect("Hud", parent);
  auto canvas = root->AddComponent<engine::ui::Canvas>();
  canvas->scaleMode =
      kind == BuildKind::Pc ? engine::ui::CanvasScaleMode::FixedHeight : engine::ui::CanvasScaleMode::FixedWidth;
  canvas->referenceUnits = Theme::CanvasUnits(kind);
  // A window too narrow for the PC HUD stacked, or too low for the phone HUD's column, shows all of it, smaller.
  canvas->minimumOtherUnits = kind == BuildKind::Pc ? kPcNarrowestWidth : kPhoneMinimumHeight;
  canvas->SetSortingOrder(kSortingOrder);
  canvas->ApplyScreen();
  auto instance = engine::TemplateInstantiator::Instantiate(*library.Load(TemplateName(kind)), root);
  auto& rect = instance.root->Transform();
  // Anchors on the parent's corners with a zero size delta keep the root as large as the canvas
  // when the window changes size.
  rect.SetAnchors({0, 0}, {1, 1});
  rect.SetSizeDelta({0, 0});
  rect.SetAnchoredPosition({0, 0});
  return instance.root->GetComponent<HudController>();
}

}  // namespace orbisk::HudScene
