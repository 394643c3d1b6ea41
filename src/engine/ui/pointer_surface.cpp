#include "engine/ui/pointer_surface.h"

namespace orbisk::engine::ui {

void PointerSurface::OnPointerDown(PointerEvent& event) {
  auto* sink = Sink();
  if (!sink) return;
  _down.insert(event.pointerId);
  _last[event.pointerId] = event.position;
  sink->PointerDown(event.pointerId, event.position);
}

void PointerSurface::OnDrag(PointerEvent& event) {
  if (!_down.contains(event.pointerId)) return;
  _last[event.pointerId] = event.position;
  if (auto* sink = Sink()) sink->PointerMove(event.pointerId, event.position);
}

void PointerSurface::OnPointerUp(PointerEvent& event) {
  if (!_down.erase(event.pointerId)) return;
  _last.erase(event.pointerId);
  if (auto* sink = Sink()) sink->PointerUp(event.pointerId, event.position);
}

void PointerSurface::OnScroll(PointerEvent& event) {
  if (auto* sink = Sink()) sink->Wheel(event.position, event.scrollDelta.y);
}

void PointerSurface::OnDisabled() {
  Graphic::OnDisabled();
  // The sink goes away with it (the world it drives is hidden too) and ends its own gestures; a release here would
  // read as a tap.
  _down.clear();
  _last.clear();
}

}  // namespace orbisk::engine::ui
