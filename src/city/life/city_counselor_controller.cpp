/*
 * Shows or hides the counselor and his bubble as the counselor state changes, and keeps the bubble
 * placed and sized over him. OnStart subscribes, reads the bubble's unscaled measures and applies
 * the current state. Each update then reads the state again, moves the bubble and resizes it when
 * the zoom has changed its scale.
 */
#include "city/life/city_counselor_controller.h"

#include "city/scene/city_collider.h"
#include "city/scene/city_viewport.h"
#include "city/scene/i_city_host.h"
#include "core/log.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/world/world_sprite.h"
#include "game/game.h"
#include "state/player_state.h"
#include "ui/navigation/navigator.h"

namespace orbisk {

// A camera size of 22 gives 22 / 10 / 1.1 = 2, a bubble twice its own size.
float CityCounselorController::BubbleScale(float cameraSize) {
  return cameraSize <= 10 ? 1.0f : cameraSize / 10 / 1.1f;
}

// The `state` callback wins over the player state. With neither there, the answer is Disables, so
// both objects stay hidden.
CounselorState CityCounselorController::Current() const {
  if (state) return state();
  return Game::HasState() ? Game::State().CounselorManager().CurrentState() : CounselorState::Disables;
}

void CityCounselorController::OnStart() {
  // The handler keeps a handle instead of `this` and tests it, so a change reported once the
  // component is gone does nothing.
  auto handler = [self = engine::HandleAs<CityCounselorController>(engine::Handle<engine::Component>(*this))](
                     const CounselorState& value) {
    if (self) self->Show(value);
  };
  // The city and its counselor go with the signed-in period whose manager they listen to.
  if (listen) {
    listen(Existence(), handler);
  } else if (Game::HasState()) {
    Game::State().CounselorManager().ListernOnCounselorStateChanged(Existence(), handler);
  }
  if (_buttonObject) {
    // Read before any scaling: ScaleBubble multiplies these first measures, so successive zooms do
    // not compound.
    if (const auto picture = _buttonObject->GetComponent<engine::WorldSprite>()) _bubbleSize = picture->Size();
    if (const auto collider = _buttonObject->GetComponent<CityCollider>()) _bubbleArea = collider->Area();
  }
  Show(Current());
}

void CityCounselorController::Show(CounselorState value) {
  const bool on = value == CounselorState::Enabled;
  if (_counselorObject) _counselorObject->SetActive(on);
  if (_buttonObject) _buttonObject->SetActive(on);
}

void CityCounselorController::OnUpdate() {
  if (Current() == CounselorState::Disables || !_counselorObject || !_buttonObject) return;
  const Vector3 at = _counselorObject->Transform().WorldPosition();
  _buttonObject->Transform().SetWorldPosition(
      {at.x + _deltaPosition.x, at.y + _deltaPosition.y, at.z + _deltaPosition.z});
  const float scale = BubbleScale(viewport ? viewport->Size() : 10);
  _buttonObject->Transform().SetLocalScale({scale, scale, scale});
  // `_bubbleScale` starts at 1, so picture and tap area keep their first measures until the scale
  // leaves 1.
  if (scale != _bubbleScale) ScaleBubble(scale);
}

void CityCounselorController::ScaleBubble(float scale) {
  _bubbleScale = scale;
  if (const auto picture = _buttonObject->GetComponent<engine::WorldSprite>(); picture && _bubbleSize)
    picture->SetSize({_bubbleSize->x * scale, _bubbleSize->y * scale});
  if (const auto collider = _buttonObject->GetComponent<CityCollider>(); collider && _bubbleArea) {
    const Rect& area = *_bubbleArea;
    // The offset is scaled with the size, which keeps the area centred: x -0.4 and width 0.8
    // become -0.8 and 1.6 at scale 2.
    collider->SetArea({area.x * scale, area.y * scale, area.width * scale, area.height * scale});
  }
}

void CounselorBubbleButton::OnPointerClick(engine::PointerEvent&) {
  if (host && host->IsWindowOpen()) return;
  if (open) {
    open();
    return;
  }
  try {
    Navigator::Current().OpenPopup(PopupId::CounselorTasksPopup, {});
  } catch (const InvalidOperationError& error) {
    Log::Warning(std::string("The counselor's tasks cannot open: ") + error.what(), this);
  }
}

}  // namespace orbisk
