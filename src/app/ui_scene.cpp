#include "app/ui_scene.h"

#include "engine/scene/scene_object.h"
#include "engine/ui/canvas.h"
#include "ui/theme/theme.h"

namespace orbisk::UiScene {

engine::Handle<UIRoot> Build(BuildKind kind, engine::TemplateLibrary& library, UnbuiltScreens unbuilt) {
  auto root = engine::SceneObject::CreateRect("UI");
  auto canvas = root->AddComponent<engine::ui::Canvas>();
  canvas->scaleMode =
      kind == BuildKind::Pc ? engine::ui::CanvasScaleMode::FixedHeight : engine::ui::CanvasScaleMode::FixedWidth;
  canvas->referenceUnits = Theme::CanvasUnits(kind);
  canvas->ApplyScreen();
  auto screens = engine::SceneObject::CreateRect("Screens", root);
  screens->Transform().SetAnchors({0, 0}, {1, 1});
  screens->Transform().SetSizeDelta({0, 0});
  return screens->AddComponent<UIRoot>(kind, library, std::move(unbuilt));
}

}  // namespace orbisk::UiScene
