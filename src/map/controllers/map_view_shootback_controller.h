// MapViewShootbackController: a city that an army of another player approaches shoots back during the last five
// seconds before the army arrives: an effect on the city turned along the march. It pairs the army marches the march
// controller shows with the city views the cell controller shows, for every visible city. One MapViewShootbackCell
// per attacked city holds the marches heading there and starts each march's effect when its time comes; a march
// whose city is not in view stays recorded, and its city's cell is made when the city comes into view.
//
// Per march: recorded → attached to the city's shootback cell → effect playing → gone (the march removed or
// updated, the city hidden, or the view closed). A shootback cell lives while its city's view does.
#pragma once

#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

#include "core/lifetime.h"
#include "core/pool_factory.h"
#include "engine/scene/handle.h"
#include "engine/scene/routine.h"
#include "gamedata/geometry/map_point.h"
#include "map/view/map_forward.h"
#include "map/view/map_view_controller.h"
#include "model/map/map_cell.h"
#include "protocol/messages.h"

namespace orbisk {

class MapViewCell;
class MapViewCellController;
class MapViewMarchContainer;
class MapViewMarchController;

class MapViewShootbackCell {
 public:
  static constexpr double ANIMATION_TIME_SECONDS = 5.0;

  MapViewShootbackCell() : _instanceId(_instances++) {}

  void InitializeContent(assets::ResourceResult* factory, MapViewContext* viewContext, MapViewCell* cell);
  void Add(const MarchId& march);
  void Remove(const MarchId& march);
  void Dispose();

  bool IsEmpty() const noexcept { return _marches.empty(); }
  int InstanceId() const noexcept { return _instanceId; }
  std::vector<MarchId> Marches() const;
  // The effect of a march, or none while it waits for its time.
  engine::Handle<engine::SceneObject> Effect(const MarchId& march) const;

  static void DebugToPull(engine::SceneObject& object);
  static void DebugFromPull(engine::SceneObject& object);

 private:
  friend engine::Routine Do(MapViewShootbackCell& self);
  void Step();
  void GiveBack(const engine::Handle<engine::SceneObject>& effect);

  static inline int _instances = 0;
  std::unordered_map<MarchId, engine::Handle<engine::SceneObject>> _marches;
  assets::ResourceResult* _factory = nullptr;
  MapViewContext* _viewContext = nullptr;
  MapViewCell* _cell = nullptr;
  engine::RoutineHandle _routine;
  int _instanceId;
};

class MapViewShootbackController : public MapViewController {
 public:
  static PoolFactory<std::shared_ptr<MapViewShootbackCell>>& CellFactory();

  // Null when no shootback cell stands at the point.
  MapViewShootbackCell* Get(MapPoint point) const;
  // The army marches recorded as heading to the point.
  std::vector<MarchId> MarchesTo(MapPoint point) const;

 protected:
  void Preinitialize() override;
  void Initialize() override;
  void OnDispose() override;

 private:
  void Loaded(assets::ResourceResult& result);
  void CellAddedHandler(const MapCell& cell);
  void CellRemoveHandler(MapPoint point);
  void CellUpdateHandler(const MapCell& cell);
  void MarchAddedHandler(const MapViewMarchContainer& container);
  void MarchRemoveHandler(const MapViewMarchContainer& container);
  void MarchUpdateHandler(const MapViewMarchContainer& container);
  MapViewShootbackCell* Instantiate(MapPoint point, MapViewCell& cell);
  void DisposeCell(MapPoint point);
  void EndMarch(const MarchId& id);

  std::unordered_map<MapPoint, std::vector<MarchId>> _marchTo;
  // A march recorded against its target, with what its effect is made from: an update that repeats these is the
  // march as it was.
  struct RecordedMarch {
    std::shared_ptr<LifetimeDefinition> definition;
    MapPoint from;
    MapPoint to;
    std::optional<std::int64_t> finishTime;
  };
  std::unordered_map<MarchId, RecordedMarch> _marchDefinitions;
  std::unordered_map<MapPoint, std::shared_ptr<MapViewShootbackCell>> _cells;
  std::optional<LifetimeDefinition> _lifetimeDefinition;
  MapViewCellController* _cellController = nullptr;
  MapViewMarchController* _marchViewController = nullptr;
  assets::ResourceResult* _template = nullptr;
};

}  // namespace orbisk
