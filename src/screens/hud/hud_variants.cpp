#include <algorithm>
#include <cmath>

#include "engine/scene/move_watch.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/stage.h"
#include "engine/system/device_info.h"
#include "engine/templates/component_members.h"
#include "engine/ui/canvas.h"
#include "screens/hud/hud_base.h"
#include "screens/hud/hud_mobile.h"
#include "screens/hud/hud_pc.h"
#include "ui/behaviours/canvas_containers.h"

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
  members.Base<HudBase>()
      .Property("State", &HudPC::State)
      .ForCode()
      .Field("_topBar", &HudPC::_topBar)
      .Field("_sideColumns", &HudPC::_sideColumns);
}

void HudPC::OnLateUpdate() {
  if (!_topBar || !_topBar->IsRect()) return;
  // The live canvas above the bar stays the one found while the same components are live in the same order.
  if (const std::uint64_t live = Stage().LiveVersion(); _barCanvasOf != _topBar.Get() || live != _barCanvasAt) {
    _barCanvas = _topBar->GetComponentInParent<engine::ui::Canvas>();
    _barCanvasOf = _topBar.Get();
    _barCanvasAt = live;
  }
  const auto& canvas = _barCanvas;
  const float screen = static_cast<float>(Stage().Device().screenHeight);
  const float screenWidth = static_cast<float>(Stage().Device().screenWidth);
  if (!canvas || screen <= 0) return;
  const float pixelsPerUnit = canvas->Scale().pixelsPerUnit;
  const float pixels = screen - _topBar->Transform().WorldRect().y * pixelsPerUnit;
  // The bar's height on the screen changes only as the bar is laid out, moved or put under another canvas, or as the
  // screen changes: asleep until then, as for the side columns.
  engine::SleepUntilMoved(*this, *_topBar, Calls::LateUpdate);
  // The side columns reach as far in as the one of them that stands farthest from the screen's right side.
  float side = 0;
  for (const auto& column : _sideColumns) {
    if (!column || !column->IsRect() || screenWidth <= 0) continue;
    engine::SleepUntilMoved(*this, *column, Calls::LateUpdate);
    if (column->ActiveInHierarchy())
      side = std::max(side, screenWidth - column->Transform().WorldRect().x * pixelsPerUnit);
  }
  const bool barMoved = std::abs(pixels - _barPixels) >= 0.5f, sideMoved = std::abs(side - _sidePixels) >= 0.5f;
  if (!barMoved && !sideMoved) return;
  _barPixels = pixels;
  _sidePixels = side;
  for (const auto& container : Stage().FindObjectsOfType<PCCanvasContainer>(engine::Inactive::Include)) {
    if (!container->_isWindowContainer) continue;
    container->SetTopBar(pixels);
    container->SetSideColumns(side);
  }
}

void HudPC::Init() { MakeBindReadyAndRebindAll(); }

void HudPC::SwitchState(GameState) { RebindAll(); }

}  // namespace orbisk

ORBISK_REGISTER_COMPONENT(orbisk::HudBase)
ORBISK_REGISTER_COMPONENT(orbisk::HudMobile)
ORBISK_REGISTER_COMPONENT(orbisk::HudPC)
