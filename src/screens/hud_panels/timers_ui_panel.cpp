/*
 * Keeps a scrolling list of timer rows in step with the game and sizes it up to a maximum height.
 * OnStart builds the mask and scroll view where none is set, then creates the rows and, once the
 * game has a time source, subscribes through Listen. A change of rows only marks the layout as
 * pending and wakes the panel; OnEndOfFrame then does the sizing once. OnUpdate steps the rows and
 * goes back to sleep when none waits.
 */
#include "screens/hud_panels/timers_ui_panel.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/scene_object_helpers.h"
#include "engine/scene/vector_math.h"
#include "engine/templates/component_members.h"
#include "engine/ui/image.h"
#include "engine/ui/layout_element.h"
#include "engine/ui/mask.h"
#include "game/game.h"
#include "model/localization/localization_service.h"
#include "screens/hud_panels/hud_panel_links.h"
#include "ui/widgets/kit_sizing.h"

namespace orbisk {

using Self = TimersUIPanel;

// RaisePropertyChanged below names properties by these strings, so a renamed one has to change in
// both places.
void Self::Describe(engine::Members<Self>& members) {
  members.Field("timerTemplate", &Self::timerTemplate)
      .Field("timersContainer", &Self::timersContainer)
      .Field("fadeControl", &Self::fadeControl)
      .ForCode()
      .Field("fadeButton", &Self::fadeButton)
      .Field("fadeArrow", &Self::fadeArrow)
      .Field("scrollview", &Self::scrollview)
      .Field("scrollrect", &Self::scrollrect)
      .ForCode()
      .Property("maxHeight", &Self::maxHeight)
      .Property("ShowScrollviewElements", &Self::ShowScrollviewElements)
      .Property("ShadowTopColor", &Self::ShadowTopColor)
      .Property("ShadowDownColor", &Self::ShadowDownColor)
      .Action("Fade", &Self::Fade)
      .Action("OnScrollviewValueChanged", &Self::OnScrollviewValueChanged)
      .ForCode();
}

void Self::OnStart() {
  if (scrollview && !scrollrect) {
    // The mask's shape is the area's own rectangle, never drawn.
    if (!scrollview->GetComponent<engine::ui::Image>())
      scrollview->AddComponent<engine::ui::Image>()->raycastTarget = false;
    scrollview->AddComponent<engine::ui::Mask>()->SetShowMaskGraphic(false);
    scrollrect = scrollview->AddComponent<engine::ui::ScrollView>();
    scrollrect->content = timersContainer;
    scrollrect->horizontal = false;
    scrollrect->vertical = true;
  }
  _rows = std::make_unique<TimerRows>(
      timerTemplate, timersContainer, [this] { RowsChanged(); }, [this] { WakeCalls(); });
  // Fade 0 gives 90 degrees and fade 1 gives 270, so the arrow makes a half turn over a whole
  // fade.
  if (fadeControl) fadeControl->SetParralelAction([this](float fade) { TurnArrow(fade * 180 + 90); });
  if (fadeButton) fadeButton->SetActive(false);
  // A HUD shown before any game (a gallery, a test of its layout) lists nothing.
  if (Game::HasTimeSource()) Listen();
  RebindAll();
}

void Self::Listen() {
  // Ends with the game or with this component, whichever comes first, so the handlers, which
  // capture this, don't outlast the panel.
  _listening.emplace(Lifetimes::CreateIntersection({Game::Lifetime(), Existence()}));
  const Lifetime& lifetime = _listening->Lifetime();
  HudPanelLinks::RefreshWhenScreensClose(lifetime, [this] { _rows->RefreshAll(); });
  _rows->Listen(lifetime);
  LocalizationService::Current().LanguageChanged().Subscribe(lifetime, [this](const std::string&) {
    for (const auto& [key, row] : _rows->Rows()) {
      if (row) row->UpdateKindLocalization();
    }
  });
  if (scrollrect)
    scrollrect->onValueChanged.AddListener(lifetime, [this](const Vector2&) { OnScrollviewValueChanged(); });
}

void Self::OnDestroyed() {
  if (_listening) _listening->Terminate();
  BindableBehaviour::OnDestroyed();
}

// Asleep while no timer waits for its row, and at the end of the frame while no layout waits: both wake it.
void Self::OnUpdate() {
  if (_rows) _rows->Step();
  if (!_rows || _rows->Waiting() == 0) SleepCalls(Calls::Update);
}

void Self::OnEndOfFrame() {
  if (!_layoutPending) {
    SleepCalls(Calls::EndOfFrame);
    return;
  }
  // Cleared before Layout, so that a row change raised while it runs still gets a layout at the
  // next end of frame.
  _layoutPending = false;
  Layout();
}

void Self::RowsChanged() {
  if (_rows->Count() > 0) {
    if (fadeButton && !fadeButton->ActiveSelf()) fadeButton->SetActive(true);
  } else {
    TurnArrow(90);
    if (fadeButton) fadeButton->SetActive(false);
  }
  _layoutPending = true;
  WakeCalls();
}

void Self::TurnArrow(float degrees) {
  if (fadeArrow) fadeArrow->Transform().SetLocalRotation(engine::Quaternion::Euler({180, 180, degrees}));
}

void Self::Layout() {
  if (scrollview && timersContainer) {
    // With the default limit of 600, content of 450 keeps 450, while content of 900 is cut to 600
    // and scrolls.
    const float height = std::min(timersContainer->Transform().Size().y, maxHeight);
    auto element = engine::GetOrAddComponent<engine::ui::LayoutElement>(*scrollview);
    kit::Sizing::SetHeight(*element, height);
    timersContainer->Transform().SetAnchoredPosition({0, 0});
  }
  RaisePropertyChanged("ShowScrollviewElements");
}

bool Self::ShowScrollviewElements() const {
  return timersContainer && timersContainer->Transform().Size().y > maxHeight;
}

// 1 is the top of the list and 0 its bottom; without a scroll view the list counts as being at the
// top.
float Self::ScrollPosition() const { return scrollrect ? scrollrect->VerticalNormalizedPosition() : 1.0f; }

// At the top (1) the alpha is 0, halfway it is already 0.875, and at the bottom it is 1.
engine::Color Self::ShadowTopColor() const {
  const float p = ScrollPosition();
  return {1, 1, 1, 1 - p * p * p};
}

// The reverse: 0 at the bottom, 0.5 at position 0.125 and 1 at the top.
engine::Color Self::ShadowDownColor() const { return {1, 1, 1, std::cbrt(ScrollPosition())}; }

// Only a value of exactly 1 fades in; a call in the middle of a fade, say at 0.4, fades out.
void Self::Fade() {
  if (!fadeControl) return;
  if (fadeControl->FadeValue() == 1) {
    fadeControl->FadeIn();
  } else {
    fadeControl->FadeOut();
  }
}

void Self::OnScrollviewValueChanged() {
  RaisePropertyChanged("ShadowTopColor");
  RaisePropertyChanged("ShadowDownColor");
}

}  // namespace orbisk

ORBISK_REGISTER_COMPONENT(orbisk::TimersUIPanel)
