/*
 * Fills the five kinds of map label from a cell's record and tells the base class which scene
 * objects to place over which anchor. Describe binds template references to fields, SetContent
 * writes texts, icons and visibility through small helpers that skip empty handles, and Pieces is
 * called back by the base's Show and Shown. Labels with separate parts hand over each part, while
 * single-part labels hand over their root. SetContent does no placing, so content and position can
 * change independently.
 */
#include "map/controllers/map_gui_cell_tooltips.h"

#include <algorithm>
#include <vector>

#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/templates/component_members.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "model/localization/localization_ext.h"
#include "model/localization/localization_terms.h"
#include "model/map/kingdom_cell_object_client_ex.h"
#include "model/players/alliance_ex.h"
#include "ui/widgets/game/generic_alliance_banner_widget.h"

namespace orbisk {
namespace {

using Type = KingdomCellObjectType;

Type TypeOf(const KingdomCellObjectRpc& data) { return static_cast<Type>(data.ObjectType); }

void SetText(const engine::Handle<engine::ui::Text>& text, const std::string& value) {
  if (text) text->SetText(value);
}

void Move(const engine::Handle<engine::SceneObject>& part, Vector2 position) {
  if (part) part->Transform().SetAnchoredPosition(position);
}

// A part shown over an anchor, when the template has it.
void Over(const engine::Handle<engine::SceneObject>& part, Vector3 anchor,
          std::vector<engine::ui::CanvasRuns::Piece>& pieces) {
  // A missing part adds no entry, so indices shift: without levelTransform the name becomes piece
  // 0. The piece holds a bare pointer, which does not keep the object alive.
  if (part) pieces.push_back({part.Get(), anchor, {}});
}

void ShowBadge(const engine::Handle<engine::SceneObject>& badge, bool shown) {
  if (badge) badge->SetActive(shown);
}

void ShowIcon(const engine::Handle<engine::ui::Image>& image, const MapGUIOwnerIcons& icons, CellOwnerType owner) {
  if (image) image->SetSpriteName(icons.For(owner));
}

std::string NameOf(const GameDataStorage* data, const KingdomCellObjectRpc& object) {
  if (!data) return {};
  return KingdomCellObjectClientEx::GetName(*data, &object);
}

// A field of the shared base as a member of the described class.
template <class T, class M>
M T::*Own(M MapGUICellAllianceTooltip::*member) {
  // Taking the address of an inherited field yields a pointer typed to the base; the cast to a
  // member of T is what lets one list serve both derived classes.
  return static_cast<M T::*>(member);
}

}  // namespace

const std::string& MapGUIOwnerIcons::For(CellOwnerType owner) const {
  switch (owner) {
    case CellOwnerType::Self: return selfIcon;
    case CellOwnerType::Alliance: return allianceIcon;
    case CellOwnerType::Enemy: return enemyIcon;
    default: return noneIcon;
  }
}

// The template's body is here, so the Describe methods that instantiate it have to stay in this
// source file as well.
template <class T>
void MapGUICellAllianceTooltip::DescribeCommon(engine::Members<T>& members) {
  DescribeOwnerIcons(members);
  members.Field("levelTransform", Own<T>(&MapGUICellAllianceTooltip::levelTransform))
      .Field("nameTransform", Own<T>(&MapGUICellAllianceTooltip::nameTransform))
      .Field("level", Own<T>(&MapGUICellAllianceTooltip::level))
      .Field("name", Own<T>(&MapGUICellAllianceTooltip::name))
      .Field("levelImage", Own<T>(&MapGUICellAllianceTooltip::levelImage))
      .Field("allianceName", Own<T>(&MapGUICellAllianceTooltip::allianceName))
      .Field("allianceBanner", Own<T>(&MapGUICellAllianceTooltip::allianceBanner));
}

// A label of two parts shows each over its own anchor, since the camera's perspective changes their distance as they
// cross the screen.
void MapGUICellAllianceTooltip::Pieces(Vector3 top, Vector3 bottom,
                                       std::vector<engine::ui::CanvasRuns::Piece>& pieces) {
  Over(levelTransform, top, pieces);
  Over(nameTransform, bottom, pieces);
}

void MapGUICellAllianceTooltip::ShowAlliance(const Ref<AllianceInfoCropped>& alliance) {
  if (allianceName) allianceName->Object().SetActive(bool(alliance));
  // Without an alliance the old tag stays in the text, hidden by the line above; the banner is
  // cleared as well as hidden.
  if (alliance) SetText(allianceName, AllianceEx::GetTag(*alliance));
  if (allianceBanner) {
    allianceBanner->Object().SetActive(bool(alliance));
    allianceBanner->SetBanner(alliance ? alliance->AllianceBanner : Ref<AllianceBanner>());
  }
}

void MapGUICellAllianceTooltip::ShowOwner(CellOwnerType owner) { ShowIcon(levelImage, icons, owner); }

void MapGUICellCityTooltip::Describe(engine::Members<MapGUICellCityTooltip>& members) { DescribeCommon(members); }

// A player's city shows the name its player gave, as it stands. Ruins of a player already carry that name as the
// argument of their term's text; it is never read as a format a second time.
void MapGUICellCityTooltip::SetContent(const KingdomCellObjectRpc& data, CellOwnerType owner,
                                       const Ref<AllianceHallInfoCropped>&) {
  // Three cases: anything but passive ruins shows CityName, ruins marked by either NPC flag show
  // one fixed term, and other ruins take the name built from the game data. There `this->data` is
  // the game data; plain `data` is the record, which hides the field.
  if (TypeOf(data) != Type::PassiveRuins) {
    SetText(name, data.CityName);
  } else if (data.IsNpc || data.IsMyNpc) {
    SetText(name, LocalizationTerms::Get("UnnamedRuins_Title"));
  } else {
    SetText(name, NameOf(this->data, data));
  }
  // The number never drops below 1: a record with level 0 shows "1", one with level 7 shows "7".
  SetText(level, std::to_string(std::max(1, data.ObjectLevel)));
  ShowBadge(levelTransform, true);
  // The city's own id decides: when it is unset, tag and banner are hidden even if the record
  // carries an alliance.
  ShowAlliance(data.CityAllianceId ? data.ContextAllianceInfoCropped : Ref<AllianceInfoCropped>());
  ShowOwner(owner);
}

void MapGUICellAllianceHallTooltip::Describe(engine::Members<MapGUICellAllianceHallTooltip>& members) {
  DescribeCommon(members);
}

void MapGUICellAllianceHallTooltip::SetContent(const KingdomCellObjectRpc& data, CellOwnerType owner,
                                               const Ref<AllianceHallInfoCropped>& hall) {
  SetText(name, hall ? LocalizationExt::GetLocalizedName(hall) : std::string());
  SetText(level, std::to_string(data.ObjectLevel));
  // Unlike a city's, a hall's level is not raised to 1: level 0 hides the whole badge.
  ShowBadge(levelTransform, data.ObjectLevel > 0);
  ShowAlliance(data.ContextAllianceInfoCropped);
  ShowOwner(owner);
}

void MapGUICellDepositTooltip::Describe(engine::Members<MapGUICellDepositTooltip>& members) {
  using T = MapGUICellDepositTooltip;
  DescribeOwnerIcons(members);
  members.Field("levelTransform", &T::levelTransform).Field("level", &T::level).Field("levelImage", &T::levelImage);
}

void MapGUICellDepositTooltip::SetContent(const KingdomCellObjectRpc& data, CellOwnerType owner,
                                          const Ref<AllianceHallInfoCropped>&) {
  SetText(level, std::to_string(data.ObjectLevel));
  ShowIcon(levelImage, icons, owner);
}

// A label of one part shows its root over the anchor, the part staying on it.
void MapGUICellDepositTooltip::Pieces(Vector3 top, Vector3, std::vector<engine::ui::CanvasRuns::Piece>& pieces) {
  // The root is what gets placed, so the part's own offset is zeroed; otherwise it would be added
  // to the root's position. The base's Shown calls this too, with empty anchors, and uses only the
  // object.
  Move(levelTransform, {});
  pieces.push_back({&Object(), top, {}});
}

void MapGUICellMonsterTooltip::Describe(engine::Members<MapGUICellMonsterTooltip>& members) {
  using T = MapGUICellMonsterTooltip;
  members.Field("nameTransform", &T::nameTransform).Field("level", &T::level).Field("name", &T::name);
}

void MapGUICellMonsterTooltip::SetContent(const KingdomCellObjectRpc& data, CellOwnerType,
                                          const Ref<AllianceHallInfoCropped>&) {
  SetText(name, NameOf(this->data, data));
  SetText(level, std::to_string(data.ObjectLevel));
}

void MapGUICellMonsterTooltip::Pieces(Vector3, Vector3 bottom, std::vector<engine::ui::CanvasRuns::Piece>& pieces) {
  // As with the deposit's badge, but the root hangs over the bottom anchor, and the piece is added
  // even if nameTransform is empty.
  Move(nameTransform, {});
  pieces.push_back({&Object(), bottom, {}});
}

void MapGUINpcTooltip::Describe(engine::Members<MapGUINpcTooltip>& members) {
  using T = MapGUINpcTooltip;
  members.Field("levelTransform", &T::levelTransform)
      .Field("nameTransform", &T::nameTransform)
      .Field("level", &T::level)
      .Field("name", &T::name)
      .Field("levelImage", &T::levelImage);
}

void MapGUINpcTooltip::SetContent(const KingdomCellObjectRpc& data, CellOwnerType,
                                  const Ref<AllianceHallInfoCropped>&) {
  SetText(name, NameOf(this->data, data));
  SetText(level, std::to_string(data.ObjectLevel));
  // Level 0 or below means no badge, though the level text is written anyway. The owner is
  // ignored, so levelImage is not touched here.
  ShowBadge(levelTransform, data.ObjectLevel > 0);
}

void MapGUINpcTooltip::Pieces(Vector3 top, Vector3 bottom, std::vector<engine::ui::CanvasRuns::Piece>& pieces) {
  Over(levelTransform, top, pieces);
  Over(nameTransform, bottom, pieces);
}

}  // namespace orbisk

// Just the concrete labels are registered; MapGUICellAllianceTooltip leaves SetContent pure and
// cannot be instantiated.
ORBISK_REGISTER_COMPONENT(orbisk::MapGUICellCityTooltip)
ORBISK_REGISTER_COMPONENT(orbisk::MapGUICellAllianceHallTooltip)
ORBISK_REGISTER_COMPONENT(orbisk::MapGUICellDepositTooltip)
ORBISK_REGISTER_COMPONENT(orbisk::MapGUICellMonsterTooltip)
ORBISK_REGISTER_COMPONENT(orbisk::MapGUINpcTooltip)
