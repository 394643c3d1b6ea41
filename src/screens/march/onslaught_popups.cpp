/*
 * Drives the two popups that stand before a joint attack. The start popup's Show stores the target
 * and builds one toggle row per start span; OnSelectClick reads the toggles back into selected and
 * opens the army chooser for a hall, an NPC or a player's target. The last of these needs a cell
 * request first, so its chooser opens from the reply, through OpenChooser. The conditions popup
 * copies its data and lets the bound getters answer from the copy.
 */
#include "screens/march/onslaught_popups.h"

#include <array>
#include <string>

#include "core/errors.h"
#include "engine/templates/component_members.h"
#include "engine/ui/toggle.h"
#include "engine/ui/toggle_group.h"
#include "model/localization/localization_terms.h"
#include "state/map/map_context.h"
#include "state/map/map_kingdom_manager.h"
#include "state/map/map_manager.h"
#include "state/map/map_request_manager.h"
#include "state/player_state.h"
#include "ui/binding/generic_bindable_widget.h"
#include "ui/lists/an_items_panel.h"
#include "ui/navigation/march_navigation.h"

namespace orbisk {

namespace {

// The order here is the order of the rows, and also the order in which OnSelectClick looks for the
// toggle that is on.
constexpr std::array kSpans{JointAttackStartSpan::In10Minutes, JointAttackStartSpan::In20Minutes,
                            JointAttackStartSpan::in30Minutes, JointAttackStartSpan::In1Hour,
                            JointAttackStartSpan::In8Hour};

}  // namespace

// ---- The start.

void OnslaughtBeginContent::Describe(engine::Members<OnslaughtBeginContent>& members) {
  members.Base<PopupContent>()
      .Field("_itemsContainer", &OnslaughtBeginContent::_itemsContainer)
      .Field("_itemTemplate", &OnslaughtBeginContent::_itemTemplate)
      .Property("HasTarget", &OnslaughtBeginContent::HasTarget)
      .ForCode()
      .Action("OnSelectClick", &OnslaughtBeginContent::OnSelectClick);
}

void OnslaughtBeginContent::Show(const std::any& data) {
  const auto* target = std::any_cast<OnslaughtBeginData>(&data);
  // Without a target or its location the base Show is not reached, HasTarget turns false and
  // OnSelectClick does nothing. Code that runs after this check can therefore dereference location
  // without testing it.
  if (!target || !target->location) {
    _targetData.reset();
    return;
  }
  _targetData = *target;
  _inited = false;
  FillItems();
  MakeBindReadyAndRebindAll();
  PopupContent::Show(data);
}

void OnslaughtBeginContent::FillItems() {
  AnItemsPanel::ClearContainer(_itemsContainer);
  // Emptied together with the container, so a toggle from an earlier showing can't be taken for
  // the current choice.
  toggles.clear();
  if (!_itemsContainer || !_itemTemplate) return;
  for (const auto span : kSpans) {
    auto row = AnItemsPanel::SpawnWidget(_itemsContainer, _itemTemplate, true);
    row->SetValue("Title", LocalizationTerms::Get(std::string(EnumName(span)) + "_Name"));
    row->MakeBindReadyAndRebindAll();
    auto toggle = row->Object().GetComponentInChildren<engine::ui::Toggle>(engine::Inactive::Include);
    if (!toggle) continue;
    if (auto group = _itemsContainer->GetComponent<engine::ui::ToggleGroup>()) toggle->SetGroup(group);
    // selected outlives the rows: after In1Hour was confirmed, the fourth row starts on at the
    // next opening.
    toggle->SetIsOnWithoutNotify(span == selected);
    toggles.emplace(span, toggle);
  }
  // Stays false when the container or the template is missing, and OnSelectClick then ignores
  // taps.
  _inited = true;
}

void OnslaughtBeginContent::OnSelectClick() {
  if (!_inited || !_targetData || !AcceptsInput()) return;
  // The first toggle found on wins; with none on, selected keeps its former value.
  for (const auto span : kSpans) {
    const auto found = toggles.find(span);
    if (found != toggles.end() && found->second && found->second->IsOn()) {
      selected = span;
      break;
    }
  }
  // A copy, because CloseSelf runs before the target is used.
  const auto target = *_targetData;
  if (target.hallId) {
    CloseSelf();
    ChooseArmy::Open(*target.location, MarchKind::JoinAttackMarch, ChooseArmy::NeitherSpiesNorBeasts, nullptr,
                     target.hallId, selected);
    return;
  }
  if (target.isNpc) {
    CloseSelf();
    ChooseArmy::OpenNpcJointAttack(*target.location, selected);
    return;
  }
  // A player's city or march: the attack names the player found on the cell, when there is one.
  auto& requests = State().MapManager().Context().CurrentKingdom().Request();
  MapRequestManager::Task<KingdomCellInfo> asked;
  try {
    asked = requests.RequestCellInfo(*target.location);
  } catch (const InvalidOperationError&) {
    // No connection: the popup stays, and a later tap asks again.
    return;
  }
  // A city's owner goes before a march's owner, and a cell with neither gives a null user. A
  // failed request also ends in a null user, so a lookup that fails doesn't keep the player from
  // choosing an army.
  asked->Then(
      Showing(),
      [this](const Ref<KingdomCellInfo>& cell) {
        Ref<UserId> user;
        if (cell && cell->CityOwnerInfo)
          user = cell->CityOwnerInfo->UserId;
        else if (cell && cell->MarchOwnerInfo)
          user = cell->MarchOwnerInfo->UserId;
        OpenChooser(user);
      },
      [this](const std::exception_ptr&) { OpenChooser(nullptr); });
}

void OnslaughtBeginContent::OpenChooser(const Ref<UserId>& target) {
  // The reply comes later than the tap, and another Show may have cleared the target by then.
  if (!_targetData) return;
  const auto location = _targetData->location;
  const auto span = selected;
  CloseSelf();
  ChooseArmy::Open(*location, MarchKind::JoinAttackMarch, ChooseArmy::NeitherSpiesNorBeasts, target, nullptr, span);
}

// ---- The conditions not met.

void CantOnslaughtContent::Describe(engine::Members<CantOnslaughtContent>& members) {
  // The bound name IsAllianceHallOnslaught is served by IsPlayerTarget, so it is true when the
  // flag of that name in the data is false.
  members.Base<PopupContent>()
      .Property("Condition_1", &CantOnslaughtContent::Condition_1)
      .Property("Condition_2", &CantOnslaughtContent::Condition_2)
      .Property("Condition_3", &CantOnslaughtContent::Condition_3)
      .Property("Condition_4", &CantOnslaughtContent::Condition_4)
      .Property("IsAllianceHallOnslaught", &CantOnslaughtContent::IsPlayerTarget)
      .Action("Dismiss", &CantOnslaughtContent::Dismiss);
}

void CantOnslaughtContent::Show(const std::any& data) {
  const auto* conditions = std::any_cast<CantOnslaughtData>(&data);
  // Data of another type still shows the popup: the four conditions then read false and
  // IsPlayerTarget reads true.
  if (conditions)
    _data = *conditions;
  else
    _data.reset();
  MakeBindReadyAndRebindAll();
  PopupContent::Show(data);
}

}  // namespace orbisk

ORBISK_REGISTER_COMPONENT(orbisk::OnslaughtBeginContent)
ORBISK_REGISTER_COMPONENT(orbisk::CantOnslaughtContent)
