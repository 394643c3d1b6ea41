// MapScene: builds the kingdom state's scene, "Scene_Kingdom": the MapRoot that shows the map when it becomes
// active, and the pointer surface that hands the map's camera the pointers the interface leaves. The map itself is
// drawn under the "Map" root, kept across scene loads, from the template "Prefabs/Map".
#pragma once

#include <functional>

#include "map/view/map_root.h"

namespace orbisk::engine {
class IPointerSink;
namespace ui {
class PointerSurface;
}
}  // namespace orbisk::engine

namespace orbisk {

namespace MapScene {

inline constexpr const char* kName = "Scene_Kingdom";
// The pointer surface's canvas: under the HUD's (-10) and the windows, over the map's labels.
inline constexpr int kInputSortingOrder = -15;

engine::Handle<MapRoot> Build(MapRoot::Services services);

// The pointer surface over the whole screen under `parent`, at kInputSortingOrder: it hands the pointers that the
// interface leaves to the camera `view` gives (none while there is no map view).
engine::Handle<engine::ui::PointerSurface> AddPointerSurface(const engine::Handle<engine::SceneObject>& parent,
                                                             std::function<MapViewManager*()> view);

}  // namespace MapScene

}  // namespace orbisk
