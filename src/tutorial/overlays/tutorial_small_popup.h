// TutorialSmallPopup: the tutorial's short message on a panel that slides in from above (to Upper) or from below (to
// Midle or Bottom) and out the same way. The panel grows with its text, keeping its lower edge at Bottom and its
// upper edge elsewhere; on the PC it stays between the HUD's top and bottom bars, and an upper one stands beside an
// open window; on a phone it stays below the HUD's top bar, an upper one beside the side buttons under it. A tap on it
// slides it out.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/rect.h"
#include "core/vectors.h"
#include "engine/members/members.h"
#include "engine/ui/text.h"
#include "tutorial/overlays/tutorial_overlay.h"
#include "tutorial/overlays/tutorial_overlay_kinds.h"

namespace orbisk {

namespace engine::ui {
class Canvas;
}

class TutorialSmallPopup : public TutorialOverlay<TutorialSmallPopup> {
 public:
  static constexpr const char* kTemplate = "TutorialSmallPopup";
  static constexpr float kSlideSeconds = 0.5f;
  // The label height the panel's base size holds.
  static constexpr float kBaseLabelHeight = 165;
  static void Describe(engine::Members<TutorialSmallPopup>& members);

  engine::Handle<engine::SceneObject> tutorialObject;
  engine::Handle<engine::ui::Text> text;
  // The place EditorSetPosition moves to.
  PopupPosition targetPosition = PopupPosition::Midle;
  engine::Handle<engine::ui::Canvas> canvas;
  float offsetTargetHeightPos = 0;
  Vector2 baseSizeWindow{0, 0};

  // Visible unless at HideUpper or HideBottom.
  bool IsVisible() const noexcept { return IsShownAt(_popupPosition); }
  static bool IsShownAt(PopupPosition position) noexcept {
    return position != PopupPosition::HideUpper && position != PopupPosition::HideBottom;
  }
  PopupPosition popupPosition() const noexcept { return _popupPosition; }
  // Slides to a different position.
  void SetPopupPositionProperty(PopupPosition value);
  void Show(const std::string& message, PopupPosition newPosition);
  // Slides out upward from Upper, downward from elsewhere.
  void Hide(std::function<void()> onHide);
  void SetPopupPosition(PopupPosition newPosition, bool force, std::function<void()> onFinishAction);
  void HideWithPosition(PopupPosition newPosition, bool force) { SetPopupPosition(newPosition, force, {}); }
  // A tap on the panel.
  void OnPopupClick() { Hide({}); }
  void EditorSetPosition() { SetPopupPosition(targetPosition, false, {}); }
  // The panel's vertical place for a position: Midle at the offset alone, each step 0.38 of the height.
  static float PositionY(PopupPosition position, float height, float offset);
  // On the PC the shown panel keeps clear of the HUD's top bar (its player strip and resources) and of its bottom
  // bar with the hint row above it, in canvas units from the screen's edges.
  static constexpr float kPcTopBar = 224;
  static constexpr float kPcBottomBar = 300;
  // Where the panel, `panelHeight` high and centred on `y`, stands clear of both bars on a screen `height` high; as
  // it was where the screen is too low for that.
  static float ClearOfPcBars(float y, float panelHeight, float height);
  // On a phone the shown panel stands below the HUD's top bar (the player's strip and the resources) while the HUD
  // shows one, a small gap beneath it: `barBottom` is the bar's lower edge, in canvas units from the screen's foot.
  static constexpr float kTopBarGap = 16;
  static float BelowTopBar(float y, float panelHeight, float height, float barBottom);
  // Over the map a phone's lower panel stands above the chat's preview over the bottom bar, the same gap above it:
  // `chatTop` is the preview's upper edge, in canvas units from the screen's foot.
  static float AboveChatPreview(float y, float panelHeight, float height, float chatTop);
  // On the PC an upper message stands beside an open window, in the room at its left (between the screen's edge and
  // the window, less a margin at each side), so that it hides nothing of the window it speaks of; it narrows to that
  // room down to kPcBesideLeast, and stands over the window as before where the room is narrower still.
  static constexpr float kPcBesideMargin = 24;
  static constexpr float kPcBesideLeast = 600;
  struct Beside {
    float centreX = 0;  // from the screen's middle, in canvas units
    float width = 0;
  };
  // The place beside a window whose left edge is `windowLeft` units from the left of a screen `screenWidth` wide,
  // for a panel at most `panelWidth` wide; none without the room.
  static std::optional<Beside> BesideWindow(float windowLeft, float screenWidth, float panelWidth);
  // Over a window the shown panel keeps clear of the arrow, of what it points at, of the window's title bar and
  // tabs, and of these objects until the next Show (the list the player reads, the parts of the page it speaks of).
  void KeepClearOf(std::vector<engine::Handle<engine::SceneObject>> objects);
  // The gap the panel keeps from what it keeps clear of.
  static constexpr float kClearGap = 16;
  // Where a panel of `panelSize`, wanted with its centre at `wanted`, stands clear of `kept` (all in units from the
  // screen's left and foot): at `wanted` when the panel there lies over none of them, otherwise at the nearest place
  // beside, above or below them, or at an edge of `centres`, that lies over none, its centre within `centres`. Where
  // none is clear, at the one that lies over the least of them but over none of the first `firm` (the arrow, what it
  // points at, the title); at `wanted` where each lies over one of those.
  static Vector2 ClearOf(Vector2 wanted, Vector2 panelSize, const std::vector<Rect>& kept, const Rect& centres,
                         std::size_t firm = SIZE_MAX);
  // Called once, by GetInstance: over the UI manager's content, out of sight above.
  void Place();

 protected:
  // The shown panel keeps below the HUD's panels above it as they grow (a march's badge appears on the map under the
  // panel of where the camera looks, a timer joins the PC's list).
  void OnUpdate() override;

 private:
  // Where the panel stands at a position, kept clear of the HUD's bars.
  float TargetY(PopupPosition position) const;
  // BesideWindow for the window shown now, if any.
  std::optional<Beside> BesideShownWindow(float panelWidth) const;
  // On a phone, BesideWindow for the HUD's side column of buttons (the chest, the survey, the offer) at the right
  // under the top bar, while it shows, and over the map for the navigation's column of buttons.
  std::optional<Beside> BesideSideButtons(float panelWidth) const;
  // The lower edge of the HUD's top bar shown now, and over the map of the navigation's panels below it at the left
  // (where the camera looks, the marches), in this canvas's units from the screen's foot; none while no HUD shows a
  // bar (a window over the city).
  std::optional<float> ShownTopBarBottom() const;
  // Over the map, the upper edge of the phone's chat preview above the bottom bar, in this canvas's units from the
  // screen's foot; none elsewhere or while it does not show.
  std::optional<float> MapChatPreviewTop() const;
  // On the PC, the lowest edge of the HUD's panels under its top bar that the panel, `panelWidth` wide and centred
  // `centreX` from the screen's middle, would stand over: the list of running timers at the left where it lists any,
  // and over the map the navigation's panels (where the camera looks, the marches); in this canvas's units from the
  // screen's foot.
  std::optional<float> HudPanelsBottomUnder(float centreX, float panelWidth) const;

  // While a window shows: what the panel keeps clear of, in the root canvas's units from the screen's foot, the
  // window's title and tabs, the arrow and what it points at first (`firm` of them), and the window's rectangle (none
  // without one).
  std::vector<Rect> KeptClear(std::optional<Rect>& window, std::size_t& firm) const;
  // The panel's place at a shown position, at `y` and the x of its showing, moved clear of what it keeps clear of
  // while a window shows; relative to the screen's middle.
  Vector2 ClearOfKept(float y) const;
  // Where the panel stands at a position: TargetY, and ClearOfKept for a shown one.
  Vector2 TargetPlace(PopupPosition position) const;

  PopupPosition _popupPosition = PopupPosition::HideUpper;
  bool _sliding = false;
  std::vector<engine::Handle<engine::SceneObject>> _keepClear;
  // The x its showing gave the panel, from the screen's middle.
  float _shownX = 0;
};

}  // namespace orbisk
