// The health bars over monsters. MapGUIMonsterHealthbarTooltip is the bar's component (on the root of its template):
// a fill as wide as the monster's share of its full health, green at full health through yellow to red, and the
// share as a percentage. MapMonsterHealthbarGUITooltip holds the bar of one monster's cell view and hands it to the
// labels' canvas's runs over the monster's anchor, which follow the camera as the canvas draws them.
// MapViewMonsterHealthbarTooltipController keeps one holder for every shown monster; a monster figure without an
// animation component has no bar. At the view's late update, after the monsters' steps, the controller gives the
// runs the anchor of every bar whose monster moved since.
#pragma once

#include <memory>
#include <optional>
#include <unordered_map>

#include "core/lifetime.h"
#include "core/pool_factory.h"
#include "core/ref.h"
#include "engine/members/members.h"
#include "engine/scene/component.h"
#include "engine/scene/handle.h"
#include "engine/ui/canvas_runs.h"
#include "gamedata/geometry/map_point.h"
#include "map/view/map_view_controller.h"
#include "model/map/map_cell.h"
#include "protocol/messages.h"

namespace orbisk {

namespace assets {
class ResourceResult;
}
namespace engine::ui {
class Canvas;
class Image;
class Text;
}  // namespace engine::ui
class GameDataStorage;
class MapTransformProvider;
class MapViewCell;
class MapViewCellController;
class MapViewTooltipController;

class MapGUIMonsterHealthbarTooltip : public engine::Component {
 public:
  static void Describe(engine::Members<MapGUIMonsterHealthbarTooltip>& members);

  // The share of full health shown, clamped to [0.001, 1]; none when the game data does not know the monster.
  static std::optional<float> Ratio(const KingdomCellObjectRpc& data, const GameDataStorage* gd);
  void SetContent(const KingdomCellObjectRpc& data, const GameDataStorage* gd);
  // Shows the bar's root at the anchor's place on the canvas, `canvasOffset` above it: handed to the canvas's runs,
  // or given its anchor anew.
  void Show(const engine::Handle<engine::ui::Canvas>& canvas, Vector3 position);
  // Gives the bar back to the canvas where it shows now, so that it stays there.
  void Hide();
  // Where the bar's root shows on the canvas now.
  std::optional<Vector2> Shown() const;

  engine::Handle<engine::SceneObject> _targetTransform;
  engine::Handle<engine::SceneObject> _progressbarTransform;
  engine::Handle<engine::ui::Image> _progressbarImage;
  engine::Handle<engine::ui::Text> _percentText;
  float _totalProgressWidth = 124;
  // How far above the anchor's point the bar sits on the canvas, clear of the figure.
  float canvasOffset = 0;

 private:
  engine::Handle<engine::ui::Canvas> _canvas;
  engine::ui::CanvasRuns::Slot _slot = engine::ui::CanvasRuns::kNone;
};

class MapViewMonsterHealthbarTooltipController;

class MapMonsterHealthbarGUITooltip {
 public:
  // `bars` keeps the holder and outlives its showing.
  void SetContent(MapViewCell& cell, MapViewContext& context, const Ref<MapCell>& data,
                  MapViewMonsterHealthbarTooltipController& bars);
  // The cell's record changed (or came again). A bar that shows an equal record over the same view is kept, and
  // moved in front of the canvas's other children as a bar made afresh would be; any other is made again.
  void Update(MapViewCell& cell, MapViewContext& context, const Ref<MapCell>& data,
              MapViewMonsterHealthbarTooltipController& bars);
  void Dispose();
  void ReleaseView();
  void SetName(MapPoint point);
  const engine::Handle<MapGUIMonsterHealthbarTooltip>& View() const noexcept { return _view; }
  // Shows the bar over the monster's anchor, while showing.
  void Place();
  // The same, unless the anchor stands where it stood when the bar was placed last.
  void Follow();

 private:
  Vector3 AnchorAt() const;

  std::optional<LifetimeDefinition> _lifetime;
  engine::Handle<MapGUIMonsterHealthbarTooltip> _view;
  engine::Handle<engine::SceneObject> _anchor;
  // The cell's view the bar hangs over and the record it was filled from.
  engine::Handle<engine::SceneObject> _cellView;
  Ref<KingdomCellObjectRpc> _record;
  bool _released = false;
  assets::ResourceResult* _template = nullptr;
  const MapTransformProvider* _transformProvider = nullptr;
  MapViewContext* _context = nullptr;
  MapViewMonsterHealthbarTooltipController* _bars = nullptr;
  // Where the anchor stood in the map when the bar was last placed, if it was.
  std::optional<Vector3> _placedAt;
};

class MapViewMonsterHealthbarTooltipController : public MapViewController {
 public:
  static PoolFactory<std::shared_ptr<MapMonsterHealthbarGUITooltip>>& Factory();
  MapMonsterHealthbarGUITooltip* Get(MapPoint point) const;
  // The labels' controller, whose canvas the bars are drawn in; none without one.
  MapViewTooltipController* Labels() const noexcept { return _labels; }

 protected:
  void Initialize() override;
  void OnDispose() override;

 private:
  void OnCellAddedHandler(const Ref<MapCell>& cell);
  void OnCellUpdatedHandler(const Ref<MapCell>& cell);
  void Remove(MapPoint point);
  // At the end of the frame, after the monsters' steps: places every bar whose monster moved since it was placed.
  void Follow();

  std::optional<LifetimeDefinition> _lifetime;
  std::unordered_map<MapPoint, std::shared_ptr<MapMonsterHealthbarGUITooltip>> _map;
  MapViewCellController* _cellController = nullptr;
  MapViewTooltipController* _labels = nullptr;
};

}  // namespace orbisk
