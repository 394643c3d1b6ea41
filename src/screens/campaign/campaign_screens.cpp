/*
 * Runs the campaign's screens: the list of a chapter's acts with their quests and rewards, the
 * chapter cards, and the window shown after an act is claimed. The act tab reads a chapter from
 * the campaign manager, turns it into a flat list of acts and gives each act an entry, matched by
 * id on later updates. An entry rebuilds its quest rows and reward cards, rebinds its texts and
 * then hands the act to its animation controller, which compares it with the act it held before.
 * Entries left from an earlier activation are reused, so an entry's Init has to put back whatever
 * a previous act left behind. Subscriptions, claim answers and delayed calls are bound to
 * lifetimes such as Activation(), Existence() or Showing().
 */
#include "screens/campaign/campaign_screens.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "core/log.h"
#include "engine/motion/ease.h"
#include "engine/motion/tweens.h"
#include "engine/scene/routine_provider.h"
#include "engine/scene/stage.h"
#include "engine/templates/component_members.h"
#include "engine/templates/scene_cloner.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/layout_element.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/layout_rebuilder.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/text.h"
#include "game/game.h"
#include "model/format/data_format_ex.h"
#include "model/localization/localization_terms.h"
#include "model/progression/campaign_texts.h"
#include "screens/campaign/campaign_actions.h"
#include "services/analytics/analytics.h"
#include "state/campaign_manager.h"
#include "state/player_state.h"
#include "ui/binding/binder.h"
#include "ui/lists/an_items_panel.h"
#include "ui/ui_manager.h"
#include "ui/widgets/bar.h"
#include "ui/widgets/game/generic_item_hint.h"
#include "ui/widgets/game/generic_item_widget.h"
#include "ui/widgets/game/widget_services.h"

namespace orbisk {
namespace {

// A canvas group's alpha over time.
engine::TweenHandle FadeGroup(const engine::Handle<engine::ui::CanvasGroup>& group, float alpha, float seconds) {
  // The group is also the tween's target, which is why callers stop a running fade with
  // Tweens::Kill on the group. The handle is tested on each read and write, because the group can
  // be gone while the fade still runs.
  return engine::Tweens::Float(
      group, [group] { return group ? group->Alpha() : 0.0f; },
      [group](float value) {
        if (group) group->SetAlpha(value);
      },
      alpha, seconds);
}

// One set of callbacks shared by all the screens, built on first use. A callback may be empty, so
// users test it before calling.
CampaignScreens::Plugs& CurrentPlugs() {
  static CampaignScreens::Plugs plugs;
  return plugs;
}

// A null act has no status and answers false whatever is asked, so a true result also proves that
// the act can be dereferenced.
bool Is(const Ref<CampaignActState>& act, CampaignItemStatus status) { return act && act->Status == status; }

int ActNumber(const CampaignActState& act) { return CampaignActStateEx::GetId(act); }

// A fold changes an object's scale, and it is the parent that gives its children their places, so
// the parent is marked. A null object or one without a parent is skipped.
void Relayout(const engine::Handle<engine::SceneObject>& object) {
  if (object && object->Parent()) engine::ui::LayoutRebuilder::MarkDirty(*object->Parent());
}

// A turn about the z axis.
engine::Quaternion TurnZ(float degrees) { return engine::Quaternion::Euler({0, 0, degrees}); }

// The term's text, or empty when no language has it.
std::string TextOf(const std::string& key) { return LocalizationTerms::TryGet(key).value_or(std::string()); }

}  // namespace

// ---- the plugs and the list's rules

namespace CampaignScreens {

// Replaces the whole set: a callback left empty in the new one is empty from then on, even if it
// was filled before.
void Plug(Plugs plugs) { CurrentPlugs() = std::move(plugs); }

// Returns the step to run rather than running it. Without the plug the result is an empty
// function, which the caller has to test.
std::function<void()> StartQuestTutorial(const Ref<CampaignQuestState>& quest) {
  return CurrentPlugs().startQuestTutorial ? CurrentPlugs().startQuestTutorial(quest) : nullptr;
}

// Looks the manager up anew on each call, inactive objects included. The handle can be empty, so
// callers test it.
engine::Handle<UIManager> Ui() {
  return engine::Stage::Current().FindObjectOfType<UIManager>(engine::Inactive::Include);
}

// Orders by the status's numeric value, highest first, then puts quests with an action button
// ahead of those without. The sort is stable, so full ties stay in their incoming order. For
// example, (status, action) pairs (1,0), (2,0), (1,1) come out as (2,0), (1,1), (1,0). Null quests
// count as status 0 without an action.
std::vector<Ref<CampaignQuestState>> FirstSort(const std::vector<Ref<CampaignQuestState>>& quests) {
  auto sorted = quests;
  std::ranges::stable_sort(sorted, [](const Ref<CampaignQuestState>& a, const Ref<CampaignQuestState>& b) {
    const auto status = [](const Ref<CampaignQuestState>& q) { return q ? static_cast<int>(q->Status) : 0; };
    const auto action = [](const Ref<CampaignQuestState>& q) {
      return q && q->Descriptor && CampaignQuestStateEx::NeedInternalAction(*q) ? 1 : 0;
    };
    if (status(a) != status(b)) return status(a) > status(b);
    return action(a) > action(b);
  });
  return sorted;
}

// Carries the shown order over to a new set of quests. Quests already shown keep their place, a
// place whose quest has left goes to the first quest not yet placed, and the rest are appended.
// With previous ids 1, 2, 3 and new ids 3, 4, 1 the result is 1, 4, 3: quest 4 takes the place of
// 2. The list passed as previous is rewritten for the next call.
std::vector<Ref<CampaignQuestState>> KeepOrder(std::vector<Ref<CampaignQuestState>>& previous,
                                               const std::vector<Ref<CampaignQuestState>>& quests) {
  const auto idOf = [](const Ref<CampaignQuestState>& q) { return q ? CampaignQuestStateEx::GetId(*q) : 0; };
  std::vector<bool> slotFree(previous.size(), true);
  std::vector<bool> questFree(quests.size(), true);
  // Pairs a quest with at most one place and a place with at most one quest. Two quests with the
  // same id therefore take two different places instead of the second replacing the first.
  for (std::size_t q = 0; q < quests.size(); ++q) {
    for (std::size_t p = 0; p < previous.size(); ++p) {
      if (!slotFree[p] || idOf(previous[p]) != idOf(quests[q])) continue;
      slotFree[p] = false;
      questFree[q] = false;
      // The place stays but the object is the new one, so the row shows the current status and
      // points.
      previous[p] = quests[q];
      break;
    }
  }
  std::size_t next = 0;
  // The cursor only moves forward. A quest taken through it is marked as not free, so the next
  // call steps past it.
  const auto nextFree = [&] {
    while (next < quests.size() && !questFree[next]) ++next;
    return next < quests.size();
  };
  std::vector<Ref<CampaignQuestState>> kept;
  for (std::size_t p = 0; p < previous.size(); ++p) {
    // A place without its quest is filled from the unplaced quests, or dropped when none is left:
    // previous 1, 2, 3 with new 3, 1 gives 1, 3.
    if (!slotFree[p]) {
      kept.push_back(previous[p]);
    } else if (nextFree()) {
      kept.push_back(quests[next]);
      questFree[next] = false;
    }
  }
  while (nextFree()) {
    kept.push_back(quests[next]);
    questFree[next] = false;
  }
  previous = kept;
  return kept;
}

// The current act goes last, after the claimed ones. The tab depends on this order when it takes
// the back of the list as the act to open and scroll to.
std::vector<Ref<CampaignActState>> ActsOf(const ChapterState* chapter) {
  std::vector<Ref<CampaignActState>> acts;
  if (!chapter) return acts;
  for (const auto& act : chapter->ClaimedActs)
    if (act) acts.push_back(act);
  if (chapter->CurrentAct) acts.push_back(chapter->CurrentAct);
  return acts;
}

// A chapter in any status but started counts as full. A started one gives claimed acts over total
// acts, so 3 of 12 is 0.25.
float ChapterProgress(const ChapterState& chapter) {
  if (chapter.Status != CampaignItemStatus::CI_Started) return 1;
  // A total of zero or less gives 0 and avoids the division. The clamp below covers a list of
  // claimed acts longer than the total.
  const std::int32_t total = chapter.TotalActs;
  if (total <= 0) return 0;
  return std::clamp(static_cast<float>(chapter.ClaimedActs.size()) / static_cast<float>(total), 0.0f, 1.0f);
}

}  // namespace CampaignScreens

// ---- an entry's motion

void CampaignActItemAnimationController::Describe(engine::Members<CampaignActItemAnimationController>& members) {
  using Self = CampaignActItemAnimationController;
  members.Field("_progressBar", &Self::_progressBar)
      .Field("_canvasGroup", &Self::_canvasGroup)
      .Field("_currentPointsText", &Self::_currentPointsText)
      .Field("_goalText", &Self::_goalText)
      .Field("_fullItemCanvasGroup", &Self::_fullItemCanvasGroup)
      .Field("_marginBottomItem", &Self::_marginBottomItem)
      .Field("_arrow", &Self::_arrow);
}

// Starts with a blank act instead of null, because the methods below read through _entry without
// testing it.
CampaignActItemAnimationController::CampaignActItemAnimationController() : _entry(MakeRef<CampaignActState>()) {}

// Takes over the references to the parts but none of the running state. The copy gets a blank act
// of its own, and members not listed, such as the recorded look and the tweens, start from their
// defaults.
CampaignActItemAnimationController::CampaignActItemAnimationController(const CampaignActItemAnimationController& other)
    : Component(other),
      _progressBar(other._progressBar),
      _canvasGroup(other._canvasGroup),
      _currentPointsText(other._currentPointsText),
      _goalText(other._goalText),
      _fullItemCanvasGroup(other._fullItemCanvasGroup),
      _marginBottomItem(other._marginBottomItem),
      _arrow(other._arrow),
      _entry(MakeRef<CampaignActState>()) {}

bool CampaignActItemAnimationController::IsClaimed() const { return Is(_entry, CampaignItemStatus::CI_Claimed); }

// Stores both values as well as showing the fill, since the next progress run starts from the
// stored ones and so continues from where the bar stands.
void CampaignActItemAnimationController::SetBar(float fill, float glow) {
  _progress = fill;
  _pbBrightness = glow;
  if (_progressBar) _progressBar->SetValue(fill);
}

// Works in two ways. The first call records the look the template gave this copy and returns;
// later calls put that look back, so that an entry reused for another act carries no fold, turn or
// alpha over from the last one. Tweens are stopped before values are restored, or they would write
// over them.
void CampaignActItemAnimationController::Refresh() {
  _progressTween.Kill();
  _brightnessTween.Kill();
  // A blank act makes the next OnActUpdated compare against nothing shown yet, not against the
  // numbers of the act this entry held before.
  _entry = MakeRef<CampaignActState>();
  _oldEntry = nullptr;
  if (_canvasGroup) engine::Tweens::Kill(_canvasGroup);
  if (!_fresh) {
    // A fresh copy: its look is the template's.
    FreshLook look;
    if (_fullItemCanvasGroup) {
      look.fullActive = _fullItemCanvasGroup->Object().ActiveSelf();
      look.fullAlpha = _fullItemCanvasGroup->Alpha();
      look.fullScale = _fullItemCanvasGroup->Object().Transform().LocalScale();
    }
    if (_marginBottomItem) look.marginScale = _marginBottomItem->Transform().LocalScale();
    if (_arrow) look.arrowTurn = _arrow->Transform().LocalRotation();
    _fresh = look;
    return;
  }
  if (_fullItemCanvasGroup) {
    auto full = engine::HandleOf(_fullItemCanvasGroup->Object());
    engine::Tweens::Kill(_fullItemCanvasGroup);
    // Alpha tweens are keyed to the group and scale tweens to its object, so stopping a fold takes
    // both kills.
    engine::Tweens::Kill(full);
    _fullItemCanvasGroup->SetAlpha(_fresh->fullAlpha);
    full->Transform().SetLocalScale(_fresh->fullScale);
    full->SetActive(_fresh->fullActive);
    // The restored scale and active state change the entry's height, which the list must lay out
    // again.
    Relayout(full);
  }
  if (_marginBottomItem) {
    engine::Tweens::Kill(_marginBottomItem);
    _marginBottomItem->Transform().SetLocalScale(_fresh->marginScale);
  }
  if (_arrow) {
    engine::Tweens::Kill(_arrow);
    _arrow->Transform().SetLocalRotation(_fresh->arrowTurn);
  }
}

// Prepares a new or reused entry before its first OnActUpdated. Refresh has to come first, since
// it stops old fades and may record the template's look, which must happen before alpha is set to
// 0 and parts are folded.
void CampaignActItemAnimationController::OnInit(const Ref<CampaignActState>& entry) {
  Refresh();
  if (_canvasGroup) _canvasGroup->SetAlpha(0);
  if (Is(entry, CampaignItemStatus::CI_Claimed)) {
    // Folded at once: the entry is not seen yet, and the list's scroll reads its folded height this frame.
    OnFullInfoOpened(false);
    if (_fullItemCanvasGroup) {
      // The call to OnFullInfoOpened has just started a scale tween. It is dropped here so that it
      // does not go on writing intermediate scales over the folded one set below.
      engine::Tweens::Kill(engine::HandleOf(_fullItemCanvasGroup->Object()));
      _fullItemCanvasGroup->SetAlpha(0);
      _fullItemCanvasGroup->Object().Transform().SetLocalScale({1, 0, 1});
      _fullItemCanvasGroup->Object().SetActive(false);
    }
    if (_marginBottomItem) {
      engine::Tweens::Kill(_marginBottomItem);
      _marginBottomItem->Transform().SetLocalScale({1, 0, 1});
    }
    // A folded entry loads no image, so no image can announce itself and this short delay is what
    // makes the entry appear.
    engine::Tweens::DelayedCall(Existence(), 0.2f, [this] { OnImageLoaded(); });
    return;
  }
  // The longest wait for the art. GetMainImage calls OnImageLoaded earlier when the image is
  // there; otherwise the entry fades in after one second without it.
  engine::Tweens::DelayedCall(Existence(), 1.0f, [this] { OnImageLoaded(); });
  SetBar(0, 0);
}

// Can be called many times, by the delay and by reads of the image. An entry at full alpha is left
// alone; one still fading starts its fade again from the alpha it has reached.
void CampaignActItemAnimationController::OnImageLoaded() {
  if (_canvasGroup && _canvasGroup->Alpha() == 1) return;
  RunActAppearance();
}

void CampaignActItemAnimationController::RunActAppearance() {
  if (!_canvasGroup) return;
  // Without this, two fades with different start times would write the same alpha.
  engine::Tweens::Kill(_canvasGroup);
  FadeGroup(_canvasGroup, 1, 0.3f).SetDelay(0.2f).SetEase(engine::Ease::InOutQuint);
}

// Shifts the current act to _oldEntry and animates the difference. The comparison needs a separate
// object for the new state: an act changed in place would be both old and new and show no change.
void CampaignActItemAnimationController::OnActUpdated(const Ref<CampaignActState>& newEntry, bool isFirstUpdate) {
  _oldEntry = _entry;
  _entry = newEntry ? newEntry : MakeRef<CampaignActState>();
  // The entries are shifted even for a claimed act, but its progress panel is hidden, so nothing
  // is animated.
  if (IsClaimed()) return;
  const float oldProgress = CampaignActStateEx::GetProgress(*_oldEntry);
  const float newProgress = CampaignActStateEx::GetProgress(*_entry);
  // The bar runs when progress has risen on a later update, or when the old act had no goal, which
  // marks the first numbers shown. A fall in progress, such as after a raised goal, starts no run.
  if ((!isFirstUpdate && oldProgress < newProgress) || _oldEntry->Goal == 0) RunProgressAnimation(isFirstUpdate);
  // Floating differences need real earlier numbers, so the first update and an old goal of 0 show
  // none.
  if (!isFirstUpdate && _oldEntry->Goal != 0 &&
      (_oldEntry->CurrentPoints != _entry->CurrentPoints || _oldEntry->Goal != _entry->Goal))
    OnNumbersChanged();
}

void CampaignActItemAnimationController::OnProgressChanged(bool isFirstUpdate) {
  if (!IsClaimed()) RunProgressAnimation(isFirstUpdate);
}

// The bar's move and its glow run side by side and share _pbBrightness. The glow tween writes it,
// and the bar tween passes the latest value on through SetBar.
void CampaignActItemAnimationController::RunProgressAnimation(bool useAnimDelay) {
  // A goal of 0 would divide by zero below.
  if (IsClaimed() || _entry->Goal == 0) return;
  const float delay = useAnimDelay ? 0.3f : 0.0f;
  // 45 points of a goal of 100 give 0.45. CampaignActItem clamps the points to the goal before
  // passing the act on, so a positive goal keeps the target between 0 and 1.
  const float target = static_cast<float>(_entry->CurrentPoints) / static_cast<float>(_entry->Goal);
  _progressTween.Kill();
  _progressTween =
      engine::Tweens::Value(Existence(), _progress, target, 0.8f, [this](float value) { SetBar(value, _pbBrightness); })
          .SetDelay(delay)
          .SetEase(engine::Ease::InOutQuart);
  _brightnessTween.Kill();
  // Two yoyo loops of 0.4 seconds take the glow up to 1 and back to its start in 0.8 seconds, the
  // same time the bar takes to reach its target.
  _brightnessTween =
      engine::Tweens::Value(Existence(), _pbBrightness, 1, 0.4f, [this](float value) { _pbBrightness = value; })
          .SetDelay(delay)
          .SetEase(engine::Ease::InOutSine)
          .SetLoops(2, engine::LoopType::Yoyo);
}

// Reads _oldEntry without a test, so it must follow OnActUpdated, which sets it; Refresh leaves it
// null. Goal and points are compared separately, and both can float a text at once.
void CampaignActItemAnimationController::OnNumbersChanged() {
  if (IsClaimed()) return;
  if (_oldEntry->Goal != _entry->Goal) SpawnProgressChangedText(_goalText, _entry->Goal - _oldEntry->Goal);
  // The difference is new minus old: going from 30 to 45 points passes 15.
  if (_oldEntry->CurrentPoints != _entry->CurrentPoints)
    SpawnProgressChangedText(_currentPointsText, _entry->CurrentPoints - _oldEntry->CurrentPoints);
}

// Copies the label, turns the copy into a coloured difference and lets it drift away and destroy
// itself. The original label is not touched.
void CampaignActItemAnimationController::SpawnProgressChangedText(const engine::Handle<engine::ui::Text>& item,
                                                                  std::int64_t delta) {
  if (IsClaimed() || !item) return;
  engine::SceneObject& original = item->Object();
  auto clone = engine::SceneCloner::Clone(original, original.Parent());
  // The copy brings the label's binders along. Left in place, they could write the bound number
  // over the difference.
  for (const auto& binder : clone->GetComponentsInChildren<Binder>(engine::Inactive::Include)) binder->Destroy();
  auto layout = clone->GetComponent<engine::ui::LayoutElement>();
  if (!layout) layout = clone->AddComponent<engine::ui::LayoutElement>();
  // Keeps the copy out of the parent's layout, so that the real label does not shift to make room
  // for it.
  layout->SetIgnoreLayout(true);
  clone->Transform().SetLocalScale({1, 1, 1});
  auto text = clone->GetComponent<engine::ui::Text>();
  text->SetText(delta >= 1 ? "+" + DataFormatEx::ToCommaString(delta) : DataFormatEx::ToCommaString(delta));
  text->SetFontSize(item->FontSize() + 5);
  // Green for a gain and red for a loss. Alpha starts at 0 because the first fade below brings the
  // text in.
  text->SetColor(delta >= 1 ? engine::Color{0, 1, 0, 0} : engine::Color{1, 0, 0, 0});
  const Lifetime& owner = clone->Existence();
  const auto fade = [text](float to, float seconds, float delay) {
    engine::Tweens::Float(
        text, [text] { return text ? text->GetColor().a : 0.0f; },
        [text](float alpha) {
          if (text) text->SetColor(text->GetColor().WithAlpha(alpha));
        },
        to, seconds)
        .SetDelay(delay);
  };
  // The timeline is 1.5 seconds: fade in until 0.15, fade out from 1.35 to 1.5, with the move
  // lasting throughout and the copy destroyed at the end. Changing one of these times means
  // changing the others.
  fade(1, 0.15f, 0);
  engine::Tweens::MoveBy(clone, {40, 40, 0}, 1.5f);
  fade(0, 0.15f, 1.35f);
  engine::Tweens::DelayedCall(owner, 1.5f, [object = clone] {
    if (object) object->Destroy();
  });
}

// Opens or folds the entry's details. Fades, scales and turns already under way are stopped first,
// so a quick second press reverses from the present state instead of competing with the first.
void CampaignActItemAnimationController::OnFullInfoOpened(bool value) {
  if (_fullItemCanvasGroup) {
    auto full = engine::HandleOf(_fullItemCanvasGroup->Object());
    // An opening panel is switched on before it grows. A closing one stays on until its scale
    // tween completes, or the fold would not be seen.
    if (value) full->SetActive(true);
    engine::Tweens::Kill(_fullItemCanvasGroup);
    engine::Tweens::Kill(full);
    if (value) {
      // On opening, the contents wait 0.2 seconds while the panel grows over 0.3; on folding they
      // fade out in 0.1, before the panel has closed.
      FadeGroup(_fullItemCanvasGroup, 1, 0.2f).SetDelay(0.2f);
    } else {
      FadeGroup(_fullItemCanvasGroup, 0, 0.1f);
    }
    // The layout is marked on each step so that the entries below follow the changing height, and
    // once more at the end, after a folded panel is switched off.
    engine::Tweens::Scale(full, {1, value ? 1.0f : 0.0f, 1}, 0.3f)
        .OnUpdate(Existence(), [full] { Relayout(full); })
        .OnComplete(Existence(), [full, value] {
          if (!value && full) full->SetActive(false);
          Relayout(full);
        });
  }
  if (_marginBottomItem) {
    engine::Tweens::Kill(_marginBottomItem);
    engine::Tweens::Scale(_marginBottomItem, {1, value ? 1.0f : 0.0f, 1}, 0.2f);
  }
  if (_arrow) {
    engine::Tweens::Kill(_arrow);
    engine::Tweens::Rotate(_arrow, TurnZ(value ? -90.0f : 0.0f), 0.3f).SetEase(engine::Ease::InOutSine);
  }
}

// Empties the bar and hides the entry when its tab is left. Init on the next activation fades it
// in again.
void CampaignActItemAnimationController::OnClose() {
  if (_progressBar) _progressBar->SetValue(0);
  if (_canvasGroup) _canvasGroup->SetAlpha(0);
}

// ---- a quest row

void CampaignQuestItem::Describe(engine::Members<CampaignQuestItem>& members) {
  using Self = CampaignQuestItem;
  // The names given here are the ones used elsewhere: RaisePropertyChanged("IsDetailedViewOpen")
  // must match its entry letter for letter. Rich texts are handed over as markup strings.
  members.Field("_detailedInfo", &Self::_detailedInfo)
      .Field("_detailedQuestText", &Self::_detailedQuestText)
      .Field("_rewartText", &Self::_rewartText)
      .Field("_arrow", &Self::_arrow)
      .Property("Icon", &Self::Icon)
      .Property("TaskText", [](const Self& self) { return self.TaskText().Markup(); })
      .Property("DetailedText", [](const Self& self) { return self.DetailedText().Markup(); })
      .Property("RewardText", [](const Self& self) { return self.RewardText().Markup(); })
      .Property("ActionButtonText", [](const Self& self) { return self.ActionButtonText().Markup(); })
      .Property("IsDone", &Self::IsDone)
      .ForCode()
      .Property("IsClaimed", &Self::IsClaimed)
      .ForCode()
      .Property("ShowClaimButton", &Self::ShowClaimButton)
      .Property("ShowActionButton", &Self::ShowActionButton)
      .Property("IsDetailedViewOpen", &Self::IsDetailedViewOpen)
      .ForCode()
      .Action("OpenDetailView", &Self::OpenDetailView)
      .Action("ClaimButtonClick", &Self::ClaimButtonClick)
      .Action("ActionButtonClick", &Self::ActionButtonClick)
      .Action("GetTutorialValue", &Self::GetTutorialValue)
      .ForCode();
}

// The quest is stored before the rebind because the getters read it. The panel then takes its open
// or folded state at once, without motion, from _isDetailedViewOpen, which Init leaves as it is.
void CampaignQuestItem::Init(const Ref<CampaignQuestState>& entry) {
  _entry = entry;
  MakeBindReadyAndRebindAll();
  const bool open = _isDetailedViewOpen;
  if (_detailedInfo) {
    _detailedInfo->Transform().SetLocalScale({1, open ? 1.0f : 0.0f, 1});
    _detailedInfo->SetActive(open);
  }
  if (_detailedQuestText) _detailedQuestText->SetAlpha(open ? 1 : 0);
  if (_rewartText) _rewartText->SetAlpha(open ? 1 : 0);
}

// A quest without a descriptor has no icon, and the texts below are empty in the same case.
IconPreloader::Sprite CampaignQuestItem::Icon() const {
  return _entry && _entry->Descriptor ? CampaignQuestStateEx::GetIcon(WidgetServices::Icons(), *_entry) : nullptr;
}
// The task's wording also needs the game's data, so the text stays empty until that is loaded.
RichText CampaignQuestItem::TaskText() const {
  return _entry && _entry->Descriptor && Game::HasData() ? CampaignQuestStateEx::GetTask(Game::Data(), *_entry)
                                                         : RichText();
}
RichText CampaignQuestItem::DetailedText() const {
  return _entry && _entry->Descriptor && Game::HasData() ? CampaignQuestStateEx::GetDetailedTask(Game::Data(), *_entry)
                                                         : RichText();
}
RichText CampaignQuestItem::RewardText() const {
  return _entry && _entry->Descriptor ? CampaignQuestStateEx::GetRewardText(*_entry) : RichText();
}
RichText CampaignQuestItem::ActionButtonText() const {
  return _entry && _entry->Descriptor ? CampaignQuestStateEx::GetActionButtonText(*_entry) : RichText();
}
bool CampaignQuestItem::IsDone() const { return _entry && _entry->Status == CampaignItemStatus::CI_Completed; }
bool CampaignQuestItem::IsClaimed() const { return _entry && _entry->Status == CampaignItemStatus::CI_Claimed; }
// A completed or claimed quest has nothing left to go and do, so its action button is withheld.
bool CampaignQuestItem::ShowActionButton() const {
  return _entry && !IsDone() && !IsClaimed() && CampaignQuestStateEx::NeedInternalAction(*_entry);
}

// A toggle: each call flips the stored state, announces it and moves the parts to match.
void CampaignQuestItem::OpenDetailView() {
  _isDetailedViewOpen = !_isDetailedViewOpen;
  RaisePropertyChanged("IsDetailedViewOpen");
  const bool open = _isDetailedViewOpen;
  if (_detailedInfo) {
    engine::Tweens::Kill(_detailedInfo);
    auto panel = _detailedInfo;
    // A folded panel takes no room in the row.
    if (open) panel->SetActive(true);
    // The end state is captured by value, and the kill above has removed the tween of an earlier
    // press, so the completion switches the panel off only for a fold.
    engine::Tweens::Scale(panel, {1, open ? 1.0f : 0.0f, 1}, 0.2f)
        .SetEase(engine::Ease::OutQuart)
        .OnUpdate(Existence(), [panel] { Relayout(panel); })
        .OnComplete(Existence(), [panel, open] {
          if (panel && !open) panel->SetActive(false);
          Relayout(panel);
        });
  }
  if (_detailedQuestText) {
    engine::Tweens::Kill(_detailedQuestText);
    // Opening staggers the parts: this text starts after 0.05 seconds and the reward after 0.1.
    // Folding starts both at once.
    FadeGroup(_detailedQuestText, open ? 1 : 0, 0.13f).SetDelay(open ? 0.05f : 0.0f);
  }
  if (_rewartText) {
    engine::Tweens::Kill(_rewartText);
    FadeGroup(_rewartText, open ? 1 : 0, 0.13f).SetDelay(open ? 0.1f : 0.0f);
  }
  if (_arrow) {
    engine::Tweens::Kill(_arrow);
    engine::Tweens::Rotate(_arrow, TurnZ(open ? -90.0f : 0.0f), 0.13f).SetEase(engine::Ease::InOutSine);
  }
}

// Only sends the request. The row itself is not changed here, and without a client, a quest or its
// id nothing is sent.
void CampaignQuestItem::ClaimButtonClick() {
  ActionServiceClient* rpc = WidgetServices::Rpc();
  if (!rpc || !_entry || !_entry->QuestId) return;
  rpc->ClaimCampaignQuest(_entry->QuestId);
}

void CampaignQuestItem::ActionButtonClick() {
  if (!_entry) return;
  // InternalAction gives an empty callback when the quest has no action, and calling an empty
  // std::function throws, hence the test.
  if (auto action = CampaignQuestStateEx::InternalAction(*_entry)) action();
}

// ---- an act entry

void CampaignActItem::Describe(engine::Members<CampaignActItem>& members) {
  using Self = CampaignActItem;
  // Several names share one getter: IsClaimed answers for IsClaimed, ShowCompletedLabel and
  // IsActCompleted, and its negation for the task label and reward panel. A change to that rule
  // moves all of them together.
  members.Field("_rewardTemplate", &Self::_rewardTemplate)
      .Field("_rewardsPanel", &Self::_rewardsPanel)
      .Field("_questTemplate", &Self::_questTemplate)
      .Field("_questsPanel", &Self::_questsPanel)
      .Field("_hintTemplate", &Self::_hintTemplate)
      .Field("animController", &Self::animController)
      .Property("MainImage", &Self::GetMainImage)
      .Property("ActName", &Self::ActName)
      .Property("ActDescription", &Self::ActDescription)
      .Property("ActTask", [](const Self& self) { return self.ActTask().Markup(); })
      .Property("CurrentPointsText", &Self::CurrentPointsText)
      .Property("GoalText", &Self::GoalText)
      .Property("IsStarted", &Self::IsStarted)
      .ForCode()
      .Property("IsDone", &Self::IsDone)
      .ForCode()
      .Property("IsClaimed", &Self::IsClaimed)
      .ForCode()
      .Property("ShowClaimButton", &Self::ShowClaimButton)
      .Property("ShowActionButton", &Self::ShowActionButton)
      .Property("ShowButtonsPanel", &Self::ShowButtonsPanel)
      .Property("ShowCompletedLabel", &Self::IsClaimed)
      .Property("IsActCompleted", &Self::IsClaimed)
      .ForCode()
      .Property("ShowActTaskLabel", [](const Self& self) { return !self.IsClaimed(); })
      .Property("ShowRewardPanel", [](const Self& self) { return !self.IsClaimed(); })
      .Property("ShowProgressPanel", &Self::ShowProgressPanel)
      .Property("ShowQuestsPanel", &Self::IsStarted)
      .Property("ShowQuestsListPanel", &Self::ShowQuestsListPanel)
      .Property("ActionButtonText", [](const Self& self) { return self.ActionButtonText().Markup(); })
      .Property("IsFullViewOpened", &Self::IsFullViewOpened)
      .ForCode()
      .Action("ClaimButtonClick", &Self::ClaimButtonClick)
      .Action("ActionButtonClick", &Self::ActionButtonClick)
      .Action("OpenFullView", &Self::OpenFullView);
}

// Resets what a previous act may have left, since entries are reused. The controller's OnInit must
// run before OnActUpdated: it blanks the act held for comparison, and the first update is measured
// against that blank. The entry starts folded; the tab opens the one it wants.
void CampaignActItem::Init(const Ref<CampaignActState>& entry, const Lifetime& lifetime) {
  _lifetime = lifetime;
  _isFullViewOpened = false;
  _prevSorting.clear();
  if (animController) animController->OnInit(entry);
  OnActUpdated(entry, true, true);
}

// Takes a new state of the act. Rows and cards are rebuilt and texts rebound before the controller
// gets the act, and the points are clamped before any of them reads it.
void CampaignActItem::OnActUpdated(const Ref<CampaignActState>& newEntry, bool isFirstUpdate, bool needResortQuests) {
  _entry = newEntry;
  // Points are held between 0 and the goal, so 120 of 100 becomes 100. The inner max keeps the
  // upper bound from falling below the lower one, which std::clamp does not allow: a goal of -5
  // gives the range 0 to 0. The change is made in the act object itself, so other holders of it
  // see it too.
  if (_entry)
    _entry->CurrentPoints = std::clamp<std::int64_t>(_entry->CurrentPoints, 0, std::max<std::int64_t>(_entry->Goal, 0));
  FillQuests(needResortQuests);
  FillReward();
  MakeBindReadyAndRebindAll();
  if (animController) animController->OnActUpdated(_entry, isFirstUpdate);
  // A claimed act folds in, as the claimed acts above it are shown, once its claim has gone through.
  if (IsClaimed() && _isFullViewOpened) OpenFullView();
}

// Rebuilds the rows only for a started act, which also guarantees that _entry is set. In other
// states old rows stay in the panel, which ShowQuestsPanel hides.
void CampaignActItem::FillQuests(bool needResortQuests) {
  if (!IsStarted() || !_questsPanel) return;
  AnItemsPanel::ClearContainer(_questsPanel);
  if (!_questTemplate) return;
  for (const auto& quest : GetSortedQuests(_entry->ActiveQuests, needResortQuests)) {
    // A claimed quest gets no row but still holds its place in the remembered order while the act
    // lists it, so a quest that later replaces it can appear in the same position.
    if (!quest || quest->Status == CampaignItemStatus::CI_Claimed) continue;
    auto row = AnItemsPanel::SpawnWidget(_questsPanel, _questTemplate, true);
    if (row) row->Init(quest);
  }
}

std::vector<Ref<CampaignQuestState>> CampaignActItem::GetSortedQuests(
    const std::vector<Ref<CampaignQuestState>>& newQuests, bool needResortQuests) {
  // Init asks for a fresh sort. Later updates keep the order on screen, so a quest that becomes
  // completed does not jump away under the player's finger.
  if (needResortQuests) {
    _prevSorting = CampaignScreens::FirstSort(newQuests);
    return _prevSorting;
  }
  return CampaignScreens::KeepOrder(_prevSorting, newQuests);
}

void CampaignActItem::FillReward() {
  // A claimed act keeps its old cards in place, since ShowRewardPanel already hides them.
  if (IsClaimed() || !_rewardsPanel) return;
  AnItemsPanel::ClearContainer(_rewardsPanel);
  // An act without a reward shows no cards.
  if (!_entry || !_entry->LootBag || !_rewardTemplate) return;
  for (const auto& item : _entry->LootBag->Items) {
    if (!item) continue;
    auto card = AnItemsPanel::SpawnWidget(_rewardsPanel, _rewardTemplate, true);
    if (!card) continue;
    card->Init(*item, false);
    card->MakeBindReadyAndRebindAll();
    // The handler is bound to the card's own existence, as the cards are replaced on each refill.
    // The item's id is copied so that a click does not depend on the loot list still being there.
    card->AddClick(card->Existence(), [this, card, id = item->Itemid.Value()] {
      if (!_hintTemplate || !card) return;
      // Each click makes its own copy of the hint beside the template and switches it on.
      auto hint = engine::SceneCloner::Clone(_hintTemplate->Object(), _hintTemplate->Object().Parent());
      hint->SetActive(true);
      if (auto shown = hint->GetComponent<GenericItemHint>())
        shown->Show(ItemId(id), engine::HandleOf(card->Object()), 1.0f);
    });
  }
}

// Reads the rows from the panel in child order instead of keeping a second list that refills would
// have to update. Inactive children are left out.
std::vector<engine::Handle<CampaignQuestItem>> CampaignActItem::QuestRows() const {
  std::vector<engine::Handle<CampaignQuestItem>> rows;
  if (!_questsPanel) return rows;
  for (const auto& child : _questsPanel->Children())
    if (child && child->ActiveSelf())
      if (auto row = child->GetComponent<CampaignQuestItem>()) rows.push_back(row);
  return rows;
}

// The tab finds entries by this number; an entry without an act answers 0.
int CampaignActItem::GetId() const { return _entry ? ActNumber(*_entry) : 0; }

// A getter with a side effect: a loaded image also tells the controller to show the entry.
// Repeated reads do no harm, since the controller ignores them at full alpha. A folded entry loads
// nothing, which spares the art of acts that are not open.
IconPreloader::Sprite CampaignActItem::GetMainImage() const {
  if (!_isFullViewOpened || !_entry) return nullptr;
  auto image = WidgetServices::Icons().LoadCampaignActImage(*_entry);
  if (!image) return nullptr;
  // The art is in memory: the entry can show at once.
  if (animController) animController->OnImageLoaded();
  return image;
}

// Builds the key from the two ids: chapter 1 and act 3 give "Chapter1_Act3_Name". The description
// uses the same pattern with "_Desc".
std::string CampaignActItem::ActName() const {
  if (!_entry || !_entry->ActId) return {};
  return LocalizationTerms::Get("Chapter" + _entry->ChapterId.Value() + "_Act" + _entry->ActId->Id.Value() + "_Name");
}
std::string CampaignActItem::ActDescription() const {
  if (!_entry || !_entry->ActId) return {};
  return LocalizationTerms::Get("Chapter" + _entry->ChapterId.Value() + "_Act" + _entry->ActId->Id.Value() + "_Desc");
}
RichText CampaignActItem::ActTask() const { return _entry ? CampaignActStateEx::GetTask(*_entry) : RichText(); }
std::string CampaignActItem::CurrentPointsText() const {
  return _entry ? DataFormatEx::ToCommaString(_entry->CurrentPoints) : std::string();
}
std::string CampaignActItem::GoalText() const {
  return _entry ? DataFormatEx::ToCommaString(_entry->Goal) : std::string();
}
bool CampaignActItem::IsStarted() const { return Is(_entry, CampaignItemStatus::CI_Started); }
bool CampaignActItem::IsDone() const { return Is(_entry, CampaignItemStatus::CI_Completed); }
bool CampaignActItem::IsClaimed() const { return Is(_entry, CampaignItemStatus::CI_Claimed); }
// IsStarted comes first because it also proves that _entry is not null.
bool CampaignActItem::ShowActionButton() const {
  return IsStarted() && CampaignActStateEx::NeedInternalAction(*_entry);
}
bool CampaignActItem::ShowQuestsListPanel() const { return IsStarted() && !_entry->ActiveQuests.empty(); }
RichText CampaignActItem::ActionButtonText() const {
  return _entry && _entry->Descriptor ? CampaignActStateEx::GetActionButtonText(*_entry) : RichText();
}

// Sends the claim and changes the entry only after the server has agreed.
void CampaignActItem::ClaimButtonClick() {
  ActionServiceClient* rpc = WidgetServices::Rpc();
  // An ended or unset lifetime means the answer would have no screen to come back to, so no
  // request is sent.
  if (!rpc || !_entry || !_entry->ActId || _lifetime.IsEmpty() || _lifetime.IsTerminated()) return;
  // The act is held separately because _entry can be replaced before the answer arrives. The log,
  // the new status and the claim window all concern the act that was pressed.
  const auto act = _entry;
  rpc->ClaimCampaignAct(act->ActId)
      ->Then(_lifetime, [this, self = engine::HandleOf(*this), act](const Ref<BoolAck>& ack) {
        if (!self || !ack) return;
        // A refusal shows the server's reason; the entry stays as it was.
        if (!ack->Result) {
          WidgetServices::ShowError(ack->ErrorMessageId);
          return;
        }
        Analytics::LogCompanyActComplited(act->ActId->Id.Value());
        // Set locally so that the redraw below already shows the act as claimed, without waiting
        // for the next campaign update.
        act->Status = CampaignItemStatus::CI_Claimed;
        if (auto ui = CampaignScreens::Ui())
          if (auto window = ui->GetTopWindow(WindowId::CampaignActClaim)) window->Open(act);
        // Redraws only if the entry still shows the claimed act; otherwise it has moved on and
        // must not be touched.
        if (_entry.Get() == act.Get()) OnActUpdated(_entry, false, false);
      });
}

void CampaignActItem::ActionButtonClick() {
  if (!_entry) return;
  if (auto action = CampaignActStateEx::InternalAction(*_entry)) action();
}

// Toggles, in spite of its name, so callers need to know the current state. The tab calls it on
// entries that Init has just folded, and OnActUpdated calls it only while the entry is open.
void CampaignActItem::OpenFullView() {
  _isFullViewOpened = !_isFullViewOpened;
  RaisePropertyChanged("IsFullViewOpened");
  // GetMainImage depends on the open state, so the image must be asked for again here.
  RaisePropertyChanged("MainImage");
  if (animController) animController->OnFullInfoOpened(_isFullViewOpened);
}

void CampaignActItem::OnParentTabDeactivated() {
  if (animController) animController->OnClose();
}

// ---- the act list

void CampaignActTab::Describe(engine::Members<CampaignActTab>& members) {
  using Self = CampaignActTab;
  members.Base<Tab>()
      .Field("_itemsContainer", &Self::_itemsContainer)
      .Field("_scrollRect", &Self::_scrollRect)
      .Field("_actTemplate", &Self::_actTemplate)
      .Property("WindowTitle", &Self::WindowTitle)
      .Property("HasActs", &Self::HasActs);
}

// The key's first letter is the Cyrillic capital Es, U+0421, not a Latin C; a retyped Latin letter
// makes a different key. Chapter indices start at 0 and keys at 1, so index 0 reads
// "_Chapter1_Title" after that letter.
std::string CampaignActTab::WindowTitle() const {
  return LocalizationTerms::Get("\u0421_Chapter" + std::to_string(_chapterIndex + 1) + "_Title");
}

// The count is cut at 0 before the cast, because -1 as a 32-bit unsigned number would be
// 4294967295. Without a game state there is nothing to count.
uint32_t CampaignActTab::GetNotificationsCount() const {
  return Game::HasState() ? static_cast<uint32_t>(std::max(0, State().Campaign().GetAllTasksCount())) : 0;
}

uint32_t CampaignActTab::GetCompletedNotificationsCount() const {
  return Game::HasState() ? static_cast<uint32_t>(std::max(0, State().Campaign().GetCompletedQuestsCount())) : 0;
}

// Picks the chapter, takes back last time's entries as spares, subscribes and then fills the list,
// at once or when the campaign's state arrives.
void CampaignActTab::ActivateCore(const std::any& data) {
  // The pointer form of any_cast gives null instead of throwing when the data is not an int, and
  // the tab then stays on the chapter it had.
  if (const auto* index = std::any_cast<int>(&data)) _chapterIndex = *index;
  // Indices outside the two chapters are pulled to the nearer end: 5 becomes 1.
  _chapterIndex = std::clamp(_chapterIndex, 0, 1);
  SetTitleKey("\u0421_Campaign_Name");
  auto& campaign = State().Campaign();
  // A pending popup flag means the list is to be kept as it stands, so only the act updates are
  // subscribed again. The exchange clears the flag, which limits this shortcut to one activation.
  if (std::exchange(_isPopupActive, false)) {
    campaign.SubscribeOnActChanged(Activation(), [this](const Ref<CampaignActState>& act) { OnActUpdated(act); });
    return;
  }
  // The entries shown last are taken again by this activation's acts (each put back to a fresh copy's state), so
  // that opening the list again does not copy every entry anew.
  DropSpareItems();
  // Leaves the shown list empty, so UpdateActItem finds no match and each act goes through
  // CreateActItem, which draws on these spares.
  _spareItems = std::exchange(_actsItemList, {});
  if (_itemsContainer) AnItemsPanel::PinToTop(_itemsContainer);
  _actsEntryList.clear();
  campaign.SubscribeOnActChanged(Activation(), [this](const Ref<CampaignActState>& act) { OnActUpdated(act); });
  campaign.SubscribeOnChapterCompleted(Activation(), [this] { OnChapterCompleted(); });
  if (auto ui = CampaignScreens::Ui())
    ui->SubscribeOnUIAction(Activation(), [this](UIActionKind kind, const engine::Handle<engine::Component>& source) {
      OnUIAction(kind, source);
    });
  if (!campaign.IsInited()) {
    // The campaign's state is still on its way: the tab waits behind the loading panel and fills once it has come
    // (or shows its empty text when none came).
    SetLoading(true);
    // The spares still show acts from last time and would be visible during the wait.
    // CreateActItem switches on those it takes.
    for (const auto& item : _spareItems)
      if (item) item->Object().SetActive(false);
    campaign.SubscribeOnManagerInitedAction(Activation(), [this] {
      SetLoading(false);
      ShowChapter();
    });
    return;
  }
  ShowChapter();
}

// Spares are dropped after the acts have taken what they need, and the rebind comes last so that
// HasActs is read from the finished list.
void CampaignActTab::ShowChapter() {
  SetCampaignState(State().Campaign().GetChapter(_chapterIndex), false);
  DropSpareItems();
  MakeBindReadyAndRebindAll();
}

void CampaignActTab::DropSpareItems() {
  // The list is emptied before the loop, which then walks its own copy.
  for (const auto& item : std::exchange(_spareItems, {})) {
    if (!item) continue;
    engine::SceneObject& object = item->Object();
    object.SetActive(false);
    object.Destroy();
    // Taking the object out of the container as well keeps it from counting in the list's height,
    // which the scroll is about to measure.
    object.SetParent({});
  }
  RaisePropertyChanged("HasActs");
}

// Fills the list from a chapter, opens the last act unless it is claimed, and scrolls there. A
// null chapter leaves the list empty.
void CampaignActTab::SetCampaignState(const Ref<ChapterState>& state, bool withAnim) {
  if (!state || Activation().IsTerminated()) return;
  _actsEntryList = CampaignScreens::ActsOf(state.Get());
  // Walks a copy because UpdateActItem can append to or assign into _actsEntryList, and an append
  // may invalidate iterators.
  for (const auto& act : std::vector(_actsEntryList)) UpdateActItem(act);
  if (!_actsEntryList.empty() && !Is(_actsEntryList.back(), CampaignItemStatus::CI_Claimed) && !_actsItemList.empty() &&
      _actsItemList.back())
    _actsItemList.back()->OpenFullView();
  // CreateActItem has already asked for an animated scroll for each new entry. This call replaces
  // the pending one, so withAnim decides how the list opens.
  StartScroll(withAnim);
}

// Updates the entry with the act's id or creates one when none has it.
void CampaignActTab::UpdateActItem(const Ref<CampaignActState>& act) {
  const int id = CampaignActStateEx::GetId(*act);
  const auto item =
      std::ranges::find_if(_actsItemList, [id](const auto& entry) { return entry && entry->GetId() == id; });
  if (item == _actsItemList.end()) {
    CreateActItem(act);
    return;
  }
  const auto state = std::ranges::find_if(
      _actsEntryList, [id](const auto& entry) { return entry && CampaignActStateEx::GetId(*entry) == id; });
  // CreateActItem adds to the entries but not to this list, so an act that first came through an
  // update joins it here, on its next one.
  if (state == _actsEntryList.end()) {
    _actsEntryList.push_back(act);
  } else {
    *state = act;
  }
  (*item)->OnActUpdated(act, false, false);
}

void CampaignActTab::CreateActItem(const Ref<CampaignActState>& act) {
  if (!_actTemplate || !_itemsContainer) return;
  engine::Handle<CampaignActItem> item;
  // Spares are taken in the order they were last shown, and handles that have gone empty are
  // skipped. Only when none is left is the template copied.
  while (!item && !_spareItems.empty()) {
    item = _spareItems.front();
    _spareItems.erase(_spareItems.begin());
  }
  if (item) {
    item->Object().SetActive(true);
  } else {
    item = AnItemsPanel::SpawnWidget(_itemsContainer, _actTemplate, true);
  }
  if (!item) return;
  // Activation() limits the entry's claim answers to this opening of the tab, which matters
  // because the entry can serve another act in the next.
  item->Init(act, Activation());
  _actsItemList.push_back(item);
  RaisePropertyChanged("HasActs");
  StartScroll(true);
}

// Takes an update from the campaign manager. Acts of the other chapter are ignored. Scrolling by
// hand is held off while heights change and is allowed again on the next frame.
void CampaignActTab::OnActUpdated(const Ref<CampaignActState>& act) {
  if (!act || CampaignActStateEx::GetChapterIndex(*act) != _chapterIndex) return;
  DisableScroll();
  const int id = CampaignActStateEx::GetId(*act);
  // Has to be asked before UpdateActItem, which would create the missing entry and make the answer
  // true.
  const bool known =
      std::ranges::any_of(_actsItemList, [id](const auto& entry) { return entry && entry->GetId() == id; });
  UpdateActItem(act);
  // A new act is appended last and arrives folded, so it is opened for the player. A known act
  // keeps the state the player left it in.
  if (!known && !_actsItemList.empty() && _actsItemList.back()) _actsItemList.back()->OpenFullView();
  StartRoutine(EnableScroll(), Activation());
}

void CampaignActTab::OnChapterCompleted() {
  if (auto ui = CampaignScreens::Ui())
    if (auto tab = ui->GetTab(WindowId::CampaignChapterSelect, 0)) tab->Open();
}

void CampaignActTab::OnUIAction(UIActionKind kind, const engine::Handle<engine::Component>& source) {
  if (kind == UIActionKind::TopWindowClosed && source) {
    // Closing the claim window is the moment to introduce the next act. The return keeps that same
    // closing from reaching the line below, which would dismiss the popup just raised.
    if (const auto* window = dynamic_cast<const CampaignActClaimWindow*>(source.Get())) {
      const auto& act = window->ClaimedAct();
      if (act && act->Descriptor && !act->Descriptor->TutorialEnabled) TryShowMiniPopup();
      return;
    }
  }
  // Any other action sends an empty text to the popup, which is how it is dismissed.
  if (_introMiniPopupIsVisible && CurrentPlugs().smallPopup) CurrentPlugs().smallPopup({});
}

// Speaks of the act that is current now, after the claim, not of the one claimed.
void CampaignActTab::TryShowMiniPopup() {
  const auto& act = State().Campaign().CurrentAct();
  if (!Is(act, CampaignItemStatus::CI_Started) || !act->ActId) return;
  // Act id 4 in the chapter with index 0 gives "CampaignMini4_Text_Chapter1". An act without such
  // a text raises no popup.
  const std::string message = TextOf("CampaignMini" + act->ActId->Id.Value() + "_Text_Chapter" +
                                     std::to_string(CampaignActStateEx::GetChapterIndex(*act) + 1));
  if (message.empty() || !CurrentPlugs().smallPopup) return;
  CurrentPlugs().smallPopup(message);
  _introMiniPopupIsVisible = true;
}

void CampaignActTab::StartScroll(bool withAnimation) {
  // Only the latest request counts: a routine still waiting for its frame is stopped before the
  // new one starts.
  _scrollRoutine.Stop();
  // The game's routines run while the tab is being switched on, which its own could not.
  _scrollRoutine = Game::RoutineProvider().StartRoutine(ScrollToCurrentAct(withAnimation, Activation()));
}

// Works out where the last act's entry should stand and moves the list there, with or without
// motion. Activation is passed by value as alive, because the routine runs on the game's provider
// and may resume after the tab has been left.
engine::Routine CampaignActTab::ScrollToCurrentAct(bool withAnimation, Lifetime alive) {
  co_await engine::EndOfFrame{};
  // With the first act current there is nothing above it to scroll past, so the list stays put and
  // no tutorial notice is sent from here.
  if (alive.IsTerminated() || State().Campaign().GetActNumber() == 1 || !_scrollRect) co_return;
  _scrollRect->StopMovement();
  if (!_itemsContainer || _actsItemList.empty() || !_actsItemList.back()) co_return;
  // The last entry's top at the top of the view, as far as the list goes.
  engine::ui::LayoutRebuilder::ForceRebuild(_itemsContainer);
  auto& container = _itemsContainer->Transform();
  // How far each entry's top lies below the list's top: the entries above it and their gaps.
  std::vector<std::pair<float, float>> spans;  // top and bottom
  // Sums all entries but the last, so it ends as the last entry's top. Heights 100 and 100 with
  // gaps of 10 give spans 0 to 100 and 110 to 210 and an offset of 220. Without a linear layout
  // group it stays 0 and the list goes to its top.
  float offset = 0;
  if (auto layout = _itemsContainer->GetComponent<engine::ui::LinearLayoutGroup>()) {
    for (std::size_t i = 0; i + 1 < _actsItemList.size(); ++i) {
      if (!_actsItemList[i]) continue;
      const float height = _actsItemList[i]->Object().Transform().LocalRect().height;
      spans.emplace_back(offset, offset + height);
      offset += height + layout->Spacing();
    }
  }
  const float view = _scrollRect->Object().Transform().LocalRect().height;
  // How far the list can travel, negative when it is shorter than the view. The max below then
  // makes the range 0 to 0, so the target is 0.
  const float room = container.LocalRect().height - view;
  float target = std::clamp(offset, 0.0f, std::max(0.0f, room));
  // A list too short to bring the last entry to the top ends where an entry begins, so that the view opens on no
  // sliver of the one above, as long as the last entry then still shows whole.
  const float lastBottom = offset + _actsItemList.back()->Object().Transform().LocalRect().height;
  // Entered only when the list ends before the last entry can reach the top. With entry heights
  // 100, 100 and 170, gaps of 10, a list height of 430 and a view of 300, the offset is 220 and
  // the target 130. The second entry spans 110 to 210 and is cut there; the last one ends at 390,
  // and 390 - 110 = 280 fits the view, so the target becomes 110.
  for (auto span = spans.rbegin(); span != spans.rend() && target < offset; ++span) {
    const auto [top, bottom] = *span;
    // Going upwards from the bottom, the first entry whose top is not below the target is the one
    // at the view's edge. It alone is considered, whether or not it is cut.
    if (top > target) continue;
    if (top < target && bottom > target && lastBottom - top <= view) target = top;
    break;
  }
  auto content = _itemsContainer;
  // Keeps its own handle to the list and tests it, since the tween calls it on frames long after
  // this routine has ended.
  const auto place = [content](float y) {
    if (!content) return;
    auto position = content->Transform().AnchoredPosition();
    position.y = y;
    content->Transform().SetAnchoredPosition(position);
  };
  if (!withAnimation) {
    place(target);
    // Sent once the list is in its final position, so that a tutorial step can rely on where the
    // entries are. The animated path sends it on completion.
    NotifyTutorial();
    co_return;
  }
  auto scroll = _scrollRect;
  // The routine ends here while the tween runs on, so stopping _scrollRoutine no longer affects
  // it. The completion uses this and is therefore bound to alive.
  engine::Tweens::Float(
      content, [content] { return content ? content->Transform().AnchoredPosition().y : 0.0f; }, place, target, 0.9f)
      .SetDelay(0.3f)
      .SetEase(engine::Ease::InOutQuart)
      .OnComplete(alive, [this, scroll] {
        if (scroll) scroll->StopMovement();
        NotifyTutorial();
      });
}

engine::Routine CampaignActTab::EnableScroll() {
  // One frame's wait lets the changed entries be laid out before the player can drag the list.
  co_await engine::NextFrame{};
  if (_scrollRect) _scrollRect->SetEnabled(true);
}

void CampaignActTab::DisableScroll() {
  if (_scrollRect) _scrollRect->SetEnabled(false);
}

void CampaignActTab::NotifyTutorial() {
  if (auto ui = CampaignScreens::Ui())
    ui->NotifyOnTutorialAction(engine::Handle<engine::Component>(engine::HandleOf(*this)));
}

// Hides the entries and stops a scroll that has not started. The explicit stop is needed because
// that routine belongs to the game's provider and not to this tab.
void CampaignActTab::DeactivateCore() {
  if (auto ui = CampaignScreens::Ui()) ui->AddDataToWindowStorage(WindowId::Quests, 0);
  for (const auto& item : _actsItemList)
    if (item) item->OnParentTabDeactivated();
  _isPopupActive = false;
  _scrollRoutine.Stop();
}

// ---- the chapters

void CampaignChapterItem::Describe(engine::Members<CampaignChapterItem>& members) {
  using Self = CampaignChapterItem;
  members.Field("_progressBar", &Self::_progressBar)
      .Property("MainImage", &Self::MainImage)
      .Property("ChapterName", &Self::ChapterName)
      .Property("DescText", &Self::DescText)
      .Property("IsDone", &Self::IsDone)
      .Property("ProgressBarText", &Self::ProgressBarText)
      .Action("OnClick", &Self::OnClick);
}

// Progress and the done mark are computed before the rebind, which reads them. A card without a
// chapter shows 0.
void CampaignChapterItem::Init(const Ref<ChapterState>& entry, int index) {
  _entry = entry;
  _index = index;
  _isDone = entry && entry->Status == CampaignItemStatus::CI_Claimed;
  _progress = entry ? CampaignScreens::ChapterProgress(*entry) : 0;
  if (_progressBar) _progressBar->SetValue(_progress);
  MakeBindReadyAndRebindAll();
}

IconPreloader::Sprite CampaignChapterItem::MainImage() const {
  return WidgetServices::Icons().LoadCampaignChapterImage(_index + 1);
}
// The index starts at 0 and the keys at 1, so the first card reads "Chapter1_Name".
std::string CampaignChapterItem::ChapterName() const {
  return LocalizationTerms::Get("Chapter" + std::to_string(_index + 1) + "_Name");
}
std::string CampaignChapterItem::DescText() const {
  return LocalizationTerms::Get("Chapter" + std::to_string(_index + 1) + "_Desc");
}
std::string CampaignChapterItem::ProgressBarText() const { return DataFormatEx::ToPersentString(_progress); }

void CampaignChapterItem::OnClick() {
  // The index travels as an int, the exact type CampaignActTab::ActivateCore asks for; any_cast
  // accepts no other type, not even a different integer.
  if (auto ui = CampaignScreens::Ui())
    if (auto tab = ui->GetTab(WindowId::Campaign, 0)) tab->Open(_index);
}

void CampaignChapterTab::Describe(engine::Members<CampaignChapterTab>& members) {
  using Self = CampaignChapterTab;
  members.Base<Tab>()
      .Field("_itemsContainer", &Self::_itemsContainer)
      .Field("_chapterTemplate", &Self::_chapterTemplate);
}

void CampaignChapterTab::ActivateCore(const std::any&) {
  SetTitleKey("Campaign/\u0421_Campaign_Name");
  AnItemsPanel::ClearContainer(_itemsContainer);
  if (_itemsContainer) AnItemsPanel::PinToTop(_itemsContainer);
  _chapterItemList.clear();
  SpawnChapteritems();
}

// Lists the claimed chapters followed by the current one and makes a card for each that exists.
void CampaignChapterTab::SpawnChapteritems() {
  const auto& state = State().Campaign().State();
  if (!state || !_chapterTemplate || !_itemsContainer) return;
  std::vector<Ref<ChapterState>> chapters = state->ClaimedChapters;
  chapters.push_back(state->CurrentChapter);
  for (std::size_t i = 0; i < chapters.size(); ++i) {
    // A null chapter is skipped but still uses up its index, so the cards after it keep their
    // right names and images.
    if (!chapters[i]) continue;
    auto card = AnItemsPanel::SpawnWidget(_itemsContainer, _chapterTemplate, true);
    if (!card) continue;
    card->Init(chapters[i], static_cast<int>(i));
    _chapterItemList.push_back(card);
  }
}

// ---- the claim window

void CampaignActClaimWindow::Describe(engine::Members<CampaignActClaimWindow>& members) {
  using Self = CampaignActClaimWindow;
  members.Base<TopWindow>()
      .Field("_animPivot", &Self::_animPivot)
      .Field("_rewardTemplate", &Self::_rewardTemplate)
      .Field("_rewardsPanel", &Self::_rewardsPanel)
      .Field("_bottomPanel", &Self::_bottomPanel)
      .Field("_textTemplate", &Self::_textTemplate)
      .Property("ActName", &Self::ActName)
      .Action("Close", &Self::Close);
}

std::string CampaignActClaimWindow::ActName() const {
  if (!_act || !_act->ActId) return {};
  return LocalizationTerms::Get("Chapter" + _act->ChapterId.Value() + "_Act" + _act->ActId->Id.Value() + "_Name");
}

// Takes the act from the data, or keeps the last one when the data holds none. The base Show runs
// before DoShowAnim, whose delays are bound to Showing(), and the armature is made before the
// animation that scales it.
void CampaignActClaimWindow::Show(const std::any& data) {
  if (const auto* act = std::any_cast<Ref<CampaignActState>>(&data)) _act = *act;
  _rewardList.clear();
  if (_act && _act->LootBag)
    for (const auto& item : _act->LootBag->Items)
      if (item) _rewardList.push_back(item);
  TopWindow::Show(data);
  FillReward();
  InitSkeletalAnim();
  MakeBindReadyAndRebindAll();
  DoShowAnim();
}

// However the window goes (its button, the back key, everything closed at once), its animations go with it: the
// idle loop left on the hidden armature kept asking for every frame.
void CampaignActClaimWindow::Hide(UIController* next) {
  // The queue goes first: a delayed AnimateIdle still waiting could otherwise start a new loop
  // after the kill below.
  ClearAnimQueue();
  if (_armature) engine::Tweens::Kill(_armature);
  TopWindow::Hide(next);
}

// Cards here have no click handler and open no hint, unlike those in an act's entry.
void CampaignActClaimWindow::FillReward() {
  AnItemsPanel::ClearContainer(_rewardsPanel);
  if (!_rewardTemplate || !_rewardsPanel) return;
  for (const auto& item : _rewardList) {
    auto card = AnItemsPanel::SpawnWidget(_rewardsPanel, _rewardTemplate, true);
    if (!card) continue;
    card->Init(*item, false);
    card->MakeBindReadyAndRebindAll();
  }
}

void CampaignActClaimWindow::InitSkeletalAnim() {
  // One armature at a time: the one of an earlier opening goes.
  if (_armature) _armature->Destroy();
  // Cleared at once, because the return below may leave the window without an armature and the
  // later steps test this handle.
  _armature = {};
  if (!_animPivot || !_textTemplate) return;
  auto armature = engine::SceneCloner::Clone(*_textTemplate, _animPivot);
  armature->SetName("Armature");
  armature->Transform().SetLocalPosition({0, 0, 0});
  armature->SetActive(true);
  _armature = armature;
}

// Sets the timeline: hidden at once, growing from 0.5 seconds, idling from 2.0. The growth takes
// 0.5 seconds, so the armature rests for one second in between.
void CampaignActClaimWindow::DoShowAnim() {
  ClearAnimQueue();
  // A lifetime nested in Showing(), so the two delayed steps end with the window and can also be
  // cancelled earlier on their own.
  _animQueue.emplace(Lifetimes::Define(Showing()));
  const Lifetime& queue = _animQueue->Lifetime();
  AnimateEmpty();
  engine::Tweens::DelayedCall(queue, 0.5f, [this] { AnimateShow(); });
  engine::Tweens::DelayedCall(queue, 2.0f, [this] { AnimateIdle(); });
}

// Dropping the definition cancels the steps still waiting. Tweens already running are not covered
// and have to be killed separately.
void CampaignActClaimWindow::ClearAnimQueue() { _animQueue.reset(); }

// The start pose. It also replaces the "Hide" left by the last closing, which would make Close
// ignore the button.
void CampaignActClaimWindow::AnimateEmpty() {
  _animation = "Empty";
  if (_armature) _armature->Transform().SetLocalScale({0, 0, 1});
  if (_bottomPanel) {
    _bottomPanel->Object().Transform().SetLocalScale({0.8f, 0.8f, 1});
    _bottomPanel->SetAlpha(0);
  }
}

void CampaignActClaimWindow::AnimateShow() {
  _animation = "Show";
  if (_armature) engine::Tweens::Scale(_armature, {1, 1, 1}, 0.5f).SetEase(engine::Ease::OutBack);
  if (_bottomPanel) {
    engine::Tweens::Scale(engine::HandleOf(_bottomPanel->Object()), {1, 1, 1}, 0.15f).SetEase(engine::Ease::OutBack);
    FadeGroup(_bottomPanel, 1, 0.2f);
  }
}

// The loop between the scale reached by then and 1.04 has no end of its own, so each way of
// closing has to kill it.
void CampaignActClaimWindow::AnimateIdle() {
  _animation = "Idle";
  if (_armature)
    engine::Tweens::Scale(_armature, {1.04f, 1.04f, 1}, 1.2f)
        .SetEase(engine::Ease::InOutSine)
        .SetLoops(engine::TweenNode::kInfinite, engine::LoopType::Yoyo);
}

// Cancels waiting steps so that none can grow the armature again, then stops the idle loop before
// shrinking, since both write the same scale.
void CampaignActClaimWindow::DoHideAnim() {
  ClearAnimQueue();
  _animation = "Hide";
  if (_armature) {
    engine::Tweens::Kill(_armature);
    engine::Tweens::Scale(_armature, {0, 0, 1}, 0.3f).SetEase(engine::Ease::InBack);
  }
  if (_bottomPanel) {
    FadeGroup(_bottomPanel, 0, 0.3f);
    engine::Tweens::Scale(engine::HandleOf(_bottomPanel->Object()), {0.9f, 0.9f, 1}, 0.15f)
        .SetEase(engine::Ease::InBack);
  }
}

// A second press during the closing motion is ignored, with _animation serving as the mark.
void CampaignActClaimWindow::Close() {
  if (!AcceptsInput() || _animation == "Hide") return;
  DoHideAnim();
  // The wait of 0.3 seconds matches the armature's shrink and the panel's fade. Bound to
  // Showing(), it does not close the window again if that has gone some other way meanwhile.
  engine::Tweens::DelayedCall(Showing(), 0.3f, [this] { CloseSelf(); });
}

}  // namespace orbisk

ORBISK_REGISTER_COMPONENT(orbisk::CampaignActItemAnimationController)
ORBISK_REGISTER_COMPONENT(orbisk::CampaignQuestItem)
ORBISK_REGISTER_COMPONENT(orbisk::CampaignActItem)
ORBISK_REGISTER_COMPONENT(orbisk::CampaignActTab)
ORBISK_REGISTER_COMPONENT(orbisk::CampaignChapterItem)
ORBISK_REGISTER_COMPONENT(orbisk::CampaignChapterTab)
ORBISK_REGISTER_COMPONENT(orbisk::CampaignActClaimWindow)
