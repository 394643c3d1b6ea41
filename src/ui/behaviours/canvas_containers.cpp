#include "ui/behaviours/canvas_containers.h"

#include <algorithm>

#include "engine/scene/move_watch.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/stage.h"
#include "engine/system/device_info.h"
#include "engine/templates/component_members.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_context.h"
#include "game/game.h"
#include "ui/frames/ui_root.h"
#include "ui/generic_window.h"
#include "ui/tab.h"
#include "ui/ui_manager.h"

namespace orbisk {

namespace {

Lifetime GameLifetimeOr(const Lifetime& fallback) {
  try {
    return Game::Lifetime();
  } catch (const UnfilledSlotError&) {
    return fallback;
  }
}

// Offsets of a rectangle's corners from its anchors' corners, as the lower left and the upper right.
void SetOffsets(engine::Transform& rect, Vector2 min, Vector2 max) {
  const Vector2 size{max.x - min.x, max.y - min.y};
  const Vector2 pivot = rect.Pivot();
  rect.SetSizeDelta(size);
  rect.SetAnchoredPosition({min.x + size.x * pivot.x, min.y + size.y * pivot.y});
}

}  // namespace

void PCCanvasContainer::Describe(engine::Members<PCCanvasContainer>& members) {
  members.Property("width", &PCCanvasContainer::width)
      .Property("_isWindowContainer", &PCCanvasContainer::_isWindowContainer)
      .Property("widensCanvas", &PCCanvasContainer::widensCanvas)
      .Field("_fadeSprite", &PCCanvasContainer::_fadeSprite);
}

float PCCanvasContainer::Margin(float canvas, float column) { return std::max((canvas - column) / 2, 0.0f); }

bool PCCanvasContainer::PcOrBrowser() const {
  return Game::IsPCVersion() || Stage().Device().platform == engine::Platform::Web;
}

void PCCanvasContainer::OnCreated() {
  _activeWidth = width;
  _lifetime.emplace(Lifetimes::Define(
      Lifetimes::CreateIntersection({GameLifetimeOr(Existence()), Existence()}).Lifetime(), "PCCanvasContainer"));
  FollowWindows();
}

void PCCanvasContainer::OnDestroyed() {
  if (_lifetime) _lifetime->Terminate();
}

void PCCanvasContainer::FollowWindows() {
  if (!_isWindowContainer || _followsWindows || !_lifetime) return;
  auto manager = GetComponentInParent<UIManager>(engine::Inactive::Include);
  if (!manager) return;
  _followsWindows = true;
  auto self = engine::HandleOf(*this);
  const Lifetime& lifetime = _lifetime->Lifetime();
  manager->OnWillOpen().Subscribe(lifetime, [self](const engine::Handle<GenericWindow>& window) {
    if (self) self->WindowWillOpen(window);
  });
  manager->OnUIAction().Subscribe(lifetime,
                                  [self](const UIActionKind& kind, const engine::Handle<engine::Component>& source) {
                                    if (!self) return;
                                    if (kind == UIActionKind::TabOpened) {
                                      auto tab = engine::HandleAs<Tab>(source);
                                      if (GenericWindow* window = tab ? tab->ParentWindow() : nullptr)
                                        self->_activeWidth = self->WidthFor(*window);
                                    } else if (kind == UIActionKind::UIClosed) {
                                      self->_activeWidth = self->width;
                                    }
                                    self->SetSize();
                                  });
}

float PCCanvasContainer::WidthFor(const GenericWindow& window) const { return window.IsWide() ? 2 * width : width; }

void PCCanvasContainer::WindowWillOpen(const engine::Handle<GenericWindow>& window) {
  if (window) _activeWidth = WidthFor(*window);
  SetSize();
}

void PCCanvasContainer::OnEnabled() {
  if (!PcOrBrowser()) {
    SetEnabled(false);
    return;
  }
  FollowWindows();
  SetSize();
  WakeCalls();
}

// Once it follows the windows and has its canvas, the column sleeps until the canvas it is measured against may have
// another width (SleepUntilMeasured).
void PCCanvasContainer::OnUpdate() {
  FollowWindows();
  const float canvas = CanvasWidth();
  if (canvas != _lastWidth) {
    _lastWidth = canvas;
    SetSize();
  }
  if (canvas >= 0 && (!_isWindowContainer || _followsWindows)) SleepUntilMeasured();
}

// The canvas above changes its width only with its size, which resizes the column anchored to all of what lies
// between, and the resize wakes it.
void PCCanvasContainer::SleepUntilMeasured() { SleepCalls(Calls::Update); }

void PCCanvasContainer::OnResized() { WakeCalls(); }

engine::Handle<engine::ui::Canvas> PCCanvasContainer::MeasuredCanvas() {
  if (!_parentCanvas) {
    if (auto parent = Object().Parent()) _parentCanvas = parent->GetComponentInParent<engine::ui::Canvas>();
  }
  return _parentCanvas;
}

float PCCanvasContainer::CanvasWidth() {
  auto canvas = MeasuredCanvas();
  return canvas ? canvas->Transform().LocalRect().width : -1;
}

float PCCanvasContainer::MarginUnits(const engine::ui::Canvas& canvas) {
  return Margin(canvas.Transform().LocalRect().width, _activeWidth);
}

void PCCanvasContainer::SetSize() {
  if (!PcOrBrowser() || !Object().IsRect()) return;
  auto canvas = MeasuredCanvas();
  if (!canvas) return;
  if (widensCanvas) {
    // The canvas widens (everything on it drawing smaller) only where a usual window's column does not fit. A wide
    // window's doubled column in a screen too narrow for it takes the screen's width instead: widening for it drew
    // every text below the look's small size (at 4 : 3, the small texts at 27.7 of the 1,800 units a screen's
    // height holds).
    if (auto root = canvas->RootCanvas(); root && root->scaleMode == engine::ui::CanvasScaleMode::FixedHeight) {
      if (root->minimumOtherUnits != width) {
        root->minimumOtherUnits = width;
        root->ApplyScreen();
      }
    }
  }
  // The bar's own 208 units keep the windows' usual room below them; what a stacked bar adds comes on top of it, in
  // the units the canvas has now.
  constexpr float kBar = 208;
  const auto own = GetComponentInParent<engine::ui::Canvas>(engine::Inactive::Include);
  const float scale = own ? own->Scale().pixelsPerUnit : 0;
  _top = _topBarPixels > 0 && scale > 0 ? std::max(kTop, _topBarPixels / scale + kTop - kBar) : kTop;
  float margin = MarginUnits(*canvas);
  if (_sidePixels > 0 && scale > 0 && margin < _sidePixels / scale) margin = 0;
  Transform().SetAnchors({0, 0}, {1, 1});
  SetOffsets(Transform(), {margin, kBottom}, {-margin, -_top});
  if (_fadeSprite) _fadeSprite->SetActive(true);
}

void PCCanvasContainer::SetTopBar(float pixels) {
  if (pixels == _topBarPixels) return;
  _topBarPixels = pixels;
  SetSize();
}

void PCCanvasContainer::SetSideColumns(float pixels) {
  if (pixels == _sidePixels) return;
  _sidePixels = pixels;
  SetSize();
}

engine::Handle<engine::ui::Canvas> WebGLNotificationCanvasContainer::MeasuredCanvas() {
  if (_root && _rootCanvas) return _parentCanvas;
  _root = Stage().FindObjectOfType<UIRoot>(engine::Inactive::Include);
  _rootCanvas = {};
  if (_root) _rootCanvas = _root->GetComponentInParent<engine::ui::Canvas>(engine::Inactive::Include);
  if (_rootCanvas) _parentCanvas = _rootCanvas;
  return _parentCanvas;
}

// The interface's canvas lies elsewhere: its width changes with its placement, and the margin's pixels with the
// screen, each of which wakes the column, as the interface's root going does.
void WebGLNotificationCanvasContainer::SleepUntilMeasured() {
  if (!_root || !_rootCanvas) return;
  engine::SleepUntilMoved(*this, _rootCanvas->Object(), Calls::Update);
  engine::SleepUntilMoved(*this, _root->Object(), Calls::Update);
}

// The margin in screen pixels, then in the units of the canvas this container lies in.
float WebGLNotificationCanvasContainer::MarginUnits(const engine::ui::Canvas& canvas) {
  const float canvasWidth = canvas.Transform().LocalRect().width;
  if (canvasWidth <= 0) return 0;
  float screen = static_cast<float>(Stage().Device().screenWidth);
  if (screen <= 0) screen = engine::ui::UiContext::Of(Stage()).Viewport().x;
  const float pixels = screen / canvasWidth * Margin(canvasWidth, _activeWidth);
  auto own = GetComponentInParent<engine::ui::Canvas>(engine::Inactive::Include);
  const float pixelsPerUnit = own ? own->Scale().pixelsPerUnit : 1;
  return pixelsPerUnit > 0 ? pixels / pixelsPerUnit : pixels;
}

}  // namespace orbisk

ORBISK_REGISTER_COMPONENT(orbisk::PCCanvasContainer)
ORBISK_REGISTER_COMPONENT(orbisk::WebGLNotificationCanvasContainer)
