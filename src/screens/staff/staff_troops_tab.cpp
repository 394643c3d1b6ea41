/*
 * Shows the troops in the city and the allied troops stationed there as two lists of rows.
 * Activation subscribes to both armies and fills both lists, and a later change refills only the
 * list it concerns. Each list has a flag that tells whether there is anything to show; when it is
 * false, the rows are left as they were. Allied troops are first merged by unit type, and the
 * merged records supply both the rows and the total.
 */
#include "screens/staff/staff_troops_tab.h"

#include <vector>

#include "engine/templates/component_members.h"
#include "game/game.h"
#include "model/format/data_format_ex.h"
#include "state/client_city_manager.h"
#include "state/player_state.h"
#include "state/reinforcement_manager.h"
#include "state/user_army_manager.h"
#include "ui/generic_window.h"
#include "ui/widgets/game/troop_item.h"
#include "ui/widgets/game/widget_services.h"

namespace orbisk {
namespace {

// The troops of every stationed army summed per unit type (told apart by name), in order of first appearance, in
// records of their own.
std::vector<Ref<Troop>> Summed(const std::vector<Ref<ReinforcementEntry>>& entries) {
  // Two allies with 100 and 50 of the same unit give one record of 150. The search is linear,
  // which suits the short list of distinct unit types.
  std::vector<Ref<Troop>> sums;
  for (const auto& entry : entries) {
    if (!entry || !entry->Army) continue;
    for (const auto& troop : entry->Army->Troops) {
      // Without a unit type there is no name to sum under, so such a troop is left out of both the
      // rows and the total.
      if (!troop || !troop->CombatUnitType) continue;
      auto found = std::ranges::find_if(sums, [&](const Ref<Troop>& sum) {
        return sum->CombatUnitType->Name.Value() == troop->CombatUnitType->Name.Value();
      });
      if (found == sums.end()) {
        // The first troop of a type is copied rather than shared; otherwise the additions below
        // would change the amounts in the stationed armies themselves, and each refill would count
        // them again.
        auto sum = MakeRef<Troop>();
        sum->CombatUnitType = MakeRef<CombatUnitType>(*troop->CombatUnitType);
        sum->Amount = troop->Amount;
        sums.push_back(sum);
      } else {
        (*found)->Amount += troop->Amount;
      }
    }
  }
  return sums;
}

// Does nothing when the container or the row template is not set, so a layout may leave out either
// panel.
void Refill(const engine::Handle<engine::SceneObject>& container, const engine::Handle<TroopItem>& row,
            const std::vector<Ref<Troop>>& troops) {
  if (!container || !row) return;
  AnItemsPanel::RefillItems<TroopItem, Ref<Troop>>(
      container, row, troops, [](TroopItem& item, const Ref<Troop>& troop) { item.Initialize(*troop, true); });
}

}  // namespace

void Staff_TroopsTab::Describe(engine::Members<Staff_TroopsTab>& members) {
  using Self = Staff_TroopsTab;
  members.Base<AnItemsTab>()
      .Field("TroopItemTemplate", &Self::TroopItemTemplate)
      .Field("ReinforcementTroopItemTemplate", &Self::ReinforcementTroopItemTemplate)
      .Field("TroopsPanelContent", &Self::TroopsPanelContent)
      .Field("ReinforcementsPanelContent", &Self::ReinforcementsPanelContent)
      .Property("TotalTroopsCountText", &Self::TotalTroopsCountText)
      .Property("TotalReinforcementsCountText", &Self::TotalReinforcementsCountText)
      .Property("IsTroopsAvailable", &Self::IsTroopsAvailable)
      .Property("IsReinforcementsAvailable", &Self::IsReinforcementsAvailable)
      .Property("IsBuilding", &Self::IsBuilding)
      .ForCode();
}

// Being static, it cannot count on an active tab and checks for a player state itself. False means
// that there was no state, no staff building, or that OpenTab returned false.
bool Staff_TroopsTab::OpenStaff() {
  if (!Game::HasState()) return false;
  const auto cell = Game::State().City().GetCellIdOfMaxLevelBuilding(BuildingType::Staff);
  if (!cell) return false;
  return WidgetServices::OpenTab(WindowId::Staff, 0, *cell);
}

// Read from the army state at each call, unlike the reinforcements' text, which is stored when
// their list is filled.
std::string Staff_TroopsTab::TotalTroopsCountText() const {
  return DataFormatEx::ToCommaString(State().UserArmy().GetAmountInCityTotal());
}

bool Staff_TroopsTab::IsBuilding() const {
  const auto* window = ParentWindow();
  return window && window->WindowType == TutorialWindowKind::Staff;
}

void Staff_TroopsTab::ActivateCore(const std::any&) {
  AnItemsPanel::PinToTop(TroopsPanelContent);
  AnItemsPanel::PinToTop(ReinforcementsPanelContent);
  State().UserArmy().ListenArmyChange(Activation(),
                                      [this](const Ref<CityArmyChangedNotification>&) { ShowCityArmy(); });
  State().ReinforcementManager().ListenStationedReinforcementsChange(Activation(), [this] { ShowReinforcements(); });
  // Both lists are filled once here without waiting for a change, and the flags and texts are set
  // before the final rebind reads them.
  ShowCityArmy();
  ShowReinforcements();
  MakeBindReadyAndRebindAll();
}

void Staff_TroopsTab::ShowCityArmy() {
  const auto& army = State().UserArmy().CityArmy();
  IsTroopsAvailable = !army.empty();
  // An army that is gone leaves its last rows; only the flag tells.
  if (IsTroopsAvailable) Refill(TroopsPanelContent, TroopItemTemplate, army);
  // Runs for an empty army too, since the flag and the total have to reach the view even when no
  // row is refilled.
  RebindAll();
}

void Staff_TroopsTab::ShowReinforcements() {
  const auto& stationed = State().ReinforcementManager().StationedReinforcementsList();
  IsReinforcementsAvailable = !stationed.empty();
  if (IsReinforcementsAvailable) {
    // The total is taken from the same sums as the rows, so the two agree. With no reinforcements
    // the text keeps its last value, and only the flag turns false.
    const auto sums = Summed(stationed);
    std::uint64_t total = 0;
    for (const auto& sum : sums) total += sum->Amount;
    TotalReinforcementsCountText = std::to_string(total);
    Refill(ReinforcementsPanelContent, ReinforcementTroopItemTemplate, sums);
  }
  RebindAll();
}

}  // namespace orbisk

ORBISK_REGISTER_COMPONENT(orbisk::Staff_TroopsTab)
