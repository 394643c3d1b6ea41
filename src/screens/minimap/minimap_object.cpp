/*
 * Turns a MiniMapObjectInfo into a marker: its side, sprite, name and opacity. Init stores the
 * info, sizes the picture, refreshes the bindings and sets the first opacity; afterwards the tab
 * drives the marker through DoAlpha, SetShown, SetScale and ShowName. The opacity asked for and
 * the filter's state are stored apart and joined in TargetAlpha, so a filter turned back on
 * restores the opacity that the zoom last asked for.
 */
#include "screens/minimap/minimap_object.h"

#include <cmath>

#include "engine/motion/tweens.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/templates/component_members.h"
#include "engine/text/text_layout.h"
#include "engine/ui/button.h"
#include "screens/minimap/minimap_jump.h"
#include "ui/fades/group_fade.h"
#include "ui/widgets/game/widget_services.h"
#include "ui/widgets/kit_sizing.h"

namespace orbisk {

namespace {

using Type = KingdomCellObjectType;
using Generator = KingdomCellGeneratorType;

std::string GeneratorSprite(Generator generator) {
  switch (generator) {
    case Generator::WoodGenerator: return "minimap_icon_wood";
    case Generator::IronGenerator: return "minimap_icon_steel";
    case Generator::StoneGenerator: return "minimap_icon_stone";
    case Generator::SilverGenerator: return "minimap_icon_silver";
    case Generator::GoldGenerator: return "minimap_icon_gold";
    // FoodGenerator has no case of its own and is drawn from here, like any other kind not listed.
    default: return "minimap_icon_food";
  }
}

std::string CitySprite(UserCityRelation relation) {
  switch (relation) {
    case UserCityRelation::My: return "minimap_icon_city_blue";
    case UserCityRelation::Ally: return "minimap_icon_city_green";
    case UserCityRelation::Other: return "minimap_icon_city_red";
    default: return "minimap_icon_city_gray";
  }
}

std::string HallSprite(BoostKind kind) {
  switch (kind) {
    case BoostKind::BuildingSpeedPercent: return "minimap_icon_ah_build";
    case BoostKind::MiningSpeedPercent: return "minimap_icon_ah_resources";
    case BoostKind::ResearchSpeedPercent: return "minimap_icon_ah_research";
    default: return "minimap_icon_ah_army";
  }
}

}  // namespace

void MiniMapObject::Describe(engine::Members<MiniMapObject>& members) {
  members.Field("_image", &MiniMapObject::_image)
      .Field("_label", &MiniMapObject::_label)
      .Property("_sizeFactor", &MiniMapObject::_sizeFactor)
      .Property("Icon", &MiniMapObject::Icon)
      .Property("ShowLabel", &MiniMapObject::ShowLabel)
      .Property("LabelText", [](const MiniMapObject& object) { return object.LabelText(); });
}

void MiniMapObject::OnCreated() {
  if (!_image) return;
  // The listener is added here and not in Init, so that calling Init again does not add a second
  // one.
  if (auto button = _image->GetComponentInParent<engine::ui::Button>())
    button->AddClickListener(Existence(), [this] { OnClick(); });
}

MiniMapObject& MiniMapObject::Init(const Lifetime& lifetime, MiniMapObjectInfo info) {
  _lifetime = lifetime;
  _info = std::move(info);
  // Must come before DoAlpha, which reads the flag both for the tap test and for the target
  // opacity.
  _isShown = true;
  SetSize();
  MakeBindReadyAndRebindAll();
  // Watch tower finds start invisible and wait for the tab to zoom in far enough; the other
  // markers start opaque. needUpdate makes the write happen even if the stored opacity already has
  // that value.
  DoAlpha(_info.isWatchTowerObject ? 0.0f : 1.0f, true, true);
  return *this;
}

float MiniMapObject::SideOf(const MiniMapObjectInfo& info) {
  switch (info.type) {
    case Type::UserCity: return info.userCityRelation == UserCityRelation::My ? 100.0f : 75.0f;
    case Type::AllianceHall: return 200.0f;
    case Type::PassiveRuins:
    case Type::SatelliteCity: return 100.0f;
    default: return 75.0f;
  }
}

std::string MiniMapObject::SpriteNameOf(const MiniMapObjectInfo& info) {
  // The lair flag is tested before the type, because lairs are searched for as ResourceGenerator
  // with EmptyGenerator and would otherwise get the food icon.
  if (info.isMonsterLair) return "minimap_icon_monster_nest";
  switch (info.type) {
    case Type::ResourceGenerator: return GeneratorSprite(info.generatorType);
    case Type::UserCity: return CitySprite(info.userCityRelation);
    case Type::Monster: return "minimap_icon_monster";
    case Type::AllianceHall: return HallSprite(info.ahBoostKind);
    case Type::PassiveRuins: return "minimap_icon_ruin";
    case Type::SatelliteCity:
      return info.userCityRelation == UserCityRelation::My ? "minimap_icon_satellite_blue"
                                                           : "minimap_icon_satellite_gray";
    case Type::RuinResourceGenerator: return "minimap_icon_monster_nest";
    default: return "minimap_icon_city_gray";
  }
}

std::string MiniMapObject::GetSpriteName() const { return SpriteNameOf(_info); }

IconPreloader::Sprite MiniMapObject::Icon() const {
  return WidgetServices::Icons().LoadExternalSprite(GetSpriteName());
}

void MiniMapObject::SetSize() {
  if (!_image) return;
  // The player's own city with a _sizeFactor of 0.5 gets 100 * 0.5 = 50 units, another player's 75
  // * 0.5 = 37.5.
  const float side = SideOf(_info) * _sizeFactor;
  kit::Sizing::SetWidth(*_image, side);
  kit::Sizing::SetHeight(*_image, side);
  // The picture's button stands in the marker's column between the spacer and the name, as tall as the picture, so
  // that the name goes under it.
  if (auto button = _image->GetComponentInParent<engine::ui::Button>(engine::Inactive::Include))
    kit::Sizing::SetHeight(*button, side);
  if (_info.type == Type::EmptyKingdomCell) _image->SetColor(engine::Color{1, 1, 1, 0});
}

bool MiniMapObject::TakesTaps() const { return _image && _image->raycastTarget; }

void MiniMapObject::DoAlpha(float value, bool isImmidiate, bool needUpdate) {
  // Lets the tab call this on each zoom step without restarting the fade. The unset 0.123456 lies
  // more than 0.1 from both 0 and 1, so the first call always passes.
  if (std::fabs(_alpha - value) < 0.1f && !needUpdate) return;
  _alpha = value;
  if (!_image) return;
  // A marker that its filter hides keeps no taps either, whatever opacity it was given.
  _image->raycastTarget = value >= 1.0f && _isShown;
  const float target = TargetAlpha();
  if (isImmidiate) {
    engine::Color color = _image->GetColor();
    color.a = target;
    _image->SetColor(color);
    return;
  }
  engine::Tweens::Kill(_image);
  FadeImage(_image, target, FadeSeconds).SetEase(engine::Ease::InOutQuad);
}

void MiniMapObject::SetShown(bool isShown) {
  _isShown = isShown;
  // The requested opacity is unchanged here, so without needUpdate the early return in DoAlpha
  // would swallow the filter's change.
  DoAlpha(_alpha, false, true);
}

std::optional<Rect> MiniMapObject::NameRect() const {
  if (!ShowLabel() || !_label || !_label->Object().ActiveInHierarchy()) return std::nullopt;
  const Rect box = _label->Object().Transform().LocalRect();
  const Rect shown = _label->Object().Transform().WorldRect();
  const auto layout = _label->CurrentLayout();
  // Until the text has a layout the whole label box stands in for the written lines; the width
  // test also keeps the division below from dividing by zero.
  if (!layout || box.width <= 0) return shown;
  const float scale = shown.width / box.width;
  const Rect extent = layout->Extent();
  return Rect{shown.x + extent.x * scale, shown.y + extent.y * scale, extent.width * scale, extent.height * scale};
}

void MiniMapObject::ShowName(bool shown) {
  if (shown == _nameShown) return;
  _nameShown = shown;
  if (!_label) return;
  engine::Color color = _label->GetColor();
  // Only the opacity changes, the label stays active, so NameRect can still measure a cleared name
  // and the tab can bring it back when there is room.
  color.a = shown ? 1.0f : 0.0f;
  _label->SetColor(color);
}

void MiniMapObject::SetScale(float value) { Object().Transform().SetLocalScale({value, value, value}); }

void MiniMapObject::OnImageLoaded() {
  if (!_image) return;
  engine::Tweens::Kill(_image);
  FadeImage(_image, _isShown ? 1.0f : 0.0f, 0.2f);
}

void MiniMapObject::OnClick() {
  // The click comes from the button above the picture, so the picture's own tap state has to be
  // asked for here.
  if (!TakesTaps()) return;
  MiniMapJump::GoTo(_info.location);
}

}  // namespace orbisk

ORBISK_REGISTER_COMPONENT(orbisk::MiniMapObject)
