#include "engine/ui/canvas.h"

#include <cstdint>
#include <unordered_map>

#include "engine/scene/stage.h"
#include "engine/templates/component_members.h"
#include "engine/ui/canvas_raycaster.h"
#include "engine/ui/ui_context.h"

namespace orbisk::engine::ui {

namespace {

// Which live canvases lie under no other canvas, as found while the same components are live in the same order: a
// live canvas's objects above it are all active, so only a change to what is live (a canvas enabled or disabled,
// added or gone, an object moved) can make one a root or not.
struct RootsFound {
  std::uint64_t liveVersion = 0;
  bool known = false;
  std::unordered_map<const Canvas*, bool> roots;
};

}  // namespace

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

bool Canvas::IsRoot() const {
  auto parent = Object().Parent();
  return !parent || !parent->GetComponentInParent<Canvas>(Inactive::Include);
}

Handle<Canvas> Canvas::RootCanvas() const {
  Handle<Canvas> root = HandleOf(const_cast<Canvas&>(*this));
  for (auto parent = Object().Parent(); parent; parent = parent->Parent())
    if (auto canvas = parent->GetComponent<Canvas>()) root = canvas;
  return root;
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
  ApplyScreen();
}

void Canvas::OnLateUpdate() {
  // The viewport first: a root canvas laid out for it has nothing to look up.
  if (UiContext::Of(Stage()).Viewport() == _appliedViewport) return;
  auto& found = Stage().Local<RootsFound>();
  if (const std::uint64_t live = Stage().LiveVersion(); !found.known || found.liveVersion != live) {
    found.roots.clear();
    found.liveVersion = live;
    found.known = true;
  }
  auto [entry, added] = found.roots.try_emplace(this, false);
  if (added) entry->second = IsRoot();
  if (entry->second) ApplyScreen();
}

}  // namespace orbisk::engine::ui

ORBISK_REGISTER_COMPONENT(orbisk::engine::ui::Canvas)
