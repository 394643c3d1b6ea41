// MapViewTeleportEffectController: a city (or a player's ruins) that a server push puts on a cell or takes off it
// plays the teleport: an effect object on the city's figure and the figure's own animation, "Teleport_in" on
// arrival and "Teleport_out" on departure. A departing city's view goes with its cell, so the controller shows a
// copy of it on the old cell for the two seconds of the effect. Areas that arrive play nothing, nor do cities
// outside the visible cells.
//
// Per effect: waiting for the view → loading the effect → playing (effect and animator on the figure) → cleared
// after the two seconds, or when the figure's view ends first (the copy goes with its effect). Closing the map ends
// every pending effect.
#pragma once

#include <memory>
#include <optional>

#include "core/lifetime.h"
#include "map/view/map_view_controller.h"
#include "model/map/map_cell.h"

namespace orbisk {

namespace engine {
struct AnimatorController;
}
class MapViewCell;

class MapViewTeleportEffectController : public MapViewController {
 public:
  static constexpr const char* TeleportOutAnimationName = "Teleport_out";
  static constexpr const char* TeleportInAnimationName = "Teleport_in";
  static constexpr const char* TeleportVfxName = "TeleportVFX";
  static constexpr const char* TeleportVfxPath = "Prefabs/TeleportVFX";
  static constexpr const char* ControllerPath = "Controllers/Teleport";
  static constexpr double EffectSeconds = 2;

  // The figure's two states: it comes down from above on arrival and rises out of sight on departure.
  static std::shared_ptr<const engine::AnimatorController> TeleportController();
  // The departing copies still shown.
  std::size_t Departures() const noexcept { return _departures; }

 protected:
  void Initialize() override;
  void OnDispose() override;

 private:
  void CellAddHandler(const MapCell& cell, bool isNotification);
  void CellRemoveHandler(const MapCell& cell, bool isNotification);
  void OnViewReady(MapViewCell& cell, LifetimeDefinition definition, const char* animationName, bool disposeShield);
  static bool Qualifies(const MapCell& cell, bool isNotification);

  std::shared_ptr<const engine::AnimatorController> _animatorController;
  std::size_t _departures = 0;
};

}  // namespace orbisk
