// PCCanvasContainer: on the PC and browser builds, keeps its rectangle a column of `width` canvas units centred in
// its parent (anchored to all of it), 20 units above the bottom and below the PC HUD's top bar (208 units high, kTop;
// more while a narrow window stacks the bar, SetTopBar);
// phones disable it. The windows'
// container follows the window being shown: a wide window (or a tab of one) doubles the column until the interface
// closes or a narrow window opens. The column is laid out again whenever the canvas's width changes. A canvas narrower
// than the column gets the column across its whole width. A container that `widensCanvas` keeps its root canvas at
// least as wide as a usual window's column (`width`): the room beside a column gives way first, then a wide window's
// own width, so that only a screen narrower than a usual window's column makes everything on that canvas smaller.
//
// WebGLNotificationCanvasContainer: the same column, measured against the UI root's canvas (looked up at each
// layout) and placed in screen pixels, for the notifications of the browser build; its own canvas's scale turns
// those pixels back into its units.
#pragma once

#include <optional>

#include "core/lifetime.h"
#include "engine/members/members.h"
#include "engine/scene/component.h"
#include "engine/scene/handle.h"

namespace orbisk {

namespace engine {
class SceneObject;
namespace ui {
class Canvas;
}
}  // namespace engine
class UIManager;
class UIRoot;

class PCCanvasContainer : public engine::Component {
 public:
  static void Describe(engine::Members<PCCanvasContainer>& members);

  static constexpr float kBottom = 20;
  // The windows keep clear of the HUD's top bar (its round buttons, 176 units, with the bar's padding) and its
  // resources, which stay in sight under a window.
  static constexpr float kTop = 224;

  // The column's width unless a template sets another.
  static constexpr float kWidth = 1300;
  float width = kWidth;
  bool _isWindowContainer = false;
  // Whether the root canvas is kept at least as wide as `width` (otherwise its least width is left as it is).
  bool widensCanvas = false;
  // A backdrop switched on whenever the column is laid out.
  engine::Handle<engine::SceneObject> _fadeSprite;

  float ActiveWidth() const noexcept { return _activeWidth; }
  // The room kept free above the column, in this container's units: kTop unless the HUD's top bar asks for more, as
  // a narrow window stacks it.
  float Top() const noexcept { return _top; }
  // The HUD's top bar reaches `pixels` down from the screen's top. The room above the column follows it in pixels,
  // also while a wide window makes the canvas draw smaller; a change lays the column out again.
  void SetTopBar(float pixels);
  // The HUD's side columns reach `pixels` in from the screen's sides. A column that leaves less room than that beside
  // it takes the canvas's whole width, so that a window stands over the side columns whole rather than over a part of
  // their labels; a change lays the column out again.
  void SetSideColumns(float pixels);
  // The space left on each side of a column `column` wide in a canvas `canvas` wide; none when it does not fit.
  static float Margin(float canvas, float column);
  // Lays the column out now; nothing off the PC and browser builds or before a canvas is known.
  void SetSize();

 protected:
  void OnCreated() override;
  void OnEnabled() override;
  void OnUpdate() override;
  void OnResized() override;
  void OnDestroyed() override;

  // The canvas the column is measured against.
  virtual engine::Handle<engine::ui::Canvas> MeasuredCanvas();
  // The margin in this container's units for that canvas.
  virtual float MarginUnits(const engine::ui::Canvas& canvas);
  // Puts the column's update to sleep until what it is measured against may have changed.
  virtual void SleepUntilMeasured();

  float _activeWidth = kWidth;
  float _top = kTop;
  float _topBarPixels = 0;
  float _sidePixels = 0;
  engine::Handle<engine::ui::Canvas> _parentCanvas;

 private:
  bool PcOrBrowser() const;
  // Windows follow the UI manager's showings once there is one (the UI root adds its manager after its layers).
  void FollowWindows();
  void WindowWillOpen(const engine::Handle<class GenericWindow>& window);
  float WidthFor(const GenericWindow& window) const;
  float CanvasWidth();

  bool _followsWindows = false;
  float _lastWidth = -1;
  std::optional<LifetimeDefinition> _lifetime;
};

class WebGLNotificationCanvasContainer : public PCCanvasContainer {
 public:
  static void Describe(engine::Members<WebGLNotificationCanvasContainer>& members) {
    members.Base<PCCanvasContainer>();
  }

 protected:
  engine::Handle<engine::ui::Canvas> MeasuredCanvas() override;
  float MarginUnits(const engine::ui::Canvas& canvas) override;
  void SleepUntilMeasured() override;

 private:
  // The interface's root and the canvas it lies on, looked for again only once either is gone.
  engine::Handle<UIRoot> _root;
  engine::Handle<engine::ui::Canvas> _rootCanvas;
};

}  // namespace orbisk
