// CampaignTutorialStep: the base of the campaign tutorial's steps (the opening, one step per act, the closing). It
// holds the act it guides, kept current from the campaign's pushes, decides when the act counts as complete, and
// offers what every act does to point the arrow: at a button found by its anchor (at once or by waiting for it), at
// a building place, at the build menu's entries, at a building's info tab and at a list's row.
//
// A step has at most one wait for a button; starting another stops it, and so does the end of the step.
#pragma once

#include <any>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/ref.h"
#include "engine/scene/handle.h"
#include "protocol/forward.h"
#include "tutorial/campaign/tutorial_overlays.h"
#include "tutorial/steps/tutorial_step.h"
#include "tutorial/tutorial_steps.h"
#include "ui/tutorial/tutorial_anchor_kind.h"

namespace orbisk {

namespace engine {
class SceneObject;
}
class ConstructionTab;
class GeneralInfoTab;
class PlaceComponent;
class PlayerState;
class Tab;
class TutorialCityController;
class TutorialManager;
class UIManager;
struct CampaignTutorialContext;
enum class BuildingType : int32_t;

class CampaignTutorialStep : public TutorialStep, public ICampaignTutorialStep {
 public:
  using Transform = engine::Handle<engine::SceneObject>;

  CampaignTutorialStep(const Lifetime& lifetime, const CampaignTutorialContext& context);

  Ref<CampaignActState> Act() const override { return _act; }
  // Complete: the act is completed, or it asks for quests and none of them is still started.
  bool IsComplete() const override;
  bool InProgress() const override { return true; }
  void Start() override {}
  void Finish() override { TutorialStep::Finish(); }
  void OnTutorialAction(const std::any& action) override { (void)action; }
  void OnUIAction(UIActionKind kind, const engine::Handle<engine::Component>& source) override {
    (void)kind;
    (void)source;
  }
  void OnActUpdated(const Ref<CampaignActState>& act) override { _act = act; }
  // Replaces the act's quest of the same id with the new state.
  void OnQuestUpdated(const Ref<CampaignQuestState>& quest) override;
  void Init() override {}
  virtual void CheckProgress() {}
  void FindCampaignButton() override;
  void SubscribeOnFinish(const Lifetime& lifetime, std::function<void()> callback) override {
    TutorialStep::SubscribeOnFinish(lifetime, std::move(callback));
  }

  // The build menu: only the listed types' entries active; the arrow on `highlight`'s entry, or on the first
  // listed one when `highlight` is EmptyBuilding.
  void ProcessConstructionTab(ConstructionTab& tab, BuildingType building);
  void ProcessConstructionTab(ConstructionTab& tab, const std::vector<BuildingType>& buildings, BuildingType highlight);
  // A building's info tab: the free speed-up while it upgrades, else the build button for the listed types.
  void ProcessGeneralInfoTab(GeneralInfoTab& tab, BuildingType building);
  void ProcessGeneralInfoTab(GeneralInfoTab& tab, const std::vector<BuildingType>& buildings);

  // The building targets still to reach: the act's, then its started quests', less those standing at that level.
  std::vector<Ref<BuildingWithLevel>> GetTargetsBuildBuildings() const;
  // Stops the wait, ends the step and forgets its act and tab.
  void Destroy();

 protected:
  const CampaignTutorialContext& Context() const noexcept { return _context; }
  PlayerState& State() const;
  TutorialManager& Manager() const;
  ITutorialOverlays& Overlays() const;
  engine::Handle<TutorialCityController> City() const;
  UIManager* Ui() const;
  bool IsPC() const;
  // Whether a screen is open.
  bool HasActiveController() const;
  // The current window's current tab; none without one.
  engine::Handle<Tab> CurrentTab() const;

  // Acts 8 and 9: the city's Kingdom button stays inactive while the act is not in its release status, for as long
  // as the step lasts (defined beside the rule, with those acts).
  void KeepKingdomButtonLocked(CampaignItemStatus release);

  void HideArrow() { Overlays().HideArrow(false); }
  void HidePopups();
  // The words wait while the hero's or the VIP's level-up stands over the screen, which they would cover, and come
  // once it has closed, unless the step hid its words meanwhile.
  void ShowSmall(const std::string& key, PopupPosition position);
  void ShowArrow(const Transform& target, const Transform& container, ArrowDirection direction, bool autorotate) {
    Overlays().ShowArrow(target, container, direction, autorotate);
  }
  // The arrow down at a free place to build on; for as long as the step lasts the place takes the taps of a building
  // in front of it that stands over it, so that the place lit up is tapped wherever it shows.
  void PointAtPlace(const engine::Handle<PlaceComponent>& place);
  // Points at the anchor of that kind under `root` (anywhere when none); false, showing nothing, when absent.
  bool TryFindButton(const Transform& root, const Transform& container, TutorialAnchorKind kind,
                     ArrowDirection direction, bool autorotate) const;
  // Replaces the step's wait by one that points at the anchor once it is shown, looking every 0.2 s.
  void FindButtonInRoutine(const Transform& root, const Transform& container, TutorialAnchorKind kind,
                           ArrowDirection direction, bool autorotate);
  // A top window (the claim's of the act before) has gone from over the campaign's tab: the tab shows this act now,
  // and the arrow waits there for the act's go-to, or for `quest`'s go-to in an act of quests. False, leaving the
  // arrow as it is, when the current screen is not the campaign's tab.
  bool PointAtTheGoToInTheTab(const Ref<CampaignQuestState>& quest = nullptr);
  // The free speed-up button: in the current tab, or anywhere (up on the PC, down elsewhere).
  void FindFreeButton();
  // The camera to the highest building of the type, then the arrow down on its place; `condition`, when given,
  // must hold before and, while a screen is open, after the flight.
  void ShowBuilding(BuildingType type, std::function<bool()> condition = {});
  // The first shown row under the tab that stands for `value`.
  static Transform FindTabItemTarget(const Tab& tab, const std::any& value);
  // The arrow up on that row, kept within the tab's scroll view; false without the row.
  bool SetArrowToTabItemTarget(const Tab& tab, const std::any& value);
  // The common handling of a UI action: the overlays cleared (the popups too when `hidePopups`), the current tab
  // forgotten on a popup and on all screens closed, and `onAllClosed` run on the latter. True for a tab opened while
  // the act is not complete, which the act then handles; the tab becomes the current one when `rememberTab`.
  bool DispatchUIAction(UIActionKind kind, const engine::Handle<engine::Component>& source, bool hidePopups,
                        bool rememberTab, const std::function<void()>& onAllClosed);
  // Stores the act number as the tutorial's progress, while the tutorial runs.
  void SendProgress(int act);
  // A wait beside the step's own, which ends with `until` or when `condition` holds; checked every 0.2 s.
  void WaitUntil(const Lifetime& until, std::function<bool()> condition);
  // Only Normal buildings of the type at that level or above count.
  bool HasBuildingOfLevel(BuildingType type, int level) const;

  void SetAct(const Ref<CampaignActState>& act) { _act = act; }
  const Transform& CurrentTabTransform() const noexcept { return _currentTab; }
  void SetCurrentTab(Transform tab) { _currentTab = std::move(tab); }
  void ClearCurrentTab() { _currentTab = {}; }
  // The lifetime the step was made under: the campaign tutorial's.
  const Lifetime& OuterLifetime() const noexcept { return _outer; }

 private:
  const CampaignTutorialContext& _context;
  Lifetime _outer;
  Ref<CampaignActState> _act;
  Transform _currentTab;
  // A level-up has been asked for and has not closed yet; the words that wait beneath it, with where they stand.
  bool _levelUpComing = false;
  std::optional<std::pair<std::string, PopupPosition>> _heldWords;
};

}  // namespace orbisk
