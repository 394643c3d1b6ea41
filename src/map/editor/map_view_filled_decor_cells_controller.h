// MapViewFilledDecorCellsController: while the brush provider's "show filled cells" is on, a marker stands on every
// cell of the view that holds decor (named "F_" and the cell's point), following the camera and every change.
#pragma once

#include <map>
#include <optional>
#include <utility>

#include "core/lifetime.h"
#include "engine/scene/handle.h"
#include "gamedata/geometry/map_point.h"
#include "map/view/map_view_controller.h"

namespace orbisk {

namespace engine {
class SceneObject;
}
class MapViewGridDecorController;
class MapViewLookController;

class MapViewFilledDecorCellsController : public MapViewController {
 public:
  static constexpr const char* MarkerSprite = "map_cell";

  bool Showing() const noexcept { return _showing.has_value(); }
  std::size_t Markers() const noexcept { return _markers.size(); }
  engine::Handle<engine::SceneObject> Marker(MapPoint cell) const;
  void Validate();

 protected:
  void Initialize() override;

 private:
  void OnInitializeHandler();
  void Clear();
  bool InVisibleArea(MapPoint cell) const;

  MapViewGridDecorController* _decor = nullptr;
  MapViewLookController* _look = nullptr;
  std::map<std::pair<std::int32_t, std::int32_t>, engine::Handle<engine::SceneObject>> _markers;
  std::optional<LifetimeDefinition> _showing;
};

}  // namespace orbisk
