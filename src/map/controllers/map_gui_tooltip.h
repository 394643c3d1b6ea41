// MapGUITooltip: holds the label of one map cell. It loads the label's template for the cell's object kind, takes
// an instance from the template's pool into the map's canvas, fills it and keeps it over the cell as the camera
// moves or zooms. A kind without a label leaves the holder empty.
//
// idle → showing (SetContent; the label appears once its template has loaded) → released (ReleaseView: the
// instance is back in its pool but still where it was, so that a cell coming into view may take it) → disposed
// (Dispose: an instance nobody took again is parked under "GUIPool"). Every SetContent starts a new content
// lifetime under the showing's; its end drops the pending load. While showing, the label's parts are held by the
// canvas's runs over the cell's anchors, and follow the camera without being placed; released, they stay where they
// showed.
#pragma once

#include <optional>

#include "core/lifetime.h"
#include "core/ref.h"
#include "core/vectors.h"
#include "engine/scene/handle.h"
#include "gamedata/geometry/map_point.h"
#include "map/view/map_forward.h"
#include "model/map/map_cell.h"

namespace orbisk {

namespace engine::ui {
class Canvas;
}
class MapGUICellTooltip;
enum class CellOwnerType;
class MapTransformProvider;
class MapViewContext;

// Puts a label that its holder gives back out of sight under "GUIPool": at once when it was still showing, and after
// a release only when nobody took the instance from its pool again since.
void ParkLabel(assets::ResourceResult& pool, engine::SceneObject& label, bool released,
               const MapTransformProvider* transforms);

// Whether two records of a cell say the same in every field, those the client does not know included. A record that
// cannot be written out counts as different.
bool SameCellRecord(const Ref<KingdomCellObjectRpc>& a, const Ref<KingdomCellObjectRpc>& b);

class MapGUITooltip {
 public:
  virtual ~MapGUITooltip() = default;

  void SetContent(MapViewContext& context, const Ref<MapCell>& data);
  // The cell's record changed (or came again). A label that shows an equal record for the same owner and hall is
  // kept, and moved behind the canvas's other children as a label made afresh would be; any other is made again.
  void Update(MapViewContext& context, const Ref<MapCell>& data);
  void UpdateContent();
  virtual void Dispose();
  void ReleaseView();
  void SetName(MapPoint point);

  const engine::Handle<MapGUICellTooltip>& View() const noexcept { return _view; }
  bool Released() const noexcept { return _released; }
  // Shows the label over its cell in the labels' canvas, while showing.
  void Place();

 private:
  std::optional<LifetimeDefinition> _lifetime;
  engine::Handle<MapGUICellTooltip> _view;
  bool _released = false;
  bool _showing = false;  // from SetContent until the release or disposal
  assets::ResourceResult* _template = nullptr;
  const MapTransformProvider* _transformProvider = nullptr;
  Ref<MapCell> _data;
  // What the label was filled from: the cell keeps its record in place of the old one when a new one comes.
  Ref<KingdomCellObjectRpc> _record;
  CellOwnerType _owner{};
  Ref<AllianceHallInfoCropped> _hall;
  MapViewContext* _context = nullptr;
  Vector3 _top{}, _bottom{};
};

}  // namespace orbisk
