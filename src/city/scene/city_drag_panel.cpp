/*
 * Keeps the pressed pointers in the order they came down and turns their drags into moves and
 * zooms of the viewport. The collider under a lone press is remembered as a possible click; a drag
 * or a second finger drops it.
 */
#include "city/scene/city_drag_panel.h"

#include <algorithm>
#include <cmath>

#include "city/scene/city_collider.h"
#include "city/scene/city_viewport.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/stage.h"

namespace orbisk {

void CityDragPanel::ResetInput() { _pointers.clear(); }

float CityDragPanel::FirstTwoDistance() const {
  // Needs two pointers in the list; both callers check the count first.
  Vector2 d = _pointers[1].position - _pointers[0].position;
  return std::sqrt(d.x * d.x + d.y * d.y);
}

void CityDragPanel::OnPointerDown(engine::PointerEvent& event) {
  if (_pointers.empty()) _pointers.reserve(5);
  // A repeated press of one id replaces its old entry, so a missed release cannot make one finger
  // count as two.
  std::erase_if(_pointers, [&](const Pointer& p) { return p.id == event.pointerId; });
  _pointers.push_back({event.pointerId, event.position});
  if (_pointers.size() > 1) {
    _pressObject = {};
    // Each further finger restarts the pinch from the current spacing and size, so the zoom does
    // not jump.
    _initialPointersDistance = FirstTwoDistance();
    _initialViewportSize = _viewport ? _viewport->Size() : 0;
  } else {
    _pressObject = _viewport ? _viewport->Raycast(event.position) : engine::Handle<CityCollider>{};
  }
}

void CityDragPanel::OnDrag(engine::PointerEvent& event) {
  _pressObject = {};
  for (auto& pointer : _pointers) {
    if (pointer.id == event.pointerId) pointer.position = event.position;
  }
  if (!_viewport) return;
  Vector2 delta = event.delta;
  if (_pointers.size() >= 2) {
    float distance = FirstTwoDistance();
    // Fingers on one spot give no ratio; the zoom waits for them to part.
    if (distance > 0 && _initialPointersDistance > 0) {
      // Computed from the values at the pinch's start, so errors do not add up: a size of 10
      // becomes 5 when fingers 100 apart reach 200.
      _viewport->SetSize(_initialViewportSize * _initialPointersDistance / distance);
    }
    // Each finger sends its own drags; halved, two fingers moving 10 pixels together move the town
    // by 10, not 20.
    delta = delta * 0.5f;
  }
  const auto& device = Stage().Device();
  if (device.screenWidth <= 0 || device.screenHeight <= 0) return;
  // Pixels become world units: 100 pixels on a 1000 pixel wide screen, with a view 20 wide, are 2
  // units.
  Vector2 move{delta.x / static_cast<float>(device.screenWidth) * _viewport->Width(),
               delta.y / static_cast<float>(device.screenHeight) * _viewport->Height()};
  Vector3 position = _viewport->Position();
  _viewport->SetPosition({position.x - move.x, position.y - move.y, position.z});
}

void CityDragPanel::OnPointerUp(engine::PointerEvent& event) {
  std::erase_if(_pointers, [&](const Pointer& p) { return p.id == event.pointerId; });
  if (!_pressObject || !_viewport) return;
  auto pressed = _pressObject;
  // Cleared before the handler runs, so the press is spent whatever the click does.
  _pressObject = {};
  auto released = _viewport->Raycast(event.position);
  if (!(released == pressed)) return;
  if (auto handler = pressed->GetComponent<engine::IPointerClickHandler>()) handler->OnPointerClick(event);
}

void CityDragPanel::OnScroll(engine::PointerEvent& event) {
  if (_viewport) _viewport->ChangeSizeWithAnchor(-event.scrollDelta.y, event.position);
}

void CityDragPanel::Draw(const engine::ui::GraphicDrawContext& context) {
  if (!_populateMesh) return;
  context.batcher.DrawRect(DrawRect(), StyleFor(context));
}

}  // namespace orbisk
