// TutorialArrow: the arrow that points a new player at what to tap. It follows its target every frame: a control of
// the interface (kept within a container's height when one is given, such as a list's scroll view; not drawn while
// the control is hidden) or a place of the scene, seen through the city's camera in the city and the map's camera
// elsewhere. With auto-rotation it points down from above the middle of the screen and up from below it; from the
// side it points at the middle of the control's edge. A control at an edge of the screen is pointed at from the
// other side. Where another button of the control's window lies within its length (the button of the card above in a
// column of cards), it is drawn shorter, down to half its length, to end short of that button. It draws above the
// windows for a control and below them for a place of the scene.
#pragma once

#include <optional>
#include <utility>
#include <vector>

#include "core/rect.h"
#include "engine/members/members.h"
#include "engine/scene/handle.h"
#include "engine/ui/image.h"
#include "tutorial/overlays/tutorial_overlay.h"
#include "tutorial/overlays/tutorial_overlay_kinds.h"

namespace orbisk {

class TutorialArrow : public TutorialOverlay<TutorialArrow> {
 public:
  static constexpr const char* kTemplate = "CampaignTutorialArrow";
  // Units between the tip and the target's edge.
  static constexpr float kTipGap = 8;
  static constexpr float kShowSeconds = 0.5f, kHideSeconds = 0.2f, kTurnSeconds = 0.3f;
  // The shortest it is drawn, of its length, where another button lies close beyond the control.
  static constexpr float kShortest = 0.5f;
  // The drawing order above the windows (a control) and beneath them (a place of the scene).
  static constexpr int kControlOrder = 4, kSceneOrder = -1;
  static void Describe(engine::Members<TutorialArrow>& members);

  engine::Handle<engine::SceneObject> _arrowObject;
  engine::Handle<engine::ui::Image> _image;

  bool IsVisible() const noexcept { return _isVisible; }
  ArrowDirection Direction() const noexcept { return _arrowDirection; }
  const engine::Handle<engine::SceneObject>& Target() const noexcept { return _target; }
  // Without a target: Hide(true).
  void Show(const engine::Handle<engine::SceneObject>& target,
            const engine::Handle<engine::SceneObject>& targetContainer, ArrowDirection arrowDirection, bool autorotate);
  void Hide(bool force);
  // Until the next Show: the tip stays at the target's edge but across from the middle of `part` (a part of the
  // target, such as its picture) rather than the target's own, so that the arrow leaves the target's other parts,
  // and what lies beyond that edge, readable.
  void AimAcross(const engine::Handle<engine::SceneObject>& part) { _across = part; }
  // Called once, by GetInstance: under the UI manager's content, hidden.
  void Place();

 protected:
  void OnUpdate() override;

 private:
  void SetArrowDirection(ArrowDirection direction, bool force);
  void SetPosition();
  void FollowTargetShown();
  void CheckDirection();
  void KeepOnScreen();
  void ConfigureCanvas();
  // Shortens the picture to end short of what the player reads around the target (the other buttons, texts, bars
  // and icons of its window), when its tip or heading moved; where even the shortest would lie over one of them, it
  // points from another side of the target instead, if one is clear.
  void FitTheRoom();
  // The screen rectangles of what the player reads around the target, the target and its own parts left out.
  std::vector<Rect> ReadableAround() const;
  // The share of its length the picture keeps to end short of `readable` (no less than kShortest), and whether one
  // of them lies under even the shortest.
  std::pair<float, bool> ShareClearOf(const std::vector<Rect>& readable) const;
  bool PictureOnScreen() const;
  // Fades the picture to `alpha`, at once for no time.
  void FadeImage(float alpha, float seconds);

  bool _isVisible = false;
  ArrowDirection _arrowDirection = ArrowDirection::ToDown;
  engine::Handle<engine::SceneObject> _target, _targetContainer, _across;
  bool _autorotate = false;
  // Turned once because the given direction put the picture off the screen (a control at the screen's edge).
  bool _turnedOntoScreen = false;
  // Turned once to point from beside the target, the given direction lying over what the player reads.
  bool _turnedBeside = false;
  // The control pointed at is hidden, and the picture with it.
  bool _targetHidden = false;
  // The direction a running turn heads for.
  ArrowDirection _turningTo = ArrowDirection::ToDown;
  bool _turning = false;
  // Where the tip stood, and which way the arrow pointed, when the room was last measured; none until then.
  std::optional<Vector3> _fittedTip;
  ArrowDirection _fittedHeading = ArrowDirection::ToDown;
};

}  // namespace orbisk
