// CityScene: builds the city scene's objects: the ground, roads, walls and trees, one place per city cell with its
// plate, tap target and highlight, the buildings' container and the camera, under a CityRoot that it activates
// last, with the overlay canvas of the buildings' level flags and the pointer surface that drags, zooms and taps the
// city. The scene's name, for the stage's scene
// loader, is "Scene_City".
#pragma once

#include "city/scene/city_root.h"

namespace orbisk {

namespace CityScene {

inline constexpr const char* kName = "Scene_City";
// The level flags' template, and the order of their overlay: above the city, under the HUD.
inline constexpr const char* kLevelFlagTemplate = "City/LevelFlag";
inline constexpr int kLevelFlagsSortingOrder = -20;
// The pointer surface over the city: above the flags (which take no taps), under the HUD.
inline constexpr int kInputSortingOrder = -15;

engine::Handle<CityRoot> Build(CityRoot::Services services);

}  // namespace CityScene

}  // namespace orbisk
