/*
 * Puts pooled marks on map cells and takes them off as the cells' state changes. The cell
 * controller's added, updated and removed signals enter through the shared template, whose
 * Initialize hands them to virtual methods, and the derived controllers decide from the cell's
 * data whether to call Show or Remove. Those two work on _map, which holds one mark per point, and
 * on a static pool for each mark type. The satellite event controller also keeps copies of its
 * cells in _data, so that a change in the player's list can be matched to a point without a cell
 * signal.
 */
#include "map/controllers/map_view_cell_effects.h"

#include "map/controllers/map_view_cell_controller.h"
#include "map/view/map_template_path_provider.h"
#include "map/view/map_transform_provider.h"
#include "map/view/map_view_context.h"
#include "map/view/map_view_manager.h"
#include "state/map/game_context_provider.h"
#include "state/map/map_context.h"
#include "state/player_state.h"
#include "state/satellites_manager.h"

namespace orbisk {

namespace {

KingdomCellObjectType TypeOf(const MapCell& cell) { return static_cast<KingdomCellObjectType>(cell.ObjectType()); }
MapPoint PointOf(const MapCell& cell) { return {cell.X, cell.Y}; }

}  // namespace

MapViewElementCell& MapViewElementCell::Load(MapViewContext& context, MapPoint position,
                                             const std::string& templatePath) {
  // ParentTransform dereferences ViewContext, so the context is stored before the view is loaded.
  ViewContext = &context;
  Position = position;
  LoadView(templatePath);
  return *this;
}

engine::Handle<engine::SceneObject> MapViewElementCell::ParentTransform() const {
  return ViewContext->TransformProvider().ElementsTransform();
}

// ---- the common frame

template <class Cell>
void MapViewCellEffectController<Cell>::Initialize() {
  _map.clear();
  _controller = ViewContext().template Get<MapViewCellController>();
  if (!_controller) return;
  _controller->SubscribeOnAdd(LifeTime(), [this](const Ref<MapCell>& cell) {
    if (cell) CellAdded(*cell);
  });
  _controller->SubscribeOnUpdated(LifeTime(), [this](const Ref<MapCell>& cell) {
    if (cell) CellUpdated(*cell);
  });
  _controller->SubscribeOnRemoved(LifeTime(), [this](const MapPoint& point) { CellRemoved(point); });
}

// Callers check Shown first: a second Show at the same point would overwrite the map's entry, and
// the earlier mark would be neither disposed nor returned to the pool.
template <class Cell>
Cell& MapViewCellEffectController<Cell>::Show(MapPoint point) {
  auto cell = Factory().Pop();
  cell->Load(ViewContext(), point, TemplatePath());
  _map[point] = cell;
  return *cell;
}

template <class Cell>
void MapViewCellEffectController<Cell>::Remove(MapPoint point) {
  const auto found = _map.find(point);
  if (found == _map.end()) return;
  // The copy keeps the mark alive once erase has dropped the map's own pointer, so that it can
  // still be disposed and pooled.
  auto cell = found->second;
  _map.erase(found);
  cell->Dispose();
  Factory().Push(cell);
}

// The pool is static and outlives the controller, so marks still standing go back to it here.
// Calling Remove instead would erase from _map in the middle of the walk.
template <class Cell>
void MapViewCellEffectController<Cell>::OnDispose() {
  for (auto& [point, cell] : _map) {
    cell->Dispose();
    Factory().Push(cell);
  }
  _map.clear();
}

// The template's larger methods are defined in this file only, so a new mark type needs its own
// line here for other files to link against them.
template class MapViewCellEffectController<MapViewActiveDepositCell>;
template class MapViewCellEffectController<MapViewSwordCell>;
template class MapViewCellEffectController<MapViewSatelliteEventCell>;

// ---- a deposit being gathered

bool MapViewActiveDepositEffectController::Qualifies(const MapCell& cell) {
  const auto type = TypeOf(cell);
  return (type == KingdomCellObjectType::ResourceGenerator || type == KingdomCellObjectType::RuinResourceGenerator) &&
         cell.Data && cell.Data->MarchId;
}

std::string MapViewActiveDepositEffectController::TemplatePath() const {
  return ViewContext().ViewManager().EffectsTemplatePathProvider().GetActiveDepositTemplatePath();
}

void MapViewActiveDepositEffectController::CellAdded(const MapCell& cell) {
  if (Qualifies(cell) && !Shown(PointOf(cell))) Show(PointOf(cell));
}

// A deposit that turned into something else keeps its mark until it leaves the view.
void MapViewActiveDepositEffectController::CellUpdated(const MapCell& cell) {
  const auto type = TypeOf(cell);
  if (type != KingdomCellObjectType::ResourceGenerator && type != KingdomCellObjectType::RuinResourceGenerator) return;
  if (cell.Data && cell.Data->MarchId) {
    if (!Shown(PointOf(cell))) Show(PointOf(cell));
  } else {
    // Remove does nothing at a point without a mark, so a deposit nobody gathers from needs no
    // check first.
    Remove(PointOf(cell));
  }
}

// ---- a siege

bool MapViewSatelliteSiegeController::NeedEffect(const MapCell& cell) {
  // Each link may be null and is tested before the next is read. The object's type plays no part.
  return cell.Data && cell.Data->SatelliteData && cell.Data->SatelliteData->SiegeData;
}

std::string MapViewSatelliteSiegeController::TemplatePath() const {
  return ViewContext().ViewManager().EffectsTemplatePathProvider().GetSwordsTemplatePath();
}

void MapViewSatelliteSiegeController::CellAdded(const MapCell& cell) {
  if (NeedEffect(cell) && !Shown(PointOf(cell))) Show(PointOf(cell));
}

void MapViewSatelliteSiegeController::CellUpdated(const MapCell& cell) {
  // Acts only where need and display differ: a siege that goes on keeps its mark instead of
  // reloading it, and a cell that lost its data counts as not needing one.
  const bool need = NeedEffect(cell);
  if (Shown(PointOf(cell)) && !need) Remove(PointOf(cell));
  if (!Shown(PointOf(cell)) && need) Show(PointOf(cell));
}

// ---- a satellite's event

void MapViewSatelliteEventController::Initialize() {
  _data.clear();
  _satelliteManager = &Context().GameProvider().State().SatelliteManager();
  const auto handler = [this](const Ref<RpcSatelliteData>& satellite) { SatelliteChanged(satellite); };
  _satelliteManager->SubscribeOnSatelliteChanged(LifeTime(), handler);
  _satelliteManager->SubscribeOnSatelliteAdded(LifeTime(), handler);
  _satelliteManager->SubscribeOnSatelliteLosted(LifeTime(), handler);
  // The cell signals are subscribed last, when _data is empty and _satelliteManager is set, as
  // Apply needs both.
  MapViewCellEffectController::Initialize();
}

std::string MapViewSatelliteEventController::TemplatePath() const {
  return ViewContext().ViewManager().EffectsTemplatePathProvider().GetSatelliteEventTemplatePath();
}

bool MapViewSatelliteEventController::IsSatellite(const MapCell& cell) {
  return TypeOf(cell) == KingdomCellObjectType::SatelliteCity && cell.Data && cell.Data->SatelliteData;
}

void MapViewSatelliteEventController::CellAdded(const MapCell& cell) {
  if (!IsSatellite(cell)) return;
  // Stored even when no event runs, because one may start later without the cell changing.
  _data.insert_or_assign(PointOf(cell), cell);
  Apply(cell);
}

void MapViewSatelliteEventController::CellUpdated(const MapCell& cell) {
  if (!IsSatellite(cell)) return;
  _data.insert_or_assign(PointOf(cell), cell);
  Apply(cell);
}

void MapViewSatelliteEventController::CellRemoved(MapPoint point) {
  // Apply runs only for cells stored in _data, so a point missing there has no mark to remove
  // either.
  if (_data.erase(point) == 0) return;
  Remove(point);
}

// Only the player's own satellites are in the list, so only theirs get the mark.
void MapViewSatelliteEventController::Apply(const MapCell& cell) {
  const std::int32_t id = cell.Data->SatelliteData->SatelliteId;
  const auto satellite = _satelliteManager->GetRpcSatelliteDataById(id);
  if (satellite && satellite->CurrentEvent) {
    // The id is written on each Show, since a mark from the pool may have stood for another
    // satellite.
    if (!Shown(PointOf(cell))) Show(PointOf(cell)).SatelliteId = id;
  } else {
    Remove(PointOf(cell));
  }
}

// One handler serves changed, added and lost satellites, because Apply looks the id up in the
// manager again and does not read the event from the argument. Apply alters _map but not _data, so
// the walk stays valid.
void MapViewSatelliteEventController::SatelliteChanged(const Ref<RpcSatelliteData>& satellite) {
  if (!satellite) return;
  for (const auto& [point, cell] : _data) {
    if (cell.Data && cell.Data->SatelliteData && cell.Data->SatelliteData->SatelliteId == satellite->SatelliteId) {
      Apply(cell);
      return;
    }
  }
}

}  // namespace orbisk
