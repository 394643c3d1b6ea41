/*
 * Shows the research groups and marks the one whose research is being upgraded. The groups are
 * found through the ResearchGroupMark components below the tab, whose parents carry the buttons.
 * Activation subscribes to research changes, creates the effect if there is none and runs the
 * change handler once by hand; the handler shows, hides and moves that single effect. Deactivation
 * lifts the tutorial's lock on the buttons.
 */
#include "screens/research/research_categories_tab.h"

#include "engine/templates/component_members.h"
#include "engine/templates/scene_cloner.h"
#include "engine/ui/selectable.h"
#include "game/game.h"
#include "gamedata/game_data_storage.h"
#include "state/client_city_manager.h"
#include "state/client_research_manager.h"
#include "state/player_state.h"
#include "ui/widgets/game/widget_services.h"

namespace orbisk {
namespace {

using Self = ResearchCategoriesTab;

void SetInteractable(const engine::Handle<ResearchGroupMark>& mark, bool interactable) {
  // The mark itself must be valid; one whose parent has no Selectable is passed over.
  const auto parent = mark->Object().Parent();
  if (auto button = parent ? parent->GetComponent<engine::ui::Selectable>() : nullptr) {
    button->SetInteractable(interactable);
  }
}

void Stretch(engine::SceneObject& object) {
  // Anchors at the parent's corners with no extra size: under a parent of 200 by 80 the object
  // becomes 200 by 80.
  auto& t = object.Transform();
  t.SetAnchors({0, 0}, {1, 1});
  t.SetSizeDelta({0, 0});
  t.SetAnchoredPosition({0, 0});
}

}  // namespace

void Self::Describe(engine::Members<Self>& members) {
  members.Base<Tab>()
      .Field("_effectTemplate", &Self::_effectTemplate)
      .Property("IsReserchUpgrading", &Self::IsReserchUpgrading)
      .ForCode()
      .Action("OpenEconomic", &Self::OpenEconomic)
      .Action("OpenEspionage", &Self::OpenEspionage)
      .Action("OpenMilitary", &Self::OpenMilitary)
      .Action("OpenResearch", static_cast<void (Self::*)()>(&Self::OpenResearch))
      .Action("OpenInvaders", &Self::OpenInvaders)
      .Action("OpenBeasts", &Self::OpenBeasts)
      .Action("OpenMilitaryUpgrade", &Self::OpenMilitaryUpgrade);
}

bool Self::OpenAcademy() {
  // Without a game state or an academy in the city nothing opens and the result is false.
  if (!Game::HasState()) return false;
  const auto cell = Game::State().City().GetCellId(BuildingType::Academy);
  if (!cell) return false;
  CityCellId id;
  id.Id = *cell;
  return WidgetServices::OpenTab(WindowId::Academy, 1, id);
}

void Self::OpenGroup(ResearchVisualGroup group) { WidgetServices::OpenTab(WindowId::ResearchCards, 0, group); }

bool Self::IsReserchUpgrading() const {
  const auto& active = State().ResearchLab().ActiveResearch();
  return active && active->State == ResearchState::ResearchUpgrading;
}

std::vector<engine::Handle<ResearchGroupMark>> Self::Marks() const {
  // Marks on inactive objects are included, so a hidden group is locked and unlocked with the
  // others.
  return Object().GetComponentsInChildren<ResearchGroupMark>(engine::Inactive::Include);
}

void Self::InitResearchVisualGroupForTutorial(ResearchVisualGroup enabledValue) {
  // The other groups stay locked until EnableAllResearchVisualGroup runs, which deactivation also
  // does.
  for (const auto& mark : Marks()) SetInteractable(mark, mark->Group() == enabledValue);
}

void Self::EnableAllResearchVisualGroup() {
  for (const auto& mark : Marks()) SetInteractable(mark, true);
}

void Self::ActivateCore(const std::any&) {
  State().ResearchLab().ListenResearchesChange(Activation(),
                                               [this](const Ref<ResearchInfo>& info) { OnResearchChange(info); });
  // The clone is kept across deactivations, so reopening the tab does not add another.
  if (!_effectObject && _effectTemplate) {
    _effectObject = engine::SceneCloner::Clone(*_effectTemplate, engine::HandleOf(Object()));
    _effectObject->SetActive(false);
  }
  // The listener hears only changes; a research already under way is picked up here.
  OnResearchChange(State().ResearchLab().ActiveResearch());
  RebindAll();
}

void Self::DeactivateCore() { EnableAllResearchVisualGroup(); }

void Self::OnResearchChange(const Ref<ResearchInfo>& info) {
  const bool upgrading = IsReserchUpgrading();
  // Done before the early return, so the effect is hidden when nothing is upgrading, even if info
  // is null.
  if (_effectObject) _effectObject->SetActive(upgrading);
  RaisePropertyChanged("IsReserchUpgrading");
  if (!info || !info->Research || !upgrading || !_effectObject || !Game::HasData()) return;
  const auto group = Game::Data().GetDescriptorForResearch(info->Research->ResearchId.Value())->VisualGroup;
  for (const auto& mark : Marks()) {
    if (mark->Group() != group) continue;
    Stretch(mark->Object());
    _effectObject->SetParent(engine::HandleOf(mark->Object()));
    // Anchors are relative to the parent, so the effect is stretched after its move, under a mark
    // that already fills its own parent.
    Stretch(*_effectObject);
  }
}

}  // namespace orbisk

ORBISK_REGISTER_COMPONENT(orbisk::ResearchCategoriesTab)
