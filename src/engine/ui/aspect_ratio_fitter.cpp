/*
 * Sizes a rectangle to a ratio. The setters, enabling and resizing only mark the object for a
 * layout rebuild; Apply sets the size, each mode acting on one axis alone.
 */
#include "engine/ui/aspect_ratio_fitter.h"

#include <cmath>

#include "engine/templates/component_members.h"
#include "engine/ui/layout_rebuilder.h"

namespace orbisk::engine::ui {

void AspectRatioFitter::Describe(Members<AspectRatioFitter>& members) {
  members.Property("aspectMode", &AspectRatioFitter::Mode, &AspectRatioFitter::SetMode)
      .Property("aspectRatio", &AspectRatioFitter::AspectRatio, &AspectRatioFitter::SetAspectRatio);
}

void AspectRatioFitter::SetMode(AspectMode mode) {
  if (_mode == mode) return;
  _mode = mode;
  SetDirty();
}

void AspectRatioFitter::SetAspectRatio(float ratio) {
  // A ratio of zero or less, or not a number, would make sizes infinite: keep the smallest usable one.
  float usable = std::isfinite(ratio) && ratio > 0.001f ? ratio : 0.001f;
  // Compares the clamped value, so setting 0 twice marks the layout once.
  if (_ratio == usable) return;
  _ratio = usable;
  SetDirty();
}

void AspectRatioFitter::SetDirty() {
  if (Object().IsRect()) LayoutRebuilder::MarkDirty(Object());
}

void AspectRatioFitter::Apply(int axis) {
  if (!Object().IsRect()) return;
  auto& rect = Transform();
  Vector2 size = rect.Size();
  switch (_mode) {
    case AspectMode::None: return;
    case AspectMode::WidthControlsHeight:
      if (axis == 1) rect.SetSize({size.x, size.x / _ratio});
      return;
    case AspectMode::HeightControlsWidth:
      if (axis == 0) rect.SetSize({size.y * _ratio, size.y});
      return;
    case AspectMode::FitInParent:
    case AspectMode::EnvelopeParent: {
      if (axis != 0) return;
      auto parent = Object().Parent();
      Vector2 room = parent && parent->IsRect() ? parent->Transform().Size() : size;
      bool wider = room.y > 0 && room.x / room.y > _ratio;
      // Fitting takes the parent's full height when the parent is wider than the ratio, enveloping
      // when it is not: at ratio 2 in 300 by 100, fitting gives 200 by 100, enveloping 300 by 150.
      bool byHeight = (_mode == AspectMode::FitInParent) == wider;
      Vector2 target = byHeight ? Vector2{room.y * _ratio, room.y} : Vector2{room.x, room.x / _ratio};
      rect.SetAnchors({0, 0}, {1, 1});
      rect.SetAnchoredPosition({0, 0});
      // Between stretched anchors the size is the parent's plus this delta: 200 by 100 in 300 by
      // 100 needs -100 by 0.
      rect.SetSizeDelta(target - room);
      return;
    }
  }
}

}  // namespace orbisk::engine::ui

ORBISK_REGISTER_COMPONENT(orbisk::engine::ui::AspectRatioFitter)
