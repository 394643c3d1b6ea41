/*
 * Finds what the player is to tap next and draws the arrow on it, either at once or through a
 * polled wait. Screen events enter through DispatchUIAction, which clears the overlays and tells
 * an act whether a newly opened tab is its to handle; the act then calls the pointing methods,
 * which end in the shared overlays. The act, the remembered tab and any held words are the state
 * kept between events. Callbacks that may run late check a lifetime before they touch the step or
 * the context.
 */
#include "tutorial/campaign/campaign_tutorial_step.h"

#include <algorithm>

#include "city/scene/city_collider.h"
#include "city/scene/place_component.h"
#include "city/tutorial/tutorial_city_controller.h"
#include "engine/scene/routine_provider.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/stage.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/selectable.h"
#include "protocol/messages.h"
#include "screens/campaign/campaign_screens.h"
#include "screens/city/construction_tab.h"
#include "screens/city/general_info_tab.h"
#include "screens/profile/event_info_tabs.h"
#include "screens/profile/vip_screens.h"
#include "state/player_state.h"
#include "tutorial/campaign/campaign_tutorial_context.h"
#include "tutorial/steps/tutorial_utils.h"
#include "tutorial/tutorial_manager.h"
#include "ui/generic_window.h"
#include "ui/tab.h"
#include "ui/tutorial/tutorial_value_object.h"
#include "ui/ui_manager.h"
#include "ui/widgets/game/build_tab_item.h"

namespace orbisk {
namespace {

constexpr int kCompleteQuests = 1;  // CampaignActKindEnum A_CompleteQuests

// The pointer form of any_cast gives null for an empty value or one of another type, so such a
// value simply is not contained and nothing is thrown.
bool Contains(const std::vector<BuildingType>& types, const std::any& value) {
  const auto* type = std::any_cast<BuildingType>(&value);
  return type && std::ranges::find(types, *type) != types.end();
}

// The anchor under `root` (anywhere when there is no root), pointed at; a root that has gone finds nothing.
bool PointAtAnchor(const CampaignTutorialContext& context, const CampaignTutorialStep::Transform& root, bool rooted,
                   const CampaignTutorialStep::Transform& container, TutorialAnchorKind kind, ArrowDirection direction,
                   bool autorotate) {
  engine::Handle<engine::SceneObject> anchor;
  // The caller fixes `rooted` when its search begins. Testing `root` alone would turn a tab closed
  // during a wait into a search of the whole scene, and the arrow could land on a button of the
  // same kind elsewhere.
  if (rooted) {
    if (!root) return false;
    anchor = TutorialUtils::FindButton(*root, kind);
  } else if (engine::Stage::HasCurrent()) {
    anchor = TutorialUtils::FindButtonInScene(engine::Stage::Current(), kind);
  }
  if (!anchor) return false;
  context.Overlays.ShowArrow(anchor, container, direction, autorotate);
  return true;
}

// The hero's or the VIP's level-up stands over the screen: they come over whatever the tutorial shows.
bool LevelUpShown() {
  if (!engine::Stage::HasCurrent()) return false;
  auto& stage = engine::Stage::Current();
  const auto hero = stage.FindObjectOfType<LevelUpWindow>();
  const auto vip = stage.FindObjectOfType<VipLevelUpWindow>();
  // A window object may be in the scene without being on show, so finding it is not enough.
  return (hero && hero->IsShowing()) || (vip && vip->IsShowing());
}

// Runs until `condition` becomes true, despite the name. Both parameters are taken by value
// because the coroutine's frame has to own them across its pauses. The lifetime is tested first,
// so the condition is not called once `until` has ended.
engine::Routine WaitWhile(Lifetime until, std::function<bool()> condition) {
  while (!until.IsTerminated() && !condition()) co_await engine::WaitSeconds{0.2f};
}

}  // namespace

UIManager* CampaignTutorialContext::Ui() const {
  TutorialManager* tutorial = Tutorial ? Tutorial() : nullptr;
  return tutorial ? tutorial->Ui() : nullptr;
}

CampaignTutorialStep::CampaignTutorialStep(const Lifetime& lifetime, const CampaignTutorialContext& context)
    : TutorialStep(lifetime, context.Routines), _context(context), _outer(lifetime) {
  // A level-up is told opened when its showing is queued, before it shows; the words wait from then. After the step's
  // own handling of the closing, so that words it hid then stay hidden.
  if (UIManager* ui = Ui())
    ui->OnUIAction().Subscribe(StepLifetime(), [this](UIActionKind kind,
                                                      const engine::Handle<engine::Component>& source) {
      // Both casts give null for any other source, an empty one included, so only these two
      // windows touch the flag or the held words.
      const bool levelUp = dynamic_cast<LevelUpWindow*>(source.Get()) || dynamic_cast<VipLevelUpWindow*>(source.Get());
      if (kind == UIActionKind::TopWindowOpened && levelUp) _levelUpComing = true;
      if (kind != UIActionKind::TopWindowClosed || !levelUp) return;
      _levelUpComing = false;
      // If the other level-up is still on show, the words stay held and its own closing brings
      // them.
      if (!_heldWords || LevelUpShown()) return;
      // The exchange empties the store before the words are shown, so one closing brings them
      // once. The binding owns its copy of the pair, so `key` stays valid after the temporary
      // optional is gone.
      const auto [key, position] = *std::exchange(_heldWords, std::nullopt);
      Overlays().ShowSmallLocale(key, position);
    });
}

void CampaignTutorialStep::HidePopups() {
  _heldWords.reset();
  Overlays().HidePopups();
}

void CampaignTutorialStep::ShowSmall(const std::string& key, PopupPosition position) {
  // The flag covers the gap between the queuing of a level-up and its showing; the look at the
  // scene covers one that was already up before this step subscribed. Only the latest words are
  // held: a second call replaces the first.
  if (_levelUpComing || LevelUpShown()) {
    _heldWords.emplace(key, position);
    return;
  }
  // Words held earlier are dropped here, else the next level-up to close would put them over these
  // newer ones.
  _heldWords.reset();
  Overlays().ShowSmallLocale(key, position);
}

// State and Manager dereference their accessors unchecked, so they need a context whose player
// state and tutorial are present. Ui and City answer with null or an empty handle instead, and
// their callers test for it.
PlayerState& CampaignTutorialStep::State() const { return *_context.State(); }
TutorialManager& CampaignTutorialStep::Manager() const { return *_context.Tutorial(); }
ITutorialOverlays& CampaignTutorialStep::Overlays() const { return _context.Overlays; }
UIManager* CampaignTutorialStep::Ui() const { return _context.Ui(); }
bool CampaignTutorialStep::IsPC() const { return _context.IsPC && _context.IsPC(); }

engine::Handle<TutorialCityController> CampaignTutorialStep::City() const {
  TutorialManager* tutorial = _context.Tutorial ? _context.Tutorial() : nullptr;
  return tutorial ? tutorial->TutorialCityController() : engine::Handle<TutorialCityController>();
}

bool CampaignTutorialStep::HasActiveController() const {
  UIManager* ui = Ui();
  return ui && ui->HasActiveController();
}

engine::Handle<Tab> CampaignTutorialStep::CurrentTab() const {
  UIManager* ui = Ui();
  auto* window = ui ? dynamic_cast<GenericWindow*>(ui->GetCurrentController()) : nullptr;
  return window ? window->GetCurrentTab() : engine::Handle<Tab>();
}

bool CampaignTutorialStep::IsComplete() const {
  if (!_act) return false;
  if (_act->Status == CampaignItemStatus::CI_Completed) return true;
  // Only an act of quests can be completed through its quests; an act of another kind, or one
  // without a descriptor, waits for its own status.
  if (!_act->Descriptor || _act->Descriptor->ActKind != kCompleteQuests) return false;
  // With one quest started and one completed the act is not complete; once neither is started it
  // is. An empty list also counts as complete, and null entries are passed over.
  return std::ranges::none_of(_act->ActiveQuests, [](const Ref<CampaignQuestState>& quest) {
    return quest && quest->Status == CampaignItemStatus::CI_Started;
  });
}

void CampaignTutorialStep::OnQuestUpdated(const Ref<CampaignQuestState>& quest) {
  if (!quest || !_act || !quest->QuestId) return;
  // The entry is replaced in the very act that Act() hands out. A quest whose id is not in the
  // list is ignored, not added.
  for (auto& entry : _act->ActiveQuests) {
    if (entry && entry->QuestId && entry->QuestId->Id == quest->QuestId->Id) {
      entry = quest;
      return;
    }
  }
}

void CampaignTutorialStep::PointAtPlace(const engine::Handle<PlaceComponent>& place) {
  if (!place) return;
  const auto plate = place->GetComponent<CityCollider>();
  // A plate already at the pointed priority is left alone. Pointing twice at one place therefore
  // adds no second bracket, whose `kept` would be the raised value and not the original one.
  if (plate && plate->Priority() < CityCollider::kPointedPlatePriority) {
    const int kept = plate->Priority();
    StepLifetime().AddBracket([plate] { plate->SetPriority(CityCollider::kPointedPlatePriority); },
                              [plate, kept] {
                                // The place may have left the scene by the time the step ends, so
                                // the handle is tested again.
                                if (plate) plate->SetPriority(kept);
                              });
  }
  ShowArrow(place->ObjectHandle(), {}, ArrowDirection::ToDown, false);
}

bool CampaignTutorialStep::TryFindButton(const Transform& root, const Transform& container, TutorialAnchorKind kind,
                                         ArrowDirection direction, bool autorotate) const {
  return PointAtAnchor(_context, root, static_cast<bool>(root), container, kind, direction, autorotate);
}

void CampaignTutorialStep::FindButtonInRoutine(const Transform& root, const Transform& container,
                                               TutorialAnchorKind kind, ArrowDirection direction, bool autorotate) {
  // The wait holds nothing of the step, so that the opening's wait may run on after it (DetachMyRoutine); it ends
  // with the campaign tutorial at the latest.
  WaitForTrueThenAction(
      [&context = _context, outer = _outer, root, rooted = static_cast<bool>(root), container, kind, direction,
       autorotate] {
        // A terminated tutorial answers true, which ends the wait with no arrow; the test stands
        // first so that `context` is not used after that.
        return outer.IsTerminated() || PointAtAnchor(context, root, rooted, container, kind, direction, autorotate);
      },
      nullptr);
}

bool CampaignTutorialStep::PointAtTheGoToInTheTab(const Ref<CampaignQuestState>& quest) {
  const auto tab = CurrentTab();
  // The cast also fails on a missing tab, so `tab` can be dereferenced below.
  if (!dynamic_cast<CampaignActTab*>(tab.Get())) return false;
  HideArrow();
  if (!quest) {
    FindButtonInRoutine(tab->ObjectHandle(), {}, TutorialAnchorKind::ButtonCampaignAction, ArrowDirection::ToUp, false);
    return true;
  }
  // The quest's row comes in with the act's entry: the wait looks for the row, then for its go-to. The act's quests
  // stand one above another, so the go-to is pointed at from the side, where from below the arrow ended between two.
  WaitForTrueThenAction(
      [&context = _context, outer = _outer, root = tab->ObjectHandle(), value = std::any(quest)] {
        // A tab that has gone ends the wait, since its row can no longer come. A missing row or
        // button further down only means not yet, and the wait goes on.
        if (outer.IsTerminated() || !root) return true;
        const Transform row = TutorialUtils::FindTabItemTarget(*root, value);
        const Transform button =
            row ? TutorialUtils::FindButton(*row, TutorialAnchorKind::ButtonCampaignQuestAction) : Transform();
        if (!button) return false;
        context.Overlays.ShowArrow(button, {}, ArrowDirection::ToLeft, false);
        return true;
      },
      nullptr);
  return true;
}

// Only `until` or the condition ends this wait, so whatever `condition` captures has to live at
// least as long as `until`.
void CampaignTutorialStep::WaitUntil(const Lifetime& until, std::function<bool()> condition) {
  Routines().StartRoutine(WaitWhile(until, std::move(condition)));
}

bool CampaignTutorialStep::HasBuildingOfLevel(BuildingType type, int level) const {
  BuildingWithLevel building;
  building.BuildingType = type;
  building.Level = level;
  return State().City().GetBuildinsCountWithLevel(building) > 0;
}

bool CampaignTutorialStep::DispatchUIAction(UIActionKind kind, const engine::Handle<engine::Component>& source,
                                            bool hidePopups, bool rememberTab,
                                            const std::function<void()>& onAllClosed) {
  // The clearing comes before anything else, so an arrow or popup that `onAllClosed` or the
  // calling act shows next is not wiped by the same event.
  HideArrow();
  if (hidePopups) HidePopups();
  if (kind == UIActionKind::PopupOpened) ClearCurrentTab();
  if (kind == UIActionKind::UIClosed) {
    ClearCurrentTab();
    if (onAllClosed) onAllClosed();
    return false;
  }
  // An opened popup ends here with false, its tab already forgotten above. A tab opened on a
  // complete act also gives false, and the tab remembered before it stays.
  if (kind != UIActionKind::TabOpened || IsComplete()) return false;
  if (!source) {
    ClearCurrentTab();
    return false;
  }
  if (rememberTab) SetCurrentTab(source->ObjectHandle());
  return true;
}

// The quest line stands at the bottom of the HUD in both layouts: the arrow comes down onto it from the city above,
// where an arrow from below would lie over the phone's chat strip (and under the tutorial's small popup).
void CampaignTutorialStep::FindCampaignButton() {
  FindButtonInRoutine({}, {}, TutorialAnchorKind::ButtonQuests, ArrowDirection::ToDown, false);
}

void CampaignTutorialStep::FindFreeButton() {
  StopMyRoutine();
  // The search is narrowed to a tab only if one was remembered, through DispatchUIAction with
  // `rememberTab` or SetCurrentTab.
  if (_currentTab) {
    FindButtonInRoutine(_currentTab, {}, TutorialAnchorKind::ButtonBoostFree, ArrowDirection::ToUp, false);
    return;
  }
  FindButtonInRoutine({}, {}, TutorialAnchorKind::ButtonBoostFree,
                      IsPC() ? ArrowDirection::ToUp : ArrowDirection::ToDown, false);
}

void CampaignTutorialStep::ShowBuilding(BuildingType type, std::function<bool()> condition) {
  if (condition && !condition()) return;
  const Ref<CityCellId> cell = State().City().GetCellIdOfMaxLevelBuilding(type);
  const auto city = City();
  if (!cell || !city) return;
  const int place = cell->Id;
  // The camera's flight may outlast the step. `alive` is a copy held by the callback and is tested
  // before `this` is used; without it the callback could reach a destroyed step.
  city->SetFocusToBuilding(place, [this, alive = StepLifetime(), place, condition] {
    if (alive.IsTerminated()) return;
    // An act completed while the camera moved points at the campaign instead.
    if (IsComplete()) return;
    if (HasActiveController() && condition && !condition()) return;
    // The city and the place are looked up afresh by the id, as either may have gone during the
    // flight.
    const auto city = City();
    const auto target = city ? city->GetPlaceById(place) : engine::Handle<PlaceComponent>();
    if (target) ShowArrow(target->ObjectHandle(), {}, ArrowDirection::ToDown, true);
  });
}

void CampaignTutorialStep::ProcessConstructionTab(ConstructionTab& tab, BuildingType building) {
  ProcessConstructionTab(tab, std::vector<BuildingType>{building}, BuildingType::EmptyBuilding);
}

void CampaignTutorialStep::ProcessConstructionTab(ConstructionTab& tab, const std::vector<BuildingType>& buildings,
                                                  BuildingType highlight) {
  const auto& container = tab.ItemsContainer();
  if (!container) return;
  // Inactive entries are included so that one switched off at the moment still gets its state set
  // and can be the target.
  const auto items = container->GetComponentsInChildren<BuildTabItem>(engine::Inactive::Include);
  engine::Handle<BuildTabItem> target;
  for (const auto& item : items) {
    const std::any value = item->GetTutorialValue();
    item->SetItemActive(Contains(buildings, value));
    const auto* type = std::any_cast<BuildingType>(&value);
    // With `highlight` set to EmptyBuilding the first listed entry in the menu's order wins, not
    // the first in `buildings`: for a list of B, A and a menu showing A, B the arrow goes to A.
    const bool wanted =
        highlight != BuildingType::EmptyBuilding ? type && *type == highlight : Contains(buildings, value);
    // The loop runs on after the target is found because the remaining entries still need their
    // active state set.
    if (!target && wanted) target = item;
  }
  if (!target) return;
  // The rows stand one above another, so the arrow points at the row's button from the side: from its right, over
  // the window's edge, where the list leaves room (a PC), else from its left.
  const auto button = target->GetComponentInChildren<engine::ui::Selectable>();
  ShowArrow(button ? button->ObjectHandle() : target->ObjectHandle(), container->Parent(), ArrowDirection::ToLeft,
            false);
}

void CampaignTutorialStep::ProcessGeneralInfoTab(GeneralInfoTab& tab, BuildingType building) {
  ProcessGeneralInfoTab(tab, std::vector<BuildingType>{building});
}

void CampaignTutorialStep::ProcessGeneralInfoTab(GeneralInfoTab& tab, const std::vector<BuildingType>& buildings) {
  TutorialAnchorKind kind = TutorialAnchorKind::ButtonBuild;
  // The list is not consulted while an upgrade runs: the speed-up is pointed at whatever the
  // building's type.
  if (tab.GetWindowState() == WindowState::Upgrading) {
    kind = TutorialAnchorKind::ButtonBoostFree;
  } else if (!Contains(buildings, tab.GetTutorialValue())) {
    return;
  }
  // The tab is searched once, without a wait; if the button is not there, no arrow is shown.
  TryFindButton(tab.ObjectHandle(), {}, kind, ArrowDirection::ToUp, false);
}

CampaignTutorialStep::Transform CampaignTutorialStep::FindTabItemTarget(const Tab& tab, const std::any& value) {
  return TutorialUtils::FindTabItemTarget(tab.Object(), value);
}

bool CampaignTutorialStep::SetArrowToTabItemTarget(const Tab& tab, const std::any& value) {
  const Transform target = FindTabItemTarget(tab, value);
  if (!target) return false;
  const auto scroll = tab.Object().GetComponentInChildren<engine::ui::ScrollView>();
  // Without a scroll view the container is empty and the arrow is not tied to one.
  ShowArrow(target, scroll ? scroll->ObjectHandle() : Transform(), ArrowDirection::ToUp, true);
  return true;
}

std::vector<Ref<BuildingWithLevel>> CampaignTutorialStep::GetTargetsBuildBuildings() const {
  std::vector<Ref<BuildingWithLevel>> targets;
  if (!_act) return targets;
  // The act's target goes in first and the quests' follow in their order. Duplicates are not
  // merged: if the act and a quest name the same building and level, both entries stay or both go.
  if (_act->Descriptor && _act->Descriptor->Building) targets.push_back(_act->Descriptor->Building);
  for (const auto& quest : _act->ActiveQuests) {
    if (quest && quest->Status == CampaignItemStatus::CI_Started && quest->Descriptor && quest->Descriptor->Building)
      targets.push_back(quest->Descriptor->Building);
  }
  const auto& city = State().City();
  // Walking from the back keeps the indexes still to visit valid after an erase. The test reads
  // the index before lowering it, so three targets are visited as 2, 1, 0, and an empty list is
  // not entered although the index is unsigned.
  for (auto index = targets.size(); index-- > 0;) {
    const auto& target = targets[index];
    const auto standing = city.GetAllStateBuildingsByType(target->BuildingType);
    if (std::ranges::any_of(standing, [&](const Ref<BuildingWithLevel>& b) { return b && b->Level == target->Level; }))
      targets.erase(targets.begin() + static_cast<std::ptrdiff_t>(index));
  }
  return targets;
}

void CampaignTutorialStep::SendProgress(int act) {
  if (TutorialManager* tutorial = _context.Tutorial ? _context.Tutorial() : nullptr) tutorial->SendAnalitics(act);
}

void CampaignTutorialStep::Destroy() {
  StopMyRoutine();
  Dispose();
  // Without an act, the base IsComplete answers false and GetTargetsBuildBuildings returns an
  // empty list, so a late call finds nothing to work on.
  _act = nullptr;
  _currentTab = {};
}

}  // namespace orbisk
