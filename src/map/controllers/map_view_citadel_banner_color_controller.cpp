/*
 * Sets the alliance banner of player cities from the cell's data. Cell signals lead to Cell, which
 * finds the city's view and waits for its instance; only then can the banner component be looked
 * up and passed to Colour.
 */
#include "map/controllers/map_view_citadel_banner_color_controller.h"

#include <algorithm>

#include "engine/scene/scene_object.h"
#include "map/controllers/map_view_cell_controller.h"
#include "map/controllers/map_view_city_banner_component.h"
#include "map/view/map_view_services.h"

namespace orbisk {

engine::Color MapViewCitadelBannerColorController::GetColorById(std::span<const engine::Color> palette, int id) {
  // Must come first: with no colours the upper bound of the clamp would be 0, below its lower
  // bound of 1, which std::clamp does not allow.
  if (palette.empty()) return engine::Color::White();
  // With five colours, id 3 gives index 2, id 0 is raised to 1 and gives index 0, and id 9 is
  // lowered to 5 and gives index 4.
  return palette[static_cast<std::size_t>(std::clamp(id, 1, static_cast<int>(palette.size())) - 1)];
}

void MapViewCitadelBannerColorController::Colour(MapViewCityBannerComponent& banner, const KingdomCellObjectRpc& data,
                                                 std::span<const engine::Color> palette) {
  const auto& alliance = data.ContextAllianceInfoCropped;
  if (alliance && alliance->AllianceBanner) {
    // Coloured before it is shown, so a banner that was hidden does not appear in its former
    // colour.
    banner.SetColor(GetColorById(palette, alliance->AllianceBanner->AllianceColorCode));
    banner.SetEnable(true);
  } else {
    banner.SetEnable(false);
  }
}

void MapViewCitadelBannerColorController::Initialize() {
  if (auto* cells = Get<MapViewCellController>()) {
    cells->SubscribeOnAdd(LifeTime(), [this](const Ref<MapCell>& cell) { Cell(cell); });
    cells->SubscribeOnUpdated(LifeTime(), [this](const Ref<MapCell>& cell) { Cell(cell); });
  }
}

void MapViewCitadelBannerColorController::Cell(const Ref<MapCell>& cell) {
  if (!cell->Data || cell->ObjectType() != static_cast<std::int32_t>(KingdomCellObjectType::UserCity)) return;
  auto* cells = Get<MapViewCellController>();
  auto* view = cells ? cells->Get(MapPoint(cell->X, cell->Y)) : nullptr;
  if (!view || !view->LoadLifetime()) return;
  // The callback holds its own reference to the data, which may be needed after this call has
  // returned.
  const auto data = cell->Data;
  view->SubscribeOnViewReady(*view->LoadLifetime(), [this, data](const engine::Handle<engine::SceneObject>& instance) {
    if (auto banner = instance->GetComponentInChildren<MapViewCityBannerComponent>(engine::Inactive::Include)) {
      Colour(*banner, *data, Services().bannerColors);
    }
  });
}

}  // namespace orbisk
