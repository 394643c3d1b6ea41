/*
 * Shows the troops of a running process in a popup, with its timer, for as long as there are any.
 * Show stores the record it is opened with, and the rows, the name and the closing all go through
 * ProperTroops, which asks that record again each time. Each army change therefore either rebinds
 * the popup or closes it.
 */
#include "screens/army/units_process_info_content.h"

#include "engine/templates/component_members.h"
#include "model/items/combat_unit_type_ex.h"
#include "model/localization/localization_terms.h"
#include "state/player_state.h"
#include "state/user_army_manager.h"
#include "ui/widgets/game/timer_widget.h"
#include "ui/widgets/game/troop_item.h"

namespace orbisk {

using Self = UnitsProcessInfoContent;

void Self::Describe(engine::Members<Self>& members) {
  members.Base<PopupContent>()
      .Field("_trainingProgress", &Self::_trainingProgress)
      .Property("Description", &Self::Description)
      .Property("Troops", &Self::Troops)
      .Property("Name", &Self::Name)
      .Action("SetupTroop", &Self::SetupTroop);
}

// Calls the record's function on the current state, so the result is never a stale copy. Null
// entries and zero amounts are dropped.
std::vector<Ref<Troop>> Self::ProperTroops() const {
  std::vector<Ref<Troop>> proper;
  if (!_data.Troops) return proper;
  for (const auto& troop : _data.Troops(State()))
    if (troop && troop->Amount != 0) proper.push_back(troop);
  return proper;
}

Collection Self::Troops() const {
  // The refs need no null check here, as ProperTroops has dropped the null ones.
  return Collection::Of(ProperTroops(), [](const Ref<Troop>& a, const Ref<Troop>& b) {
    return a->CombatUnitType && b->CombatUnitType && *a->CombatUnitType == *b->CombatUnitType;
  });
}

// One entry gives that unit's name; two or more give the general word for units.
std::string Self::Name() const {
  const auto proper = ProperTroops();
  if (proper.size() == 1 && proper.front()->CombatUnitType)
    return CombatUnitTypeEx::GetLocalizedName(*proper.front()->CombatUnitType);
  return LocalizationTerms::Get("Units");
}

void Self::SetupTroop(const CollectionRow& row) {
  const auto* troop = std::any_cast<Ref<Troop>>(&row.element);
  auto item = row.row ? row.row->GetComponent<TroopItem>() : engine::Handle<TroopItem>{};
  if (troop && *troop && item) item->Initialize(**troop, true);
}

void Self::Show(const std::any& data) {
  const auto* record = std::any_cast<UnitsProcessInfoData>(&data);
  // Data of another type leaves an empty record, which has no troops, so the popup closes at once.
  _data = record ? *record : UnitsProcessInfoData{};
  PopupContent::Show(data);
  if (ProperTroops().empty()) {
    CloseSelf();
    return;
  }
  if (_data.TimerId_ && _trainingProgress) _trainingProgress->Initialize(*_data.TimerId_);
  State().UserArmy().ListenArmyChange(Showing(), [this](const Ref<CityArmyChangedNotification>&) {
    if (ProperTroops().empty()) {
      CloseSelf();
      return;
    }
    RebindAll();
  });
  MakeBindReadyAndRebindAll();
}

}  // namespace orbisk

ORBISK_REGISTER_COMPONENT(orbisk::UnitsProcessInfoContent)
