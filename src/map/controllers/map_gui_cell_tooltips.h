// The five labels of map objects. Cities and alliance halls show a name, a level badge with the owner's icon and
// the alliance's tag and banner; deposits only the badge; monsters a name with the level; NPC places a name and a
// badge. Texts from players and the server are shown as they stand, never read as markup or a format.
#pragma once

#include <string>

#include "engine/members/members.h"
#include "engine/scene/handle.h"
#include "map/controllers/map_gui_cell_tooltip.h"

namespace orbisk {

namespace engine {
class SceneObject;
}
namespace engine::ui {
class Image;
class Text;
}  // namespace engine::ui
class GenericAllianceBannerWidget;

// The owner's icon on a level badge: one picture for each owner type, the "none" one for any other value.
struct MapGUIOwnerIcons {
  std::string selfIcon, allianceIcon, enemyIcon, noneIcon;
  const std::string& For(CellOwnerType owner) const;
};

// The owner icons, as template properties of a label that has them.
template <class T>
void DescribeOwnerIcons(engine::Members<T>& members) {
  members
      .Property(
          "selfIcon", [](const T& t) { return t.icons.selfIcon; },
          [](T& t, const std::string& v) { t.icons.selfIcon = v; })
      .Property(
          "allianceIcon", [](const T& t) { return t.icons.allianceIcon; },
          [](T& t, const std::string& v) { t.icons.allianceIcon = v; })
      .Property(
          "enemyIcon", [](const T& t) { return t.icons.enemyIcon; },
          [](T& t, const std::string& v) { t.icons.enemyIcon = v; })
      .Property(
          "noneIcon", [](const T& t) { return t.icons.noneIcon; },
          [](T& t, const std::string& v) { t.icons.noneIcon = v; });
}

// City and alliance hall: the eleven references both templates set.
class MapGUICellAllianceTooltip : public MapGUICellTooltip {
 public:
  template <class T>
  static void DescribeCommon(engine::Members<T>& members);

  MapGUIOwnerIcons icons;
  engine::Handle<engine::SceneObject> levelTransform, nameTransform;
  engine::Handle<engine::ui::Text> level, name, allianceName;
  engine::Handle<engine::ui::Image> levelImage;
  engine::Handle<GenericAllianceBannerWidget> allianceBanner;

 protected:
  void Pieces(Vector3 top, Vector3 bottom, std::vector<engine::ui::CanvasRuns::Piece>& pieces) override;
  // Tag and banner of `alliance`; none hides both.
  void ShowAlliance(const Ref<AllianceInfoCropped>& alliance);
  void ShowOwner(CellOwnerType owner);
};

class MapGUICellCityTooltip : public MapGUICellAllianceTooltip {
 public:
  static void Describe(engine::Members<MapGUICellCityTooltip>& members);
  void SetContent(const KingdomCellObjectRpc& data, CellOwnerType owner,
                  const Ref<AllianceHallInfoCropped>& hall) override;
};

class MapGUICellAllianceHallTooltip : public MapGUICellAllianceTooltip {
 public:
  static void Describe(engine::Members<MapGUICellAllianceHallTooltip>& members);
  void SetContent(const KingdomCellObjectRpc& data, CellOwnerType owner,
                  const Ref<AllianceHallInfoCropped>& hall) override;
};

class MapGUICellDepositTooltip : public MapGUICellTooltip {
 public:
  static void Describe(engine::Members<MapGUICellDepositTooltip>& members);
  void SetContent(const KingdomCellObjectRpc& data, CellOwnerType owner,
                  const Ref<AllianceHallInfoCropped>& hall) override;

  MapGUIOwnerIcons icons;
  engine::Handle<engine::SceneObject> levelTransform;
  engine::Handle<engine::ui::Text> level;
  engine::Handle<engine::ui::Image> levelImage;

 protected:
  void Pieces(Vector3 top, Vector3 bottom, std::vector<engine::ui::CanvasRuns::Piece>& pieces) override;
};

class MapGUICellMonsterTooltip : public MapGUICellTooltip {
 public:
  static void Describe(engine::Members<MapGUICellMonsterTooltip>& members);
  void SetContent(const KingdomCellObjectRpc& data, CellOwnerType owner,
                  const Ref<AllianceHallInfoCropped>& hall) override;

  engine::Handle<engine::SceneObject> nameTransform;
  engine::Handle<engine::ui::Text> level, name;

 protected:
  void Pieces(Vector3 top, Vector3 bottom, std::vector<engine::ui::CanvasRuns::Piece>& pieces) override;
};

class MapGUINpcTooltip : public MapGUICellTooltip {
 public:
  static void Describe(engine::Members<MapGUINpcTooltip>& members);
  void SetContent(const KingdomCellObjectRpc& data, CellOwnerType owner,
                  const Ref<AllianceHallInfoCropped>& hall) override;

  engine::Handle<engine::SceneObject> levelTransform, nameTransform;
  engine::Handle<engine::ui::Text> level, name;
  engine::Handle<engine::ui::Image> levelImage;

 protected:
  void Pieces(Vector3 top, Vector3 bottom, std::vector<engine::ui::CanvasRuns::Piece>& pieces) override;
};

}  // namespace orbisk
