// MapViewCitadelBannerColorController: colours the alliance banner of every player city on the map with its
// alliance's colour, or hides it for a city without an alliance banner; again each time the city's view is made
// or refilled.
#pragma once

#include <span>

#include "engine/render/color.h"
#include "engine/scene/handle.h"
#include "map/view/map_view_controller.h"
#include "model/map/map_cell.h"

namespace orbisk {

class MapViewCityBannerComponent;

class MapViewCitadelBannerColorController : public MapViewController {
 public:
  // Codes count from 1; below the first colour the first, past the last the last; white without a palette.
  static engine::Color GetColorById(std::span<const engine::Color> palette, int id);
  static void Colour(MapViewCityBannerComponent& banner, const KingdomCellObjectRpc& data,
                     std::span<const engine::Color> palette);

 protected:
  void Initialize() override;

 private:
  void Cell(const Ref<MapCell>& cell);
};

}  // namespace orbisk
