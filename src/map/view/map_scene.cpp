#include "map/view/map_scene.h"

#include <memory>

#include "engine/input/event_system.h"
#include "engine/motion/touch_camera.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/stage.h"
#include "engine/ui/canvas.h"
#include "engine/ui/pointer_surface.h"
#include "map/view/map_view_manager.h"
#include "map/view/map_view_template.h"

namespace orbisk {

// The surface lies under the HUD and the windows, which take their own pointers first; the map's camera drags,
// pinches, zooms with the wheel and turns a short press into a tap on the map.
engine::Handle<engine::ui::PointerSurface> MapScene::AddPointerSurface(
    const engine::Handle<engine::SceneObject>& parent, std::function<MapViewManager*()> view) {
  auto surface = engine::SceneObject::CreateRect("MapInput", parent);
  auto canvas = surface->AddComponent<engine::ui::Canvas>();
  canvas->SetSortingOrder(MapScene::kInputSortingOrder);
  canvas->ApplyScreen();
  auto area = engine::SceneObject::CreateRect("Surface", surface);
  area->Transform().SetAnchors({0, 0}, {1, 1});
  area->Transform().SetSizeDelta({0, 0});
  return area->AddComponent<engine::ui::PointerSurface>([view = std::move(view)]() -> engine::IPointerSink* {
    const auto* manager = view ? view() : nullptr;
    auto shown = manager ? manager->Template() : engine::Handle<MapViewTemplate>();
    auto camera = shown ? shown->TouchCamera() : engine::Handle<engine::TouchCamera>();
    return camera ? camera.Get() : nullptr;
  });
}

engine::Handle<MapRoot> MapScene::Build(MapRoot::Services services) {
  auto object = engine::SceneObject::Create("KingdomRoot");
  object->SetActive(false);
  auto root = std::make_shared<engine::Handle<MapRoot>>();
  auto surface =
      AddPointerSurface(object, [root]() -> MapViewManager* { return *root ? (*root)->ViewManager() : nullptr; });
  // A tap reaches the map only through the surface, and the pointer is over the surface then: that is not the
  // interface.
  if (auto overUi = services.view.pointerOverUi) {
    services.view.pointerOverUi = [overUi, surface] {
      if (!overUi()) return false;
      const auto over = engine::EventSystem::Of(engine::Stage::Current()).PointerOver();
      return !surface || over != surface->ObjectHandle();
    };
  }
  *root = object->AddComponent<MapRoot>(std::move(services));
  // The kingdom's root switches its own object.
  (*root)->AddChild(object);
  object->SetActive(true);
  return *root;
}

}  // namespace orbisk
