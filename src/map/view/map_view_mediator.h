// MapViewMediator: between the map view manager and one showing: it holds the instantiated map template, builds
// and ends the view context on it, places the camera for the first look and asks for the first area.
#pragma once

#include <memory>
#include <optional>

#include "engine/scene/handle.h"
#include "gamedata/geometry/map_point.h"
#include "map/view/map_view_context.h"
#include "map/view/map_view_zoom.h"

namespace orbisk {

class MapContext;
class MapViewManager;
class MapViewTemplate;

class MapViewMediator {
 public:
  MapViewMediator(MapContext& context, MapViewManager& manager) : _context(context), _viewManager(manager) {}
  ~MapViewMediator() { Dispose(); }
  MapViewMediator(const MapViewMediator&) = delete;
  MapViewMediator& operator=(const MapViewMediator&) = delete;

  engine::Handle<MapViewTemplate> Target;
  MapViewContext* Context() const noexcept { return _viewContext.get(); }
  MapViewZoom* Zoom() noexcept { return _zoom ? &*_zoom : nullptr; }

  void Mediate();
  void UnMediate() { Dispose(); }
  void Dispose();
  // Looks at the cell (the player's city in the player's kingdom, else the map's centre, without one), asks for
  // the area and marks the showing loaded.
  void StartLook(std::optional<MapPoint> cell = std::nullopt);
  void MoveTo(MapPoint cell);
  void MoveToImmediately(MapPoint cell);
  void RequestArea();
  float DistanceToUser() const;
  Vector3 WorldPosition() const;

 private:
  MapContext& _context;
  MapViewManager& _viewManager;
  std::unique_ptr<MapViewContext> _viewContext;
  std::optional<MapViewZoom> _zoom;
};

}  // namespace orbisk
