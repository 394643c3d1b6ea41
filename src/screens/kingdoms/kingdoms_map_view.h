// The map of all kingdoms: the game state in which the player sees every kingdom as a place on one big map, taps one
// and reads why a move there is refused, or moves.
//
// KingdomsMapRoot is the state's root. Each time it is enabled it waits two frames and has the kingdoms map manager
// load the map, which builds KingdomsMapTemplate: a KingdomsMapView with 12 × 10 tiles of 2 × 2 kingdom places,
// a touch camera over them and a canvas with a label floating over each kingdom. Each entry fetches the list of
// kingdoms afresh and looks at the player's kingdom; leaving the state destroys the whole map.
#pragma once

#include <array>
#include <functional>
#include <map>
#include <optional>
#include <stack>
#include <string>
#include <vector>

#include "core/lifetime.h"
#include "core/ref.h"
#include "core/vectors.h"
#include "engine/input/event_handlers.h"
#include "engine/motion/touch_camera.h"
#include "engine/scene/component.h"
#include "engine/scene/handle.h"
#include "engine/scene/routine.h"
#include "engine/ui/graphic.h"
#include "protocol/messages.h"
#include "screens/kingdoms/kingdoms_map_tools.h"
#include "state/kingdoms_map_manager.h"
#include "ui/binding/bindable_behaviour.h"
#include "ui/root_base.h"
#include "ui/screen_catalogue.h"

namespace orbisk {

namespace engine {
class TemplateLibrary;
class WorldSprite;
namespace ui {
class Canvas;
class Image;
}  // namespace ui
}  // namespace engine

class GenericAllianceBannerWidget;
class KingdomsMapView;

// The label over one kingdom: its name, level, top alliance's banner and a flag that says whether it is the player's
// kingdom, one the player may move to (the same region as the player's homeland, or region 1), or another.
class KingdomTooltip : public BindableBehaviour {
 public:
  static void Describe(engine::Members<KingdomTooltip>& members);

  std::string selfKingdom = "map_owner_self";
  std::string canTeleportKingdom = "map_owner_alliance";
  std::string wrongTeleportKingdom = "map_owner_enemy";
  engine::Handle<engine::ui::Image> flagView;
  engine::Handle<GenericAllianceBannerWidget> bannerWidget;

  void Init(engine::Handle<engine::SceneObject> target, Ref<KingdomInfoCropped> info, KingdomsMapView& map);
  void SetPosition();
  void SetFlagState(bool isCanTeleport);
  void UpdateContent() { SetPosition(); }
  // A position relative to the canvas's centre; none for a point behind the camera.
  static std::optional<Vector2> WorldToCanvas(const engine::ui::Canvas& canvas, Vector3 world,
                                              const engine::Camera& camera);

  std::string KingdomName() const;
  bool ShowTopAllianceBanner() const;
  bool IsMyKingdom() const;
  std::string KingdomeLevel() const;
  const Ref<KingdomInfoCropped>& Info() const noexcept { return _info; }

 protected:
  void OnLateUpdate() override;

 private:
  engine::Handle<engine::SceneObject> _target;
  Ref<KingdomInfoCropped> _info;
  engine::Handle<KingdomsMapView> _map;
};

// One kingdom place of a tile: its ground, a castle per level, the anchor its label follows and the tap target.
class KingdomTemplate : public engine::Component {
 public:
  std::vector<engine::Handle<engine::SceneObject>> castles;
  engine::Handle<engine::WorldSprite> ground;

  void Init(Ref<KingdomInfoCropped> info, KingdomsMapView& map);
  void Show();
  void Hide();
  void ShowKingdomInfo();
  // Shows castle i exactly when level = i + 1.
  void SetCastleType(int level);

  const Ref<KingdomInfoCropped>& KingdomInfo() const noexcept { return _kingdomInfo; }
  const engine::Handle<engine::SceneObject>& Anchor() const noexcept { return _anchor; }
  void SetAnchor(engine::Handle<engine::SceneObject> anchor) { _anchor = std::move(anchor); }
  const engine::Handle<KingdomTooltip>& Tooltip() const noexcept { return _tooltip; }

 protected:
  void OnDestroyed() override;

 private:
  Ref<KingdomInfoCropped> _kingdomInfo;
  engine::Handle<KingdomTooltip> _tooltip;
  engine::Handle<engine::SceneObject> _anchor;
};

// The ground's values of one tile: a vector per kingdom place, "_C0" to "_C3", whose fourth component marks a place
// of region 1. The places' ground is tinted by it.
struct KingdomsGroundMaterial {
  std::array<std::array<float, 4>, 4> vectors{};
  std::array<float, 4>& Vector(int place) { return vectors.at(static_cast<size_t>(place)); }
};

class KingdomsMapTileTemplate : public engine::Component {
 public:
  std::array<engine::Handle<KingdomTemplate>, 4> _kingdoms;

  void Init(const KingdomTileInfo& info, KingdomsMapView& map);
  const KingdomsGroundMaterial& GetMaterial() const noexcept { return _material; }
  void SetMaterial(const KingdomsGroundMaterial& material);
  std::vector<engine::Handle<KingdomTemplate>> Kingdoms() const { return {_kingdoms.begin(), _kingdoms.end()}; }
  const KingdomTileInfo& Info() const noexcept { return _info; }

 private:
  void ApplyMaterial();

  KingdomsGroundMaterial _material;
  KingdomTileInfo _info;
};

// Tiles kept for reuse under a "Pool" object. Each new tile gets its own copy of the ground values.
class KingdomsMapPool {
 public:
  using TileFactory =
      std::function<engine::Handle<KingdomsMapTileTemplate>(const engine::Handle<engine::SceneObject>&)>;
  KingdomsMapPool(engine::Handle<engine::SceneObject> parent, TileFactory mapTile);
  ~KingdomsMapPool() { Dispose(); }
  KingdomsMapPool(const KingdomsMapPool&) = delete;
  KingdomsMapPool& operator=(const KingdomsMapPool&) = delete;

  engine::Handle<KingdomsMapTileTemplate> Get();
  void Add(const engine::Handle<KingdomsMapTileTemplate>& tile);
  void ClearPool();
  void Dispose() { ClearPool(); }
  size_t Count() const noexcept { return _pooledObjects.size(); }

 private:
  engine::Handle<engine::SceneObject> _parentTransform;
  engine::Handle<engine::SceneObject> _poolTransform;
  TileFactory _mapTile;
  std::stack<engine::Handle<KingdomsMapTileTemplate>> _pooledObjects;
};

// The pointer surface over the map: what the interface above does not take goes to the map's touch camera.
class KingdomsMapInput : public engine::ui::Graphic,
                         public engine::IPointerDownHandler,
                         public engine::IPointerUpHandler,
                         public engine::IDragHandler,
                         public engine::IScrollHandler {
 public:
  engine::Handle<engine::TouchCamera> touchCamera;

  void OnPointerDown(engine::PointerEvent& event) override;
  void OnDrag(engine::PointerEvent& event) override;
  void OnPointerUp(engine::PointerEvent& event) override;
  void OnScroll(engine::PointerEvent& event) override;
  void Draw(const engine::ui::GraphicDrawContext&) override {}
};

class KingdomsMapView : public engine::Component {
 public:
  static constexpr int kColumns = KingdomsMapTools::kColumns;
  static constexpr int kRows = KingdomsMapTools::kRows;

  KingdomsMapView(engine::TemplateLibrary* templates, BuildKind kind) : _templates(templates), _kind(kind) {}

  Vector2 _tileSize{10, 10};

  void Init(const KingdomsMapTools::TileGrid& grid);
  void FillMap();
  void InitBoundary();
  void ReZoom();
  void InitTile(const KingdomTileInfo& info, int x, int y);
  void FocusKingdom(int kingdomId);
  void AddKingdomToDictionary(const Ref<KingdomInfoCropped>& info, KingdomTemplate& place);
  // A tap on the map at a screen point: the kingdom place under it shows its kingdom.
  void OnMapClick(Vector2 screen);

  const engine::Handle<engine::ui::Canvas>& Canvas() const noexcept { return _canvas; }
  std::optional<engine::Camera> Camera() const;
  const engine::Handle<engine::TouchCamera>& TouchCamera() const noexcept { return _touchCamera; }
  // A new label over `anchor`, on the canvas; empty when its template does not load.
  engine::Handle<KingdomTooltip> CreateTooltip(const engine::Handle<engine::SceneObject>& anchor,
                                               const Ref<KingdomInfoCropped>& info);
  engine::Handle<KingdomTemplate> Kingdom(int kingdomId) const;
  size_t KingdomCount() const noexcept { return _kingdomsDictionary.size(); }
  const std::optional<KingdomsMapTools::TileGrid>& MapInfo() const noexcept { return _mapInfo; }
  std::optional<Vector2> ScreenPointOf(int kingdomId) const;

  static constexpr const char* kTooltipTemplate = "Prefabs/UI/KingdomTooltip";
  // Under the HUD, whose canvases sort at 0 and above.
  static constexpr int kInputSortingOrder = -15;

 protected:
  void OnCreated() override;
  void OnUpdate() override;
  void OnDestroyed() override;

 private:
  engine::Handle<KingdomsMapTileTemplate> MakeTile(const engine::Handle<engine::SceneObject>& parent);
  // The move on the ground from the point under the screen's centre to the point under the centre of the HUD's map
  // room (none without a room): the camera's target stands that far from what the room shows in its middle.
  Vector3 RoomOffset() const;
  // The camera's bounds: the grid's, for the point in the middle of the map room.
  void ApplyBounds();

  engine::TemplateLibrary* _templates;
  BuildKind _kind;
  engine::Handle<engine::TouchCamera> _touchCamera;
  engine::Handle<engine::ui::Canvas> _canvas;
  std::unique_ptr<KingdomsMapPool> _pool;
  std::optional<KingdomsMapTools::TileGrid> _mapInfo;
  std::map<int, engine::Handle<KingdomTemplate>> _kingdomsDictionary;
  std::vector<engine::Handle<KingdomsMapTileTemplate>> _tiles;
  Vector3 _roomOffset{};
};

// The root of the instance: asks for the kingdoms once it starts and fills the view with the answer.
class KingdomsMapTemplate : public engine::Component {
 public:
  engine::Handle<KingdomsMapView> _mapView;

  void InitMap();

 protected:
  void OnStart() override { InitMap(); }
};

class KingdomsMapRoot : public RootBase, public IKingdomsMapView {
 public:
  KingdomsMapRoot(engine::TemplateLibrary* templates, BuildKind kind) : _templates(templates), _kind(kind) {}

  void StartLoad();
  void StopLoad();
  engine::Routine LoadView();

  // The map drawn now, while the root is enabled and the map loaded; none otherwise.
  engine::Handle<KingdomsMapView> View() const;
  std::optional<engine::Camera> Camera() const;
  // The root of the stage's map of kingdoms that shows now, if any.
  static engine::Handle<KingdomsMapRoot> Shown();

  void Create() override;
  void Destroy() override;

 protected:
  void OnCreated() override;
  void OnEnabled() override { StartLoad(); }
  void OnDisabled() override { StopLoad(); }
  void OnDestroyed() override;

 private:
  KingdomsMapManager* Manager() const;

  std::optional<LifetimeDefinition> _attachment;
  engine::TemplateLibrary* _templates;
  BuildKind _kind;
  std::optional<engine::RoutineHandle> _routine;
  engine::Handle<engine::SceneObject> _mapInstance;
  engine::Handle<engine::SceneObject> _gui;
};

}  // namespace orbisk
