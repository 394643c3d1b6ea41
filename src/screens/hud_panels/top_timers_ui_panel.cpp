/*
 * Shows running timers as a list that folds into a one-row summary and back. Row changes reach
 * ResizeLater, which sets a flag; OnEndOfFrame then lets Resize pick what is visible and how high
 * it is. HidePanel and ShowPanel start an animation that OnUpdate advances through SetHeight.
 * _isRestored tells the two states apart, and changes at the end of folding but at the start of
 * unfolding.
 */
#include "screens/hud_panels/top_timers_ui_panel.h"

#include <algorithm>
#include <string>
#include <utility>

#include "engine/scene/scene_object_helpers.h"
#include "engine/scene/stage.h"
#include "engine/templates/component_members.h"
#include "engine/ui/image.h"
#include "engine/ui/layout_element.h"
#include "engine/ui/mask.h"
#include "game/game.h"
#include "gamedata/messages/timer_info_ex.h"
#include "model/localization/localization_terms.h"
#include "screens/hud_panels/hud_panel_links.h"
#include "ui/widgets/kit_sizing.h"

namespace orbisk {

using Self = TopTimersUIPanel;

void Self::Describe(engine::Members<Self>& members) {
  members.Field("timerTemplate", &Self::timerTemplate)
      .Field("timersContainer", &Self::timersContainer)
      .Field("scrollArea", &Self::scrollArea)
      .Field("viewport", &Self::viewport)
      .Property("maxHeight", &Self::maxHeight)
      .Property("itemHeight", &Self::itemHeight)
      .Field("summaryTemplate", &Self::summaryTemplate)
      .Field("summaryRow", &Self::summaryRow)
      .Field("summaryText", &Self::summaryText)
      .Field("buttonHide", &Self::buttonHide)
      .Property("IsRestored", &Self::IsRestored)
      .ForCode()
      .Action("HidePanel", &Self::HidePanel)
      .Action("ShowPanel", &Self::ShowPanel);
}

void Self::OnStart() {
  if (scrollArea && !scrollArea->GetComponent<engine::ui::Mask>()) {
    // The mask's shape is the area's own rectangle, never drawn.
    if (!scrollArea->GetComponent<engine::ui::Image>())
      scrollArea->AddComponent<engine::ui::Image>()->raycastTarget = false;
    scrollArea->AddComponent<engine::ui::Mask>()->SetShowMaskGraphic(false);
  }
  _rows = std::make_unique<TimerRows>(
      timerTemplate, timersContainer, [this] { ResizeLater(); }, [this] { WakeCalls(); });
  // A HUD shown before any game (a gallery, a test of its layout) lists nothing.
  if (!Game::HasTimeSource()) return;
  _listening.emplace(Lifetimes::CreateIntersection({Game::Lifetime(), Existence()}));
  HudPanelLinks::RefreshWhenScreensClose(_listening->Lifetime(), [this] { _rows->RefreshAll(); });
  _rows->Listen(_listening->Lifetime());
  _isRestored = true;
  // Needed even when no row was added: Resize then hides the scroll area, the summary and the
  // button.
  ResizeLater();
}

void Self::OnDestroyed() {
  if (_listening) _listening->Terminate();
  BindableBehaviour::OnDestroyed();
}

// Asleep while no timer waits for its row and nothing animates: a timer that begins to wait and an animation wake it.
void Self::OnUpdate() {
  if (_rows) _rows->Step();
  if (!_animation) {
    if (!_rows || _rows->Waiting() == 0) SleepCalls(Calls::Update);
    return;
  }
  engine::Stage::Current().WakeIn(0);
  _animation->elapsed += engine::Stage::Current().Clock().DeltaTime();
  // Five rows take 0.5 s: after 0.2 s t is 0.4, and a way from 300 to 100 stands at 220. A
  // duration of 0, which an empty list gives, jumps to the end without a division by zero.
  const float t = _animation->duration <= 0 ? 1 : std::min(1.0f, _animation->elapsed / _animation->duration);
  SetHeight(_animation->from + (_animation->to - _animation->from) * t);
  if (t < 1) return;
  // Moved out and the animation cleared first, so that done runs with no animation set and could
  // start another.
  auto done = std::move(_animation->done);
  _animation.reset();
  if (done) done();
}

void Self::OnEndOfFrame() {
  if (!_resizePending) {
    SleepCalls(Calls::EndOfFrame);
    return;
  }
  _resizePending = false;
  Resize();
}

void Self::ResizeLater() {
  _resizePending = true;
  WakeCalls();
}

// With the defaults, two rows give 200, while five would need 500 and are held to 300.
float Self::ExpandedHeight() const {
  return std::min(static_cast<float>(_rows ? _rows->Count() : 0) * itemHeight, maxHeight);
}

void Self::SetHeight(float height) {
  // Kept even without a scroll area, as Animate takes its starting height from here.
  _height = height;
  if (!scrollArea) return;
  auto element = engine::GetOrAddComponent<engine::ui::LayoutElement>(*scrollArea);
  kit::Sizing::SetHeight(*element, height);
}

void Self::Animate(float to, std::function<void()> done) {
  const float duration = static_cast<float>(_rows ? _rows->Count() : 0) * 0.1f;
  _animation = Animation{.from = _height, .to = to, .duration = duration, .done = std::move(done)};
  WakeCalls();
}

// With no rows _isRestored stays as it was, so the next timer brings the panel back folded or
// unfolded as before.
void Self::Resize() {
  const bool any = _rows && _rows->Count() > 0;
  if (!any) {
    if (summaryRow) summaryRow->SetActive(false);
    if (scrollArea) scrollArea->SetActive(false);
    if (buttonHide) buttonHide->SetActive(false);
    return;
  }
  if (scrollArea) scrollArea->SetActive(true);
  if (viewport) viewport->SetActive(_isRestored);
  if (buttonHide) buttonHide->SetActive(_isRestored);
  if (summaryRow) summaryRow->SetActive(!_isRestored);
  if (_isRestored) {
    SetHeight(ExpandedHeight());
  } else {
    RefreshSummary();
  }
}

// Ignored when already folded or while an animation runs. The state flips only in the callback, so
// the rows stay visible while the area shrinks to one row's height. _isRestored must be false
// before RefreshSummary, which otherwise returns at once.
void Self::HidePanel() {
  if (!_isRestored || _animation) return;
  Animate(itemHeight, [this] {
    _isRestored = false;
    if (buttonHide) buttonHide->SetActive(false);
    if (viewport) viewport->SetActive(false);
    if (summaryRow) summaryRow->SetActive(true);
    RaisePropertyChanged("IsRestored");
    RefreshSummary();
  });
}

// The list is shown at once and grows into view, so nothing is left to do at the end. It can't cut
// a folding short, since _isRestored is still true until that ends.
void Self::ShowPanel() {
  if (_isRestored) return;
  Animate(ExpandedHeight(), nullptr);
  if (buttonHide) buttonHide->SetActive(true);
  if (viewport) viewport->SetActive(true);
  if (summaryRow) summaryRow->SetActive(false);
  _isRestored = true;
  RaisePropertyChanged("IsRestored");
}

void Self::RefreshSummary() {
  if (_isRestored || !_rows) return;
  if (auto first = _rows->FirstToEnd(); first && summaryTemplate) {
    if (const auto& timerId = first->BoundTimer()) {
      summaryTemplate->Initialize(*timerId);
      // A timer that is no longer found leaves the inverse setting as it was.
      if (auto timer = Game::Timers().GetTimerInfo(*timerId)) {
        summaryTemplate->SetInverse(TimerRows::ShapeOf(*timer).inverse);
      }
      summaryTemplate->MakeBindReadyAndRebindAll();
    }
  }
  if (summaryText) {
    summaryText->SetText(LocalizationTerms::Get("ActiveLadder_Category") + ":" + std::to_string(_rows->Count()));
  }
}

}  // namespace orbisk

ORBISK_REGISTER_COMPONENT(orbisk::TopTimersUIPanel)
