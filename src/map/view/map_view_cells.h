// The view cells of the map's objects: MapViewCell shows the object standing on a cell (with its city shield and
// the fire of a recent attack), MapViewShieldCell the shield over a city or a hall, MapViewDecorCell a decor piece
// with the cells it covers, MapViewLockedCell the mark of a locked cell.
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "core/pool_factory.h"
#include "core/ref.h"
#include "engine/scene/routine.h"
#include "map/data/decor_cell.h"
#include "map/view/map_view_cell_base.h"
#include "model/map/map_cell.h"
#include "protocol/messages.h"

namespace orbisk {

namespace engine {
class IRoutineProvider;
}

class MapViewShieldCell final : public MapViewCellBase {
 public:
  MapViewShieldCell& SetContent(MapViewContext& context, MapPoint point, KingdomCellObjectType type,
                                AllianceHallBonusKind kind);
  void Appear();
  void Disappear();
  void SetShieldName();
  KingdomCellObjectType ObjectType = KingdomCellObjectType::EmptyKingdomCell;

 protected:
  void OnSetPosition(Vector3 localPosition, engine::Quaternion localRotation, Vector3 localScale) override;
};

class MapViewCell final : public MapViewCellBase {
 public:
  // Every map cell's shield comes from here.
  static PoolFactory<std::shared_ptr<MapViewShieldCell>>& ShieldPool();
  // A monster's last look stays this long before the content that replaces it, and the dead one this long after.
  static constexpr double MonsterStaySeconds = 2;
  static constexpr double DeathSeconds = 3;

  Ref<KingdomCellObjectRpc> Data;
  std::shared_ptr<MapViewShieldCell> ShieldCell;

  MapViewCell& SetContent(MapViewContext& context, const MapCell& cell);
  void ReleaseView() override;
  // The fire level now burning; 0 for none.
  int FireLevel() const noexcept { return _fireLevel; }
  // Lets the fire burn for ten more seconds, for trying the effect out.
  void SetTestFireTime();
  // A march fights the object from `from` towards `to`, cells of the map; the figure's animation follows.
  void StartFight(MapPoint from, MapPoint to);
  void StopFight();
  void StartDeath();
  bool Fighting() const noexcept { return _fight; }

 protected:
  void OnSetView() override;
  void OnSetPosition(Vector3 localPosition, engine::Quaternion localRotation, Vector3 localScale) override;
  void OnDispose() override;

 private:
  friend engine::Routine ReplaceMonster(MapViewCell& cell, MapViewContext& context, MapCell next);
  void Apply(MapViewContext& context, const MapCell& cell);
  void UpdateFire();
  void ClearFire();
  void DropShield(bool backToPool);
  void StopContent();
  void UpdateFight();

  engine::IRoutineProvider* _routines = nullptr;
  bool _fight = false;
  MapPoint _fightFrom, _fightTo;
  engine::RoutineHandle _content;
  engine::RoutineHandle _fire;
  int _fireLevel = 0;
};

class MapViewDecorCell final : public MapViewCellBase {
 public:
  Ref<DecorCell> Cell;
  float Rotation = 0;
  std::vector<Point> Positions;

  MapViewDecorCell& SetContent(MapViewContext& context, const Ref<DecorCell>& decor);

 protected:
  engine::Handle<engine::SceneObject> ParentTransform() const override;
  void OnSetPosition(Vector3 localPosition, engine::Quaternion localRotation, Vector3 localScale) override;
};

class MapViewLockedCell final : public MapViewCellBase {
 public:
  static constexpr const char* TemplatePath = "Prefabs/LockCell";
  MapViewLockedCell& SetContent(MapViewContext& context, MapPoint point);
};

}  // namespace orbisk
