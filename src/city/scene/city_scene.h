// CityScene: builds the city scene's objects: the ground, roads, walls and trees, one place per city cell with its
// plate, tap target and highlight, the buildings' container and the camera, under a CityRoot that it activates
// last. The scene's name, for the stage's scene loader, is "Scene_City".
#pragma once

#include "city/scene/city_root.h"

namespace orbisk {

namespace CityScene {

inline constexpr const char* kName = "Scene_City";

engine::Handle<CityRoot> Build(CityRoot::Services services);

}  // namespace CityScene

}  // namespace orbisk
