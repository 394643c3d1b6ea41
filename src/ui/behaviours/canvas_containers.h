// PCCanvasContainer: on the PC and browser builds, keeps its rectangle a column of `width` canvas units centred in
// its parent (anchored to all of it), 20 units above the bottom and below the PC HUD's top bar (208 units high, kTop);
// phones disable it. The windows'
// container follows the window being shown: a wide window (or a tab of one) doubles the column until the interface
// closes or a narrow window opens. The column is laid out again whenever the canvas's width changes. A canvas narrower
// than the column gets the column across its whole width.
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

class PCCanvasContainer : public engine::Component {
 public:
  static void Describe(engine::Members<PCCanvasContainer>& members);

  static constexpr float kBottom = 20;
  // The windows keep clear of the HUD's top bar (its round buttons, 176 units, with the bar's padding) and its
  // resources, which stay in sight under a window.
  static constexpr float kTop = 224;

  float width = 1300;
  bool _isWindowContainer = false;
  // A backdrop switched on whenever the column is laid out.
  engine::Handle<engine::SceneObject> _fadeSprite;

  float ActiveWidth() const noexcept { return _activeWidth; }
  // The space left on each side of a column `column` wide in a canvas `canvas` wide; none when it does not fit.
  static float Margin(float canvas, float column);
  // Lays the column out now; nothing off the PC and browser builds or before a canvas is known.
  void SetSize();

 protected:
  void OnCreated() override;
  void OnEnabled() override;
  void OnUpdate() override;
  void OnDestroyed() override;

  // The canvas the column is measured against.
  virtual engine::Handle<engine::ui::Canvas> MeasuredCanvas();
  // The margin in this container's units for that canvas.
  virtual float MarginUnits(const engine::ui::Canvas& canvas);

  float _activeWidth = 1300;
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
};

}  // namespace orbisk
