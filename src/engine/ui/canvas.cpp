#include "engine/ui/canvas.h"

#include <cstdint>

#include "engine/scene/stage.h"
#include "engine/templates/component_members.h"
#include "engine/ui/canvas_contents.h"
#include "engine/ui/canvas_raycaster.h"
#include "engine/ui/canvas_runs.h"
#include "engine/ui/ui_context.h"

namespace orbisk::engine::ui {

namespace {

Handle<Canvas> CanvasAbove(const SceneObject& object) {
  auto parent = object.Parent();
  return parent ? parent->GetComponentInParent<Canvas>(Inactive::Include) : Handle<Canvas>();
}

Handle<Canvas> TopCanvas(const Canvas& canvas) {
  Handle<Canvas> top = HandleOf(const_cast<Canvas&>(canvas));
  for (auto parent = canvas.Object().Parent(); parent; parent = parent->Parent())
    if (auto above = parent->GetComponent<Canvas>()) top = above;
  return top;
}

}  // namespace

Canvas::Canvas() { JoinRoster(Roster::Canvases); }

Canvas::~Canvas() = default;

CanvasRuns& Canvas::Runs() {
  if (!_runs) _runs = std::make_unique<CanvasRuns>();
  return *_runs;
}

void Canvas::Describe(Members<Canvas>& members) {
  members.Property("scaleMode", &Canvas::scaleMode)
      .Property("referenceUnits", &Canvas::referenceUnits)
      .Property("minimumOtherUnits", &Canvas::minimumOtherUnits)
      .Property("sortingLayer", &Canvas::GetSortingLayer, &Canvas::SetSortingLayer)
      .Property("sortingOrder", &Canvas::SortingOrder, &Canvas::SetSortingOrder)
      .Property("overrideSorting", &Canvas::OverrideSorting, &Canvas::SetOverrideSorting);
}

void Canvas::MarkDrawChanged() noexcept {
  if (IsAttached()) Object().MarkDrawChanged();
}

void Canvas::SetSortingLayer(SortingLayer layer) {
  if (layer == _sortingLayer) return;
  _sortingLayer = layer;
  MarkDrawChanged();
}

void Canvas::SetSortingOrder(int order) {
  if (order == _sortingOrder) return;
  _sortingOrder = order;
  MarkDrawChanged();
}

void Canvas::SetOverrideSorting(bool value) {
  if (value == _overrideSorting) return;
  _overrideSorting = value;
  MarkDrawChanged();
}

// The passes over the canvases ask both for every canvas each frame; only a live canvas's answers are kept.
bool Canvas::IsRoot() const {
  if (!IsActiveAndEnabled()) return !CanvasAbove(Object());
  Found& known = FoundNow();
  if (!known.rootKnown || (!known.root && !known.above)) {
    known.above = CanvasAbove(Object());
    known.root = !known.above;
    known.rootKnown = true;
  }
  return known.root;
}

Canvas::Found& Canvas::FoundNow() const {
  if (const std::uint64_t live = Stage().LiveVersion(); _found.at != live) _found = Found{.at = live};
  return _found;
}

Handle<Canvas> Canvas::RootCanvas() const {
  if (!IsActiveAndEnabled()) return TopCanvas(*this);
  Found& known = FoundNow();
  if (!known.top) known.top = TopCanvas(*this);
  return known.top;
}

SortingLayer Canvas::EffectiveLayer() const {
  if (DrawsSeparately()) return _sortingLayer;
  return Object().Parent()->GetComponentInParent<Canvas>(Inactive::Include)->EffectiveLayer();
}

int Canvas::EffectiveOrder() const {
  if (DrawsSeparately()) return _sortingOrder;
  return Object().Parent()->GetComponentInParent<Canvas>(Inactive::Include)->EffectiveOrder();
}

CanvasScale Canvas::Scale() const {
  auto root = RootCanvas();
  Vector2 viewport = UiContext::Of(Stage()).Viewport();
  if (viewport.x <= 0 || viewport.y <= 0) viewport = {1, 1};
  const bool fixedWidth = root->scaleMode == CanvasScaleMode::FixedWidth;
  CanvasScale scale = fixedWidth ? CanvasScale::FixedWidth(root->referenceUnits, viewport)
                                 : CanvasScale::FixedHeight(root->referenceUnits, viewport);
  const float other = fixedWidth ? scale.size.y : scale.size.x;
  if (root->minimumOtherUnits > 0 && other < root->minimumOtherUnits) {
    scale = fixedWidth ? CanvasScale::FixedHeight(root->minimumOtherUnits, viewport)
                       : CanvasScale::FixedWidth(root->minimumOtherUnits, viewport);
  }
  return scale;
}

Camera Canvas::MakeCamera() const { return Camera::Canvas(Scale().size, UiContext::Of(Stage()).Viewport()); }

Vector2 Canvas::ScreenToCanvas(Vector2 screen) const {
  float ppu = Scale().pixelsPerUnit;
  return {screen.x / ppu, screen.y / ppu};
}

void Canvas::ApplyScreen() {
  if (!IsRoot() || !Object().IsRect()) return;
  Vector2 viewport = UiContext::Of(Stage()).Viewport();
  _appliedViewport = viewport;
  auto& rect = Transform();
  rect.SetAnchors({0, 0}, {0, 0});
  rect.SetPivot({0, 0});
  rect.SetAnchoredPosition({0, 0});
  rect.SetSizeDelta(Scale().size);
}

void Canvas::OnEnabled() {
  CanvasRaycaster::Install(Stage());
  // Enabled elsewhere than it slept, it looks again at what it has become.
  WakeCalls();
  _nestedAt.reset();
  ApplyScreen();
}

// Asleep while laid out for a viewport that was set, which a new one wakes. A canvas under another sleeps too: it
// can become a root only as what is live changes, when it is enabled again, its subtree moves or the canvas above it
// goes, and the stage wakes a canvas at each of those (a new viewport wakes it too, to no purpose while what is live
// stays as it was).
void Canvas::OnLateUpdate() {
  const std::uint64_t live = Stage().LiveVersion();
  if (_nestedAt == live) {
    SleepCalls(Calls::LateUpdate);
    return;
  }
  const UiContext& ui = UiContext::Of(Stage());
  if (ui.Viewport() == _appliedViewport) {
    _nestedAt.reset();
    if (ui.HasViewport()) SleepCalls(Calls::LateUpdate);
    return;
  }
  if (IsRoot()) {
    _nestedAt.reset();
    ApplyScreen();
  } else {
    _nestedAt = live;
    SleepCalls(Calls::LateUpdate);
  }
}

}  // namespace orbisk::engine::ui

ORBISK_REGISTER_COMPONENT(orbisk::engine::ui::Canvas)
