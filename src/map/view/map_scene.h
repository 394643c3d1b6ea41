// MapScene: builds the kingdom state's scene, "Scene_Kingdom": the MapRoot that shows the map when it becomes
// active. The map itself is drawn under the "Map" root, kept across scene loads, from the template "Prefabs/Map".
#pragma once

#include "map/view/map_root.h"

namespace orbisk {

namespace MapScene {

inline constexpr const char* kName = "Scene_Kingdom";

engine::Handle<MapRoot> Build(MapRoot::Services services);

}  // namespace MapScene

}  // namespace orbisk
