#include "engine/scene/scene_object.h"
#include "engine/templates/component_members.h"
#include "engine/ui/canvas.h"
#include "screens/hud/hud_base.h"
#include "screens/hud/hud_mobile.h"
#include "screens/hud/hud_pc.h"

namespace orbisk {

namespace {

void SetShown(const engine::Handle<engine::SceneObject>& object, bool shown) {
  if (object) object->SetActive(shown);
}

}  // namespace

void HudBase::Describe(engine::Members<HudBase>& members) {
  members.Field("CanvasRoot", &HudBase::CanvasRoot).ForCode();
}

void HudMobile::Describe(engine::Members<HudMobile>& members) {
  members.Base<HudBase>()
      .Field("TopCityHud", &HudMobile::TopCityHud)
      .Field("TopKingdomHud", &HudMobile::TopKingdomHud)
      .Field("TopKingdomsMapHud", &HudMobile::TopKingdomsMapHud)
      .Field("BottomHud", &HudMobile::BottomHud);
}

void HudMobile::SwitchState(GameState state) {
  if (state != GameState::City && state != GameState::Kingdom && state != GameState::KingdomsMap) return;
  SetShown(TopCityHud, state == GameState::City);
  SetShown(TopKingdomHud, state == GameState::Kingdom);
  SetShown(TopKingdomsMapHud, state == GameState::KingdomsMap);
}

void HudMobile::HideHud() {
  SetShown(BottomHud, false);
  SetShown(TopCityHud, false);
  SetShown(TopKingdomsMapHud, false);
}

void HudMobile::ShowHud() {
  SetShown(BottomHud, true);
  if (CurrentState() == GameState::City) SetShown(TopCityHud, true);
  if (CurrentState() == GameState::Kingdom) SetShown(TopKingdomHud, true);
  if (CurrentState() == GameState::KingdomsMap) SetShown(TopKingdomsMapHud, true);
}

void HudPC::Describe(engine::Members<HudPC>& members) {
  members.Base<HudBase>().Property("State", &HudPC::State).ForCode();
}

void HudPC::Init() { MakeBindReadyAndRebindAll(); }

void HudPC::SwitchState(GameState) { RebindAll(); }

}  // namespace orbisk

ORBISK_REGISTER_COMPONENT(orbisk::HudBase)
ORBISK_REGISTER_COMPONENT(orbisk::HudMobile)
ORBISK_REGISTER_COMPONENT(orbisk::HudPC)
