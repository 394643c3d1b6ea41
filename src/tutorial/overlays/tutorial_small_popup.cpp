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
#include "tutorial/overlays/tutorial_arrow.h"
#include "ui/frames/window_shell.h"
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

// The object's rectangle in the units of `into`, from the screen's foot; none while it is hidden or has no canvas.
std::optional<Rect> RectInto(const engine::SceneObject& object, const engine::ui::Canvas& into) {
  if (!object.IsRect() || !object.ActiveInHierarchy()) return std::nullopt;
  const auto scale = UnitsInto(object, into);
  if (!scale) return std::nullopt;
  const auto corners = object.Transform().WorldCorners();
  Vector2 low{corners[0].x, corners[0].y}, high = low;
  for (const auto& corner : corners) {
    low = {std::min(low.x, corner.x), std::min(low.y, corner.y)};
    high = {std::max(high.x, corner.x), std::max(high.y, corner.y)};
  }
  return Rect{low.x * *scale, low.y * *scale, (high.x - low.x) * *scale, (high.y - low.y) * *scale};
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

Vector2 TutorialSmallPopup::ClearOf(Vector2 wanted, Vector2 panelSize, const std::vector<Rect>& kept,
                                    const Rect& centres, std::size_t firm) {
  const Vector2 half = panelSize * 0.5f;
  firm = std::min(firm, kept.size());
  const auto covered = [&](Vector2 centre, const Rect& rect) {
    const float width = std::min(centre.x + half.x, rect.Right()) - std::max(centre.x - half.x, rect.x);
    const float height = std::min(centre.y + half.y, rect.Top()) - std::max(centre.y - half.y, rect.y);
    return width > 0 && height > 0 ? width * height : 0.0f;
  };
  // How much of what is kept clear the panel would lie over there; none where it lies over a firm one.
  const auto cover = [&](Vector2 centre) -> std::optional<float> {
    float area = 0;
    for (std::size_t i = 0; i < kept.size(); ++i) {
      const float part = covered(centre, kept[i]);
      if (part > 0 && i < firm) return std::nullopt;
      area += part;
    }
    return area;
  };
  if (cover(wanted) == 0.0f) return wanted;
  // Beside, above or below each kept rectangle, and at the bounds' edges (a corner of the page that its parts leave
  // free).
  std::vector<float> xs{wanted.x, centres.x, centres.Right()}, ys{wanted.y, centres.y, centres.Top()};
  for (const auto& rect : kept) {
    xs.insert(xs.end(), {rect.Right() + kClearGap + half.x, rect.x - kClearGap - half.x});
    ys.insert(ys.end(), {rect.Top() + kClearGap + half.y, rect.y - kClearGap - half.y});
  }
  std::optional<Vector2> best;
  float bestCover = 0;
  const auto distance = [&](Vector2 place) { return std::abs(place.x - wanted.x) + std::abs(place.y - wanted.y); };
  for (const float x : xs) {
    if (x != wanted.x && (x < centres.x || x > centres.Right())) continue;
    for (const float y : ys) {
      if (y != wanted.y && (y < centres.y || y > centres.Top())) continue;
      const Vector2 place{x, y};
      const auto area = cover(place);
      if (!area) continue;
      if (!best || *area < bestCover - 0.5f || (*area <= bestCover + 0.5f && distance(place) < distance(*best))) {
        best = place;
        bestCover = *area;
      }
    }
  }
  return best.value_or(wanted);
}

void TutorialSmallPopup::KeepClearOf(std::vector<engine::Handle<engine::SceneObject>> objects) {
  _keepClear = std::move(objects);
  // A slide under way heads for the new place at once.
  if (IsShownAt(_popupPosition)) SetPopupPosition(_popupPosition, false, {});
}

std::vector<Rect> TutorialSmallPopup::KeptClear(std::optional<Rect>& window, std::size_t& firm) const {
  std::vector<Rect> kept;
  auto root = canvas ? canvas->RootCanvas() : engine::Handle<engine::ui::Canvas>();
  if (!root) return kept;
  engine::Handle<WindowShell> shell;
  for (const auto& each : Object().Stage().FindObjectsOfType<WindowShell>())
    if (each->Object().ActiveInHierarchy()) shell = each;
  if (!shell) return kept;
  for (const auto& each : Object().Stage().FindObjectsOfType<GenericWindow>())
    if (const auto rect = RectInto(each->Object(), *root); rect && (!window || rect->y > window->y)) window = rect;
  const auto take = [&](const engine::SceneObject& object) {
    if (const auto rect = RectInto(object, *root); rect && !rect->Empty()) kept.push_back(*rect);
  };
  if (shell->titleBlock) take(shell->titleBlock->Object());
  // The window's tabs too: the tour may lead to another of them, and the player reads where they are.
  if (shell->tabs && shell->tabs->Object().ActiveInHierarchy()) take(shell->tabs->Object());
  if (const auto arrow = TutorialArrow::ExistingInstance(); arrow && arrow->IsVisible()) {
    if (arrow->Target()) take(*arrow->Target());
    if (arrow->_image) take(arrow->_image->Object());
  }
  firm = kept.size();
  for (const auto& object : _keepClear)
    if (object) take(*object);
  return kept;
}

Vector2 TutorialSmallPopup::ClearOfKept(float y) const {
  std::optional<Rect> window;
  std::size_t firm = 0;
  const auto kept = KeptClear(window, firm);
  auto root = canvas ? canvas->RootCanvas() : engine::Handle<engine::ui::Canvas>();
  if (kept.empty() || !root) return {_shownX, y};
  const Vector2 screen = root->Scale().size, size = tutorialObject->Transform().Size(), half = size * 0.5f;
  // Over a window the HUD's bottom bar lies beneath it: the panel may stand down to the window's foot.
  const float low = std::max(window ? window->y : 0.0f, 0.0f) + kClearGap + half.y;
  float high = screen.y - kClearGap - half.y;
  if (Game::IsPCVersion()) {
    high = screen.y - kPcTopBar - half.y;
  } else if (const auto bar = ShownTopBarBottom()) {
    high = *bar - kTopBarGap - half.y;
  }
  Rect centres{kClearGap + half.x, low, screen.x - 2 * (kClearGap + half.x), high - low};
  // Moved, it stays over the window where the window is wide enough (not over the HUD beside it).
  if (window && window->width >= size.x + 2 * kClearGap) {
    centres.x = std::max(centres.x, window->x + kClearGap + half.x);
    centres.width = std::max(0.0f, std::min(centres.Right(), window->Right() - kClearGap - half.x) - centres.x);
  }
  return ClearOf({_shownX + screen.x / 2, y + screen.y / 2}, size, kept, centres, firm) - screen * 0.5f;
}

Vector2 TutorialSmallPopup::TargetPlace(PopupPosition position) const {
  const float y = TargetY(position);
  // A panel slides out straight from where it stands.
  return IsShownAt(position) ? ClearOfKept(y) : Vector2{tutorialObject->Transform().AnchoredPosition().x, y};
}

void TutorialSmallPopup::Show(const std::string& message, PopupPosition newPosition) {
  Object().SetAsLastSibling();
  _keepClear.clear();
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
    _shownX = beside ? beside->centreX : 0;
    panel.SetAnchoredPosition({_shownX, panel.AnchoredPosition().y});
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
  const Vector2 to = TargetPlace(newPosition);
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
    const auto panels = position == PopupPosition::Upper ? HudPanelsBottomUnder(_shownX, panel.Size().x) : std::nullopt;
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
  const Vector2 place = TargetPlace(_popupPosition);
  if (std::abs(panel.AnchoredPosition().y - place.y) > 0.5f || std::abs(panel.AnchoredPosition().x - place.x) > 0.5f)
    panel.SetAnchoredPosition(place);
}

}  // namespace orbisk

ORBISK_REGISTER_COMPONENT(orbisk::TutorialSmallPopup)
