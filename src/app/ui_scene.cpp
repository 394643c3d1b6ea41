#include "app/ui_scene.h"

#include "core/numeric.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/canvas.h"
#include "ui/behaviours/canvas_containers.h"
#include "ui/binders/graphic_color_rarity_binder.h"
#include "ui/theme/theme.h"

namespace orbisk::UiScene {
namespace {

// The rarity colours that binders and item hints find on the interface: the UI root's table.
class RarityColors final : public engine::Component, public IRarityColors {
 public:
  Color32 RarityColor(ItemRarityKind rarity) const override {
    const engine::Color color = UIRoot::GetRarityColor(rarity);
    auto channel = [](float value) { return static_cast<uint8_t>(SaturatingCast<int>(value * 255.0f + 0.5f)); };
    return {channel(color.r), channel(color.g), channel(color.b), channel(color.a)};
  }
};

}  // namespace

engine::Handle<UIRoot> Build(BuildKind kind, engine::TemplateLibrary& library, UnbuiltScreens unbuilt) {
  auto root = engine::SceneObject::CreateRect("UI");
  auto canvas = root->AddComponent<engine::ui::Canvas>();
  canvas->scaleMode =
      kind == BuildKind::Pc ? engine::ui::CanvasScaleMode::FixedHeight : engine::ui::CanvasScaleMode::FixedWidth;
  canvas->referenceUnits = Theme::CanvasUnits(kind);
  // The PC's windows stand in a column, twice as wide while a wide window shows: a screen too narrow for the column
  // shown shows it whole, smaller (the column's containers keep the least width in step); a screen too low for the
  // phone's column (a wide one) shows that whole, smaller.
  canvas->minimumOtherUnits = kind == BuildKind::Pc ? PCCanvasContainer::kWidth : Theme::CanvasMinimumOtherUnits(kind);
  canvas->ApplyScreen();
  auto screens = engine::SceneObject::CreateRect("Screens", root);
  screens->Transform().SetAnchors({0, 0}, {1, 1});
  screens->Transform().SetSizeDelta({0, 0});
  screens->AddComponent<RarityColors>();
  return screens->AddComponent<UIRoot>(kind, library, std::move(unbuilt));
}

}  // namespace orbisk::UiScene
