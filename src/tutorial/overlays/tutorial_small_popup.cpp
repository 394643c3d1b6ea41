#include "tutorial/overlays/tutorial_small_popup.h"

#include <algorithm>

#include "engine/motion/tweens.h"
#include "engine/templates/component_members.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/layout_rebuilder.h"
#include "game/game.h"

namespace orbisk {

void TutorialSmallPopup::Describe(engine::Members<TutorialSmallPopup>& members) {
  members.Field("tutorialObject", &TutorialSmallPopup::tutorialObject)
      .Field("text", &TutorialSmallPopup::text)
      .Property("targetPosition", &TutorialSmallPopup::targetPosition)
      .ForCode()
      .Field("canvas", &TutorialSmallPopup::canvas)
      .ForCode()
      .Action("OnPopupClick", &TutorialSmallPopup::OnPopupClick)
      .ForCode()
      .Action("EditorSetPosition", &TutorialSmallPopup::EditorSetPosition)
      .ForCode();
}

void TutorialSmallPopup::Place() {
  canvas =
      TutorialOverlays::PlaceOver(*this, TutorialOverlays::UIContent(), engine::ui::SortingLayer::TutorialPopups, 0);
  SetPopupPosition(PopupPosition::HideUpper, true, {});
  // The panel is one button: a tap anywhere on it slides it out.
  if (tutorialObject) {
    auto button = tutorialObject->GetComponent<engine::ui::Button>();
    if (!button) button = tutorialObject->AddComponent<engine::ui::Button>();
    button->AddClickListener(Existence(), [this] { OnPopupClick(); });
  }
}

void TutorialSmallPopup::SetPopupPositionProperty(PopupPosition value) {
  if (value != _popupPosition) SetPopupPosition(value, false, {});
}

float TutorialSmallPopup::PositionY(PopupPosition position, float height, float offset) {
  return static_cast<float>(static_cast<int>(position) - 2) * (height * -0.5f * 0.76f) + offset;
}

float TutorialSmallPopup::ClearOfPcBars(float y, float panelHeight, float height) {
  const float low = -height / 2 + kPcBottomBar + panelHeight / 2;
  const float high = height / 2 - kPcTopBar - panelHeight / 2;
  return low <= high ? std::clamp(y, low, high) : y;
}

void TutorialSmallPopup::Show(const std::string& message, PopupPosition newPosition) {
  Object().SetAsLastSibling();
  if (text) text->SetText(message);
  if (tutorialObject && tutorialObject->IsRect()) {
    auto& panel = tutorialObject->Transform();
    if (baseSizeWindow.x == 0 && baseSizeWindow.y == 0) baseSizeWindow = panel.SizeDelta();
    engine::ui::LayoutRebuilder::ForceRebuild(tutorialObject);
    const float labelHeight = text ? text->LayoutSizes(1).preferred : 0;
    const float height = std::max(baseSizeWindow.y + (labelHeight - kBaseLabelHeight), baseSizeWindow.y);
    panel.SetSizeDelta({baseSizeWindow.x, height});
    engine::ui::LayoutRebuilder::ForceRebuild(tutorialObject);
    offsetTargetHeightPos = (height - baseSizeWindow.y) * 0.5f * (newPosition == PopupPosition::Bottom ? 1.0f : -1.0f);
  }
  SetPopupPosition(newPosition == PopupPosition::Upper ? PopupPosition::HideUpper : PopupPosition::HideBottom, true,
                   {});
  SetPopupPosition(newPosition, false, {});
}

void TutorialSmallPopup::Hide(std::function<void()> onHide) {
  SetPopupPosition(_popupPosition == PopupPosition::Upper ? PopupPosition::HideUpper : PopupPosition::HideBottom, false,
                   std::move(onHide));
}

void TutorialSmallPopup::SetPopupPosition(PopupPosition newPosition, bool force, std::function<void()> onFinishAction) {
  _popupPosition = newPosition;
  if (!tutorialObject || !tutorialObject->IsRect()) {
    if (onFinishAction) onFinishAction();
    return;
  }
  auto root = canvas ? canvas->RootCanvas() : engine::Handle<engine::ui::Canvas>();
  const float height = root ? root->Scale().size.y : 0;
  auto& panel = tutorialObject->Transform();
  float y = PositionY(newPosition, height, offsetTargetHeightPos);
  if (IsShownAt(newPosition) && Game::IsPCVersion()) y = ClearOfPcBars(y, panel.Size().y, height);
  const Vector2 to{panel.AnchoredPosition().x, y};
  engine::Tweens::Kill(tutorialObject);
  if (force) {
    panel.SetAnchoredPosition(to);
    if (onFinishAction) onFinishAction();
    return;
  }
  auto tween = engine::Tweens::AnchoredPosition(tutorialObject, to, kSlideSeconds).SetEase(engine::Ease::InOutCubic);
  if (onFinishAction) tween.OnComplete(Existence(), std::move(onFinishAction));
}

}  // namespace orbisk

ORBISK_REGISTER_COMPONENT(orbisk::TutorialSmallPopup)
