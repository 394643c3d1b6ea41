#include "tutorial/overlays/tutorial_small_popup.h"

#include <algorithm>
#include <cmath>

#include "engine/motion/tweens.h"
#include "engine/scene/stage.h"
#include "engine/templates/component_members.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/layout_rebuilder.h"
#include "game/game.h"
#include "screens/chat/chat_widgets.h"
#include "screens/hud/resources_ui_panel.h"
#include "screens/hud/town_top_chests_part.h"
#include "screens/hud_panels/client_notification_controller.h"
#include "screens/hud_panels/top_timers_ui_panel.h"
#include "screens/kingdom/navigation_ui.h"
#include "ui/generic_window.h"

namespace orbisk {
namespace {

// Units of `into` in a unit of the canvas that `object` is drawn on (the HUD has a canvas of its own); none without
// one.
std::optional<float> UnitsInto(const engine::SceneObject& object, const engine::ui::Canvas& into) {
  const auto canvas = object.GetComponentInParent<engine::ui::Canvas>();
  const auto from = canvas ? canvas->RootCanvas() : engine::Handle<engine::ui::Canvas>();
  if (!from) return std::nullopt;
  return from->Scale().pixelsPerUnit / into.Scale().pixelsPerUnit;
}

float LowestEdge(const engine::SceneObject& object) {
  float bottom = object.Transform().WorldCorners()[0].y;
  for (const auto& corner : object.Transform().WorldCorners()) bottom = std::min(bottom, corner.y);
  return bottom;
}

float HighestEdge(const engine::SceneObject& object) {
  float top = object.Transform().WorldCorners()[0].y;
  for (const auto& corner : object.Transform().WorldCorners()) top = std::max(top, corner.y);
  return top;
}

// The map's navigation shown now: its panels at the top left (where the camera looks, the marches) and its column of
// buttons at the right, the first and the last of its children.
engine::Handle<NavigationUI> ShownMapNavigation(engine::Stage& stage) {
  for (const auto& navigation : stage.FindObjectsOfType<NavigationUI>())
    if (navigation->Object().ActiveInHierarchy() && navigation->Object().IsRect() &&
        navigation->Object().ChildCount() >= 2)
      return navigation;
  return {};
}

// The lower edge of the panels the map's navigation shows at its top left, in their canvas's units; none while none
// shows.
std::optional<float> MapPanelsBottom(const NavigationUI& navigation) {
  const auto panels = navigation.Object().Child(0);
  if (!panels) return std::nullopt;
  std::optional<float> bottom;
  // A badge's holder without a march to count lays out to no height.
  for (const auto& panel : panels->Children()) {
    if (!panel || !panel->ActiveInHierarchy() || !panel->IsRect() || panel->Transform().Size().y <= 0) continue;
    const float edge = LowestEdge(*panel);
    bottom = bottom ? std::min(*bottom, edge) : edge;
  }
  return bottom;
}

}  // namespace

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

float TutorialSmallPopup::BelowTopBar(float y, float panelHeight, float height, float barBottom) {
  return std::min(y, barBottom - kTopBarGap - height / 2 - panelHeight / 2);
}

float TutorialSmallPopup::AboveChatPreview(float y, float panelHeight, float height, float chatTop) {
  return std::max(y, chatTop + kTopBarGap - height / 2 + panelHeight / 2);
}

std::optional<float> TutorialSmallPopup::MapChatPreviewTop() const {
  auto root = canvas ? canvas->RootCanvas() : engine::Handle<engine::ui::Canvas>();
  if (!root || !ShownMapNavigation(Object().Stage())) return std::nullopt;
  for (const auto& preview : Object().Stage().FindObjectsOfType<ClientChatController>()) {
    if (!preview->Object().IsRect() || !preview->Object().ActiveInHierarchy()) continue;
    if (const auto scale = UnitsInto(preview->Object(), *root)) return HighestEdge(preview->Object()) * *scale;
  }
  return std::nullopt;
}

std::optional<float> TutorialSmallPopup::ShownTopBarBottom() const {
  auto root = canvas ? canvas->RootCanvas() : engine::Handle<engine::ui::Canvas>();
  if (!root) return std::nullopt;
  // The top bar is the panel that holds the resources' strip, under the player's.
  for (const auto& strip : Object().Stage().FindObjectsOfType<ResourcesUIPanel>()) {
    const auto bar = strip->Object().Parent();
    if (!bar || !bar->IsRect() || !strip->Object().ActiveInHierarchy()) continue;
    const auto scale = UnitsInto(*bar, *root);
    if (!scale) continue;
    float bottom = LowestEdge(*bar) * *scale;
    // Over the map the navigation's panels hang below the bar, at its left.
    if (const auto navigation = ShownMapNavigation(Object().Stage())) {
      const auto panels = MapPanelsBottom(*navigation);
      const auto units = UnitsInto(navigation->Object(), *root);
      if (panels && units) bottom = std::min(bottom, *panels * *units);
    }
    return bottom;
  }
  return std::nullopt;
}

std::optional<float> TutorialSmallPopup::HudPanelsBottomUnder(float centreX, float panelWidth) const {
  auto root = canvas ? canvas->RootCanvas() : engine::Handle<engine::ui::Canvas>();
  if (!root) return std::nullopt;
  const float left = root->Scale().size.x / 2 + centreX - panelWidth / 2, right = left + panelWidth;
  std::optional<float> lowest;
  // The lower edge of `object`, in the root canvas's units, where it lies under the panel's width.
  const auto take = [&](const engine::SceneObject& object) {
    const auto scale = UnitsInto(object, *root);
    if (!scale) return;
    const auto corners = object.Transform().WorldCorners();
    float bottom = corners[0].y, from = corners[0].x, to = from;
    for (const auto& corner : corners) {
      bottom = std::min(bottom, corner.y);
      from = std::min(from, corner.x), to = std::max(to, corner.x);
    }
    if (to * *scale <= left || from * *scale >= right) return;
    lowest = std::min(lowest.value_or(bottom * *scale), bottom * *scale);
  };
  for (const auto& timers : Object().Stage().FindObjectsOfType<TopTimersUIPanel>())
    if (timers->Object().ActiveInHierarchy() && timers->Object().IsRect() && timers->Rows() &&
        timers->Rows()->Count() > 0)
      take(timers->Object());
  if (const auto navigation = ShownMapNavigation(Object().Stage()))
    if (const auto panels = navigation->Object().Child(0))
      for (const auto& panel : panels->Children())
        // A badge's holder without a march to count lays out to no height.
        if (panel && panel->ActiveInHierarchy() && panel->IsRect() && panel->Transform().Size().y > 0) take(*panel);
  return lowest;
}

std::optional<TutorialSmallPopup::Beside> TutorialSmallPopup::BesideWindow(float windowLeft, float screenWidth,
                                                                           float panelWidth) {
  const float room = windowLeft - 2 * kPcBesideMargin;
  if (room < kPcBesideLeast) return std::nullopt;
  const float width = std::min(room, panelWidth);
  return Beside{-screenWidth / 2 + windowLeft / 2, width};
}

std::optional<TutorialSmallPopup::Beside> TutorialSmallPopup::BesideShownWindow(float panelWidth) const {
  auto root = canvas ? canvas->RootCanvas() : engine::Handle<engine::ui::Canvas>();
  if (!root) return std::nullopt;
  for (const auto& window : Object().Stage().FindObjectsOfType<GenericWindow>()) {
    if (!window->Object().ActiveInHierarchy() || !window->Object().IsRect()) continue;
    return BesideWindow(window->Transform().WorldRect().x, root->Scale().size.x, panelWidth);
  }
  return std::nullopt;
}

std::optional<TutorialSmallPopup::Beside> TutorialSmallPopup::BesideSideButtons(float panelWidth) const {
  auto root = canvas ? canvas->RootCanvas() : engine::Handle<engine::ui::Canvas>();
  if (!root) return std::nullopt;
  // A phone's window covers the HUD.
  for (const auto& window : Object().Stage().FindObjectsOfType<GenericWindow>())
    if (window->Object().ActiveInHierarchy()) return std::nullopt;
  // The column holds the chests' part.
  for (const auto& chests : Object().Stage().FindObjectsOfType<TownTopChestsPart>()) {
    const auto column = chests->Object().Parent();
    if (!column || !column->IsRect() || !chests->Object().ActiveInHierarchy()) continue;
    const auto scale = UnitsInto(*column, *root);
    if (!scale) continue;
    return BesideWindow(column->Transform().WorldRect().x * *scale, root->Scale().size.x, panelWidth);
  }
  // Over the map, the navigation's column of buttons.
  if (const auto navigation = ShownMapNavigation(Object().Stage())) {
    const auto column = navigation->Object().Child(navigation->Object().ChildCount() - 1);
    const auto scale = UnitsInto(navigation->Object(), *root);
    if (column && column->IsRect() && column->ActiveInHierarchy() && scale)
      return BesideWindow(column->Transform().WorldRect().x * *scale, root->Scale().size.x, panelWidth);
  }
  return std::nullopt;
}

void TutorialSmallPopup::Show(const std::string& message, PopupPosition newPosition) {
  Object().SetAsLastSibling();
  // The HUD's toasts, which rise above the bottom bar where the words may stand, keep clear of them.
  for (const auto& toasts : Object().Stage().FindObjectsOfType<ClientNotificationController>())
    toasts->KeepAbove(tutorialObject);
  if (text) text->SetText(message);
  if (tutorialObject && tutorialObject->IsRect()) {
    auto& panel = tutorialObject->Transform();
    if (baseSizeWindow.x == 0 && baseSizeWindow.y == 0) baseSizeWindow = panel.SizeDelta();
    std::optional<Beside> beside;
    if (newPosition == PopupPosition::Upper)
      beside = Game::IsPCVersion() ? BesideShownWindow(baseSizeWindow.x) : BesideSideButtons(baseSizeWindow.x);
    const float width = beside ? beside->width : baseSizeWindow.x;
    panel.SetAnchoredPosition({beside ? beside->centreX : 0, panel.AnchoredPosition().y});
    panel.SetSizeDelta({width, baseSizeWindow.y});
    engine::ui::LayoutRebuilder::ForceRebuild(tutorialObject);
    const float labelHeight = text ? text->LayoutSizes(1).preferred : 0;
    const float height = std::max(baseSizeWindow.y + (labelHeight - kBaseLabelHeight), baseSizeWindow.y);
    panel.SetSizeDelta({width, height});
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
  auto& panel = tutorialObject->Transform();
  const Vector2 to{panel.AnchoredPosition().x, TargetY(newPosition)};
  engine::Tweens::Kill(tutorialObject);
  _sliding = false;
  if (force) {
    panel.SetAnchoredPosition(to);
    if (onFinishAction) onFinishAction();
    return;
  }
  _sliding = true;
  engine::Tweens::AnchoredPosition(tutorialObject, to, kSlideSeconds)
      .SetEase(engine::Ease::InOutCubic)
      .OnComplete(Existence(), [this, action = std::move(onFinishAction)] {
        _sliding = false;
        if (action) action();
      });
}

float TutorialSmallPopup::TargetY(PopupPosition position) const {
  auto root = canvas ? canvas->RootCanvas() : engine::Handle<engine::ui::Canvas>();
  const float height = root ? root->Scale().size.y : 0;
  const auto& panel = tutorialObject->Transform();
  float y = PositionY(position, height, offsetTargetHeightPos);
  if (IsShownAt(position) && Game::IsPCVersion()) {
    y = ClearOfPcBars(y, panel.Size().y, height);
    // An upper panel stands below the timers the HUD lists under its top bar (a training and its "Speed up") and,
    // over the map, below the navigation's panels (where the camera looks, the marches), and above the bottom bar
    // still.
    const auto panels = position == PopupPosition::Upper
                            ? HudPanelsBottomUnder(panel.AnchoredPosition().x, panel.Size().x)
                            : std::nullopt;
    if (panels)
      y = std::max(BelowTopBar(y, panel.Size().y, height, *panels), ClearOfPcBars(-height, panel.Size().y, height));
  } else if (IsShownAt(position)) {
    if (const auto bar = ShownTopBarBottom()) y = BelowTopBar(y, panel.Size().y, height, *bar);
    if (position == PopupPosition::Bottom)
      if (const auto chat = MapChatPreviewTop()) y = AboveChatPreview(y, panel.Size().y, height, *chat);
  }
  return y;
}

void TutorialSmallPopup::OnUpdate() {
  if (_sliding || !IsShownAt(_popupPosition) || !tutorialObject || !tutorialObject->IsRect()) return;
  auto& panel = tutorialObject->Transform();
  const float y = TargetY(_popupPosition);
  if (std::abs(panel.AnchoredPosition().y - y) > 0.5f) panel.SetAnchoredPosition({panel.AnchoredPosition().x, y});
}

}  // namespace orbisk

ORBISK_REGISTER_COMPONENT(orbisk::TutorialSmallPopup)
