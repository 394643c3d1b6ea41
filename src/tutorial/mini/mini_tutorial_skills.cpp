#include "engine/scene/scene_object.h"
#include "game/game.h"
#include "protocol/messages.h"
#include "screens/hero/hero_doll_tab.h"
#include "screens/hero/hero_skill_upgrade_tab.h"
#include "screens/hero/hero_skills_tree_tab.h"
#include "state/player_state.h"
#include "tutorial/mini/mini_tutorials.h"
#include "tutorial/overlays/tutorial_arrow.h"
#include "tutorial/overlays/tutorial_popups_manager.h"
#include "tutorial/steps/tutorial_utils.h"

namespace orbisk {
namespace {

// How many counted tab openings each of the tour's tabs is followed for: the doll once, the tree up to the third
// and the upgrade page up to the fourth.
constexpr int kDollLimit = 2;
constexpr int kTreeLimit = 4;
constexpr int kUpgradeLimit = 5;

}  // namespace

MiniTutorialSkills::MiniTutorialSkills(const Lifetime& lifetime, engine::IRoutineProvider& routines)
    : MiniTutorialStep(lifetime, routines, MiniTutorialKind::UpgradeHeroSkills) {}

bool MiniTutorialSkills::CanStart() const {
  return Game::HasState() && MiniTutorialRules::SkillsCanStart(Game::State(), MarkDone);
}

void MiniTutorialSkills::Start() {
  if (!CanStart()) {
    Finish();
    return;
  }
  SubscribeToActions();
}

void MiniTutorialSkills::Finish() { MiniTutorialStep::Finish(); }

void MiniTutorialSkills::OnTutorialAction(const std::any& action) {
  const auto anchor = AnchorKindOf(action);
  if (anchor && *anchor != TutorialAnchorKind::ButtonHeroSkills) Finish();
}

void MiniTutorialSkills::OnUIAction(UIActionKind kind, const engine::Handle<engine::Component>& source) {
  if (kind == UIActionKind::UIClosed) {
    Finish();
    return;
  }
  if (kind != UIActionKind::TabOpened) return;
  auto* tab = SourceAs<Tab>(source);
  if (!tab) {
    Finish();
    return;
  }
  auto counted = [this](int limit) {
    ++clickCounter;
    if (clickCounter < limit) return true;
    Finish();
    return false;
  };
  if (auto* doll = SourceAs<Hero_DollTab>(source)) {
    if (!counted(kDollLimit)) return;
    TutorialUtils::TryFindButton(doll->ObjectHandle(), TutorialAnchorKind::ButtonHeroSkills, ArrowDirection::ToDown,
                                 false);
    // On a phone the hero's name and its orders head the doll: the words stand at its foot, below the points.
    popup().ShowSmallLocale("TutorialText_HeroSkills1",
                            Game::IsPCVersion() ? PopupPosition::Upper : PopupPosition::Bottom);
    if (const auto body = FindNamed(doll->Object(), "body")) KeepPopupClearOfPage(*body);
    return;
  }
  if (auto* tree = SourceAs<HeroSkillsTreeTab>(source)) {
    if (!counted(kTreeLimit)) return;
    popup().Hide();
    if (tree->TalentsCategory() == HeroTalentVisualGroup::Main) {
      // The other tree's button: the window's second tab, or on the PC the switch of the doll's panel.
      engine::Handle<engine::SceneObject> other;
      if (HostedInAnotherTab(*tree)) {
        if (auto host = tree->Object().Parent()) {
          if (auto hostTab = host->GetComponentInParent<Tab>(engine::Inactive::Include))
            other = FindNamed(hostTab->Object(), "InvadersTree");
        }
      } else if (auto* window = tree->ParentWindow()) {
        other = window->GetTabTransform(1);
      }
      ArrowAt(other, ArrowDirection::ToUp);
      return;
    }
    const auto container = tree->ItemsContainer();
    if (!container) return;
    for (const auto& card : container->GetComponentsInChildren<HeroSkillsTreeCard>(engine::Inactive::Skip)) {
      if (!card->TalentDescriptor) continue;
      _currentCard = card;
      _talentId = card->TalentDescriptor->TalentId.Value();
      ArrowAt(card->ObjectHandle(), ArrowDirection::ToUp);
      // Up from below the card's picture, where the talent below shows its own picture rather than its name.
      if (auto arrow = TutorialArrow::ExistingInstance()) arrow->AimAcross(FindNamed(card->Object(), "TalentPicture"));
      break;
    }
    return;
  }
  if (auto* upgrade = SourceAs<Hero_SkillUpgradeTab>(source)) {
    if (!counted(kUpgradeLimit)) return;
    const auto& descriptor = upgrade->SkillDescriptor();
    if (descriptor && descriptor->TalentId.Value() != _talentId) {
      Finish();
      return;
    }
    TutorialUtils::TryFindButton(upgrade->ObjectHandle(), TutorialAnchorKind::ButtonUpgradeHeroSkills,
                                 ArrowDirection::ToUp, false);
    return;
  }
  // A tab that only hosts others in its panel (the PC's talents beside the doll) is not one of the tour's steps.
  if (HostedInAnotherTab(*tab)) return;
  Finish();
}

}  // namespace orbisk
