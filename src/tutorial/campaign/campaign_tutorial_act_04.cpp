// Act 4: the act's research: the Academy, its research categories, the Economy tree, the research's card and its
// info tab, then the free speed-up.
#include "game/game.h"
#include "screens/city/general_info_tab.h"
#include "screens/research/research_categories_tab.h"
#include "screens/research/research_tree_tab.h"
#include "state/client_research_manager.h"
#include "state/player_state.h"
#include "tutorial/campaign/campaign_tutorial_acts.h"
#include "tutorial/steps/tutorial_utils.h"
#include "ui/generic_window.h"
#include "ui/ui_manager.h"

namespace orbisk {

CampaignTutorialAct_04::CampaignTutorialAct_04(const Ref<CampaignActState>& act, const Lifetime& lifetime,
                                               const CampaignTutorialContext& context)
    : CampaignTutorialStep(lifetime, context) {
  SetAct(act);
  if (act && act->Descriptor) _research = act->Descriptor->Research;
  State().ResearchLab().ListenResearchesChange(StepLifetime(),
                                               [this](const Ref<ResearchInfo>& info) { OnResearchChanged(info); });
}

PopupPosition CampaignTutorialAct_04::mainPopupPosition() const {
  return IsPC() ? PopupPosition::Bottom : PopupPosition::Upper;
}

void CampaignTutorialAct_04::OnTutorialAction(const std::any& action) {
  if (!TutorialUtils::IsAnchor(action, TutorialAnchorKind::ButtonClaimLevelUp)) HideArrow();
}

void CampaignTutorialAct_04::OnUIAction(UIActionKind kind, const engine::Handle<engine::Component>& source) {
  // A top window closing leaves the arrow and the popup as they are (the level-up's over the Academy), but for the
  // claim's of the act before over the campaign's tab, which shows this act's go-to.
  if (kind == UIActionKind::TopWindowClosed) {
    if (!IsComplete()) PointAtTheGoToInTheTab();
    return;
  }
  if (!DispatchUIAction(kind, source, true, true, [this] { ProcessCity(); })) return;
  const std::string researchId = _research ? _research->ResearchId.Value() : std::string();
  if (auto* info = dynamic_cast<GeneralInfoTab*>(source.Get())) {
    const std::any value = info->GetTutorialValue();
    if (const auto* type = std::any_cast<BuildingType>(&value); type && *type == BuildingType::Academy) {
      const auto window = info->GetComponentInParent<GenericWindow>(engine::Inactive::Include);
      if (const auto button = window ? window->GetTabTransform<ResearchCategoriesTab>() : Transform())
        ShowArrow(button, {}, ArrowDirection::ToUp, false);
    } else if (const auto* id = std::any_cast<std::string>(&value); id && !id->empty() && *id == researchId) {
      if (info->GetWindowState() == WindowState::Upgrading) {
        FindButtonInRoutine(info->ObjectHandle(), {}, TutorialAnchorKind::ButtonBoostFree, ArrowDirection::ToUp, false);
      } else {
        TryFindButton(info->ObjectHandle(), {}, TutorialAnchorKind::ButtonBuild, ArrowDirection::ToUp, false);
      }
    }
  }
  if (auto* categories = dynamic_cast<ResearchCategoriesTab*>(source.Get())) {
    Overlays().HideArrow(true);
    categories->InitResearchVisualGroupForTutorial(ResearchVisualGroup::Economy);
    // A PC's fields stand in two columns right below the window's tabs, Economy first at the left: the arrow points
    // at it from its left, over the window's edge, where from above it lay over the tabs' names and the heading.
    TryFindButton(categories->ObjectHandle(), {}, TutorialAnchorKind::AcademyEconomic,
                  Game::IsPCVersion() ? ArrowDirection::ToRight : ArrowDirection::ToDown, false);
  }
  if (auto* tree = dynamic_cast<ResearchTreeTab*>(source.Get())) {
    Overlays().HideArrow(true);
    // Beside the step's own wait, but it ends with the step: a card found later raises no stray arrow.
    WaitUntil(StepLifetime(), [this, tree = engine::HandleCast<ResearchTreeTab>(source), researchId] {
      if (!tree) return false;
      const Transform card = FindTabItemTarget(*tree, researchId);
      if (!card) return false;
      const auto& items = tree->ItemsContainer();
      const Transform parent = items ? items->Parent() : Transform();
      ShowArrow(card, parent ? parent->Parent() : Transform(), ArrowDirection::ToUp, true);
      return true;
    });
  }
}

void CampaignTutorialAct_04::OnActUpdated(const Ref<CampaignActState>& act) {
  SetAct(act);
  // The research's end can close the screens before the act's completion arrives: the hint to open the Academy goes,
  // and the manager points at the campaign.
  if (!IsComplete()) return;
  HidePopups();
  HideArrow();
}

void CampaignTutorialAct_04::ProcessCity() {
  if (IsComplete()) return;
  if (State().ResearchLab().CheckQueueIsEmpty()) {
    ShowSmall("CampaignTut7_Text", mainPopupPosition());
    ShowBuilding(BuildingType::Academy);
  } else {
    FindFreeButton();
  }
}

void CampaignTutorialAct_04::OnResearchChanged(const Ref<ResearchInfo>& info) {
  const auto& research = info ? info->Research : nullptr;
  if (research && _research && research->ResearchId == _research->ResearchId && research->Level == _research->Level) {
    if (UIManager* ui = Ui()) ui->CloseAll();
    return;
  }
  const auto tab = CurrentTab();
  if (dynamic_cast<GeneralInfoTab*>(tab.Get()))
    FindButtonInRoutine(tab->ObjectHandle(), {}, TutorialAnchorKind::ButtonBoostFree, ArrowDirection::ToUp, false);
}

void CampaignTutorialAct_04::Finish() {
  SendProgress(4);
  CampaignTutorialStep::Finish();
}

}  // namespace orbisk
