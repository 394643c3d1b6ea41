// MapViewUserAllianceHallController: on the map of the player's own kingdom, the outline of every alliance hall's
// territory, border pieces laid along the four sides of its rectangle of cells on the staggered columns and coloured
// by the hall's bonus kind. Each outline is one object whose world pieces copy the border templates' sprites. It is
// built once, when the view has loaded and the kingdom's hall list is known, and lives until the view ends; later
// captures do not redraw it. A debug drawing can mark every territory cell.
#pragma once

#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "core/lifetime.h"
#include "engine/scene/handle.h"
#include "gamedata/geometry/map_point.h"
#include "gamedata/geometry/region.h"
#include "map/view/map_forward.h"
#include "map/view/map_view_controller.h"
#include "protocol/messages.h"

namespace orbisk {

namespace engine {
class WorldPieces;
class WorldSprite;
}  // namespace engine
class MapViewAllianceEdgeComponent;

struct MapRegionBonus {
  orbisk::Region Region;
  AllianceHallBonusKind BonusKind = AllianceHallBonusKind::UknownBonusKind;
};

class MapViewUserAllianceHallController : public MapViewController {
 public:
  struct Piece {
    std::string path;
    Vector3 position;
    float angle;
  };
  // The pieces of one territory, in the order they are laid: left, right, top, bottom.
  static std::vector<Piece> Outline(const MapConverter& converter, const orbisk::Region& region,
                                    const std::string& outer, const std::string& inner, const std::string& corner);

  void DrawDebug();
  void ClearDebug();
  std::string GetPath(int i) const { return i % 2 ? _innerEdgePath : _outerEdgePath; }
  static engine::Handle<MapViewAllianceEdgeComponent> AddPath(engine::SceneObject& object, const std::string& path,
                                                              int x, int y);

  const std::unordered_map<MapPoint, MapRegionBonus>& Regions() const noexcept { return _regions; }
  // One object per territory laid, holding its outline.
  const std::vector<engine::Handle<engine::SceneObject>>& Pieces() const noexcept { return _pieces; }

 protected:
  void Initialize() override;

 private:
  void InitializeHandler();
  void InitializeAllianceHall();
  // The pieces of one territory being laid, side by side.
  struct Side {
    const MapConverter& converter;
    const orbisk::Region& region;
    const std::string &outer, &inner, &corner;
    std::vector<Piece> pieces;
    void Add(const std::string& path, Vector3 at, float angle) { pieces.push_back({path, at, angle}); }
  };
  static void CreateLeft(Side& side);
  static void CreateRight(Side& side);
  static void CreateTop(Side& side);
  static void CreateBottom(Side& side);
  void Lay(const MapRegionBonus& region);
  void SetMaterial(engine::WorldPieces& pieces, const engine::WorldSprite& sprite, AllianceHallBonusKind kind) const;

  std::optional<LifetimeDefinition> _lifetimeDefinition;
  std::unordered_map<MapPoint, MapRegionBonus> _regions;
  std::vector<MapPoint> _order;
  std::vector<engine::Handle<engine::SceneObject>> _pieces;
  engine::Handle<engine::SceneObject> _rootTransform;
  engine::Handle<engine::SceneObject> _debugTransform;
  std::string _outerEdgePath, _innerEdgePath, _cornerEdgePath;
};

}  // namespace orbisk
