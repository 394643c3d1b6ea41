#include "ui/frames/popup_windows.h"

#include <algorithm>

#include "core/frame_clock.h"
#include "engine/scene/scene_object_helpers.h"
#include "engine/scene/stage.h"
#include "engine/templates/component_members.h"
#include "ui/popup_content.h"
#include "ui/theme/theme.h"
#include "ui/ui_manager.h"

namespace orbisk {

void PopupWindows::Describe(engine::Members<PopupWindows>& members) {
  members.Field("window", &PopupWindows::window)
      .Field("defaultVariant", &PopupWindows::defaultVariant)
      .ForCode()
      .Field("bonusVariant", &PopupWindows::bonusVariant)
      .ForCode()
      .Field("blankVariant", &PopupWindows::blankVariant)
      .ForCode()
      .Field("shade", &PopupWindows::shade)
      .Field("closeButton", &PopupWindows::closeButton)
      .Field("titleBlock", &PopupWindows::titleBlock)
      .Field("markerButton", &PopupWindows::markerButton)
      .Property("Title", &PopupWindows::Title)
      .ForCode()
      .Property("HasCloseBtn", &PopupWindows::HasCloseBtn)
      .ForCode()
      .Property("HasMarkerBtn", &PopupWindows::HasMarkerBtn)
      .ForCode()
      .Action("CloseCurrent", &PopupWindows::CloseCurrent)
      .ForCode();
}

PopupContent* PopupWindows::CurrentContent() const { return dynamic_cast<PopupContent*>(_currentContent.Get()); }

void PopupWindows::Open(PopupContent& content, const std::string& titleText, bool disableCloseBtn,
                        bool disableMarkerBtn) {
  ++_openedCount;
  _currentContent = engine::HandleOf<engine::Component>(content);
  if (!Object().ActiveSelf()) Object().SetActive(true);
  Object().SetAsLastSibling();
  if (contents) contents->SetAsLastSibling();
  Title = titleText;
  HasCloseBtn = !disableCloseBtn;
  HasMarkerBtn = !disableMarkerBtn;
  ChooseVariant(content.popupWindowType);
  // Switched here rather than bound: a binder on a hidden button would no longer hear that it is wanted again.
  if (titleBlock) {
    titleBlock->SetTitle(Title);
    titleBlock->SetEnableCloseBtn(HasCloseBtn);
  } else if (closeButton) {
    closeButton->SetActive(HasCloseBtn);
  }
  if (markerButton) markerButton->SetActive(HasMarkerBtn);
  MakeBindReadyAndRebindAll();
}

void PopupWindows::ChooseVariant(EPopupWindowType type) {
  const std::pair<EPopupWindowType, engine::Handle<engine::SceneObject>*> variants[] = {
      {EPopupWindowType::defaultPopup, &defaultVariant},
      {EPopupWindowType::bonusPopup, &bonusVariant},
      {EPopupWindowType::blankPopup, &blankVariant},
  };
  for (const auto& [kind, element] : variants) {
    if (*element) (*element)->SetActive(kind == type);
  }
}

void PopupWindows::Close(PopupContent& content, UIController* next) {
  (void)content;
  if (--_openedCount <= 0) Close(next);
}

void PopupWindows::Close(UIController* next) {
  _openedCount = 0;
  _currentContent = {};
  if (dynamic_cast<PopupContent*>(next)) return;
  Object().SetActive(false);
  SetAlpha(1);
  SetTakesTaps(true);
}

void PopupWindows::CloseAll(PopupContent& content) {
  if (manager) manager->CloseAllPopups(content);
}

void PopupWindows::CloseCurrent() {
  if (!manager) return;
  if (UIController* current = manager->GetCurrentController()) manager->Close(*current);
}

// Only the shade lets taps through: the popup going down and the frame around it still take those that land on
// them, so a second press on its button reaches neither the city nor the page beneath.
void PopupWindows::SetTakesTaps(bool takes) {
  engine::GetOrAddComponent<engine::ui::CanvasGroup>(shade ? *shade : Object())->SetBlocksRaycasts(takes);
}

void PopupWindows::SetAlpha(float alpha) {
  engine::GetOrAddComponent<engine::ui::CanvasGroup>(Object())->SetAlpha(alpha);
  if (contents) engine::GetOrAddComponent<engine::ui::CanvasGroup>(*contents)->SetAlpha(alpha);
}

// Fades in for "Show" and "ShowPanel", out for "Hide" and "HidePanel"; "Idle" rests at once. Each frame of the fade
// shows the time gone since the last, so a slow frame shortens the fade instead of lengthening it, and the loop is
// kept awake until the fade ends: a half-faded frame is never left on the screen.
engine::Routine PopupWindows::SetAnimState(std::string_view trigger) {
  // A frame going down takes no more taps on its shade from the moment it starts to fade: a click meant for what
  // lies beside the popup (the PC's chat line beside the city) is not lost on the fading shade. Between two popups
  // the frame stays and keeps taking them.
  SetTakesTaps(trigger != "Hide");
  co_await engine::WaitUntil{
      [this] { return !Object().ActiveInHierarchy() || _popupAnimState == PopupAnimState::Idle; }};
  Stage().WakeIn(0);
  co_await engine::NextFrame{};
  bool in = trigger == "Show" || trigger == "ShowPanel";
  bool panel = trigger == "ShowPanel" || trigger == "HidePanel";
  _popupAnimState = PopupAnimState::Processing;
  float duration = panel ? transitionSeconds / 2 : transitionSeconds;
  if (in) SetAlpha(0);
  if (!(duration > 0)) co_await engine::NextFrame{};
  for (float elapsed = 0; Object().ActiveInHierarchy() && elapsed < duration;) {
    Stage().WakeIn(0);
    co_await engine::NextFrame{};
    elapsed += Stage().Clock().UnscaledDeltaTime();
    float t = std::clamp(elapsed / duration, 0.0f, 1.0f);
    SetAlpha(in ? t : 1 - t);
  }
  // Out stays out: the next content fades in from clear, and a frame that goes down is made opaque again then.
  SetAlpha(in ? 1.0f : 0.0f);
  OnAnimationComplete();
}

// The frame surrounds the current content's body: the title band above it, the body's own width and height below.
void PopupWindows::OnLateUpdate() {
  PopupContent* content = CurrentContent();
  if (!window || !content || !content->Object().IsRect() || !window->IsRect()) return;
  Rect body = content->Transform().WorldRect();
  Rect parent = window->Parent() ? window->Parent()->Transform().WorldRect() : Rect{};
  auto& rect = window->Transform();
  Vector2 centre = body.Center() - parent.Center();
  Vector2 size{body.width, body.height + Theme::kTitleHeight};
  Vector2 position{centre.x, centre.y + Theme::kTitleHeight / 2};
  if (rect.SizeDelta() == size && rect.AnchoredPosition() == position) return;
  rect.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
  rect.SetPivot({0.5f, 0.5f});
  rect.SetAnchoredPosition(position);
  rect.SetSizeDelta(size);
}

}  // namespace orbisk

ORBISK_REGISTER_COMPONENT(orbisk::PopupWindows)
