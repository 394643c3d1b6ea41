/*
 * Lists the player's marches by state and totals their troops from army replies that arrive one at
 * a time. The shared base filters the march list and refreshes the tab on each change. The marches
 * tab keeps a running total and numbers its refreshes to tell late replies apart, while the
 * garrison tab leaves each reply in its row and sums the rows again whenever something changes.
 * Rows are filled through the setup actions, which take the march out of the collection row.
 */
#include "screens/staff/staff_march_tabs.h"

#include <algorithm>

#include "engine/templates/component_members.h"
#include "game/game.h"
#include "model/format/data_format_ex.h"
#include "net/action_service_client.h"
#include "protocol/city/army_state_values.h"
#include "state/client_city_manager.h"
#include "state/map/map_context.h"
#include "state/map/map_manager.h"
#include "state/map/map_user_marches_manager.h"
#include "state/player_state.h"
#include "ui/generic_window.h"
#include "ui/lists/an_items_panel.h"
#include "ui/widgets/game/march_item.h"
#include "ui/widgets/game/staff_garrison_item.h"
#include "ui/widgets/game/widget_services.h"

namespace orbisk {
namespace {

// The army of a march as the server tells it; none for a refusal.
std::optional<std::uint64_t> ArmySize(const Ref<MarchArmyResponse>& reply) {
  // Each test guards the dereference after it. An empty result means there is no answer to use,
  // which differs from an army of size 0.
  if (!reply || !reply->Result || !reply->Result->Result || !reply->ArmyState) return std::nullopt;
  return ArmyStates::Count(*reply->ArmyState);
}

// The pointer leads into the row's own element, so it must not outlive the row passed in. It is
// null when the element holds another type or an empty reference.
const Ref<MarchInfo>* MarchOf(const CollectionRow& row) {
  const auto* march = std::any_cast<Ref<MarchInfo>>(&row.element);
  return march && *march ? march : nullptr;
}

}  // namespace

// ---- What both lists share.

void StaffMarchListTab::Describe(engine::Members<StaffMarchListTab>& members) {
  members.Base<AnItemsTab>()
      .Property("IsBuilding", &StaffMarchListTab::IsBuilding)
      .Action("Open", static_cast<void (StaffMarchListTab::*)()>(&StaffMarchListTab::Open));
}

// The position is the tab's index in the staff window: 2 for the marches, 3 for the garrisons.
void StaffMarchListTab::Open() {
  const auto cell = State().City().GetCellId(BuildingType::Staff);
  if (cell) WidgetServices::OpenTab(WindowId::Staff, _position, *cell);
}

bool StaffMarchListTab::IsBuilding() const {
  const auto* window = ParentWindow();
  return window && window->WindowType == TutorialWindowKind::Staff;
}

// Without a player state the list is empty, so the badge count can be asked for then and gives 0.
std::vector<Ref<MarchInfo>> StaffMarchListTab::Listed() const {
  std::vector<Ref<MarchInfo>> listed;
  if (!Game::HasState()) return listed;
  for (const auto& march : Game::State().MapManager().Context().UserMarches().GetList()) {
    if (march && std::ranges::find(_states, static_cast<MarchState>(march->MarchState)) != _states.end())
      listed.push_back(march);
  }
  return listed;
}

// Counts from the player's state rather than from the rows shown, so the badge does not depend on
// the tab having been activated.
uint32_t StaffMarchListTab::GetCompletedNotificationsCount() const { return static_cast<uint32_t>(Listed().size()); }

void StaffMarchListTab::ActivateCore(const std::any&) {
  AnItemsPanel::PinToTop(_itemsContainer);
  // The changed march itself is ignored: any change may move a march into or out of the listed
  // states, so the whole list is read again.
  State().MapManager().Context().UserMarches().SubscribeOnChanged(Activation(),
                                                                  [this](const Ref<MarchInfo>&) { Refresh(); });
  Refresh();
}

// ---- Marches on their way.

void Staff_MarchesTab::Describe(engine::Members<Staff_MarchesTab>& members) {
  using Self = Staff_MarchesTab;
  members.Base<StaffMarchListTab>()
      .Property("Marches", &Self::Marches)
      .Property("TotalTroopsCount", &Self::TotalTroopsCount)
      .Property("IsMarchesAvailable", &Self::IsMarchesAvailable)
      .Action("SetupMarchItem", &Self::SetupMarchItem);
}

std::string Staff_MarchesTab::TotalTroopsCount() const { return DataFormatEx::ToCommaString(_totalTroopsCount); }

void Staff_MarchesTab::Refresh() {
  _marches = Listed();
  _totalTroopsCount = 0;
  // Each request carries the number of its refresh. If refresh 5 starts while replies to 4 are
  // pending, the total is back at 0 and those replies fail the comparison, so no march is added
  // twice.
  const auto refresh = ++_refresh;
  if (ActionServiceClient* rpc = WidgetServices::Rpc()) {
    for (const auto& march : _marches) {
      // A march without an id cannot be asked about; it stays listed but adds nothing to the
      // total.
      if (!march->MarchId) continue;
      rpc->GetArmyStateInMarch(march->MarchId)
          ->Then(Activation(), [this, refresh](const Ref<MarchArmyResponse>& reply) {
            const auto size = ArmySize(reply);
            if (!size || refresh != _refresh) return;
            _totalTroopsCount += *size;
            // Only the total is announced, so a reply does not rebind the whole list.
            RaisePropertyChanged("TotalTroopsCount");
          });
    }
  }
  IsMarchesAvailable = !_marches.empty();
  MakeBindReadyAndRebindAll();
}

void Staff_MarchesTab::SetupMarchItem(const CollectionRow& row) {
  const auto* march = MarchOf(row);
  auto item = row.row ? row.row->GetComponent<MarchItem>() : engine::Handle<MarchItem>{};
  if (march && item) item->Init(*march);
}

// ---- Marches that stay.

void Staff_GarrisonTab::Describe(engine::Members<Staff_GarrisonTab>& members) {
  using Self = Staff_GarrisonTab;
  members.Base<StaffMarchListTab>()
      .Property("Garrisons", &Self::Garrisons)
      .Property("TotalTroopsInGarrisonsCount", &Self::TotalTroopsInGarrisonsCount)
      .Property("IsGarrisonsAvailable", &Self::IsGarrisonsAvailable)
      .Action("SetupGarrisonItem", &Self::SetupGarrisonItem);
}

std::string Staff_GarrisonTab::TotalTroopsInGarrisonsCount() const {
  return DataFormatEx::ToCommaString(_totalTroopsInGarrisonsCount);
}

// The list and its flag are set before the rebind that reads them. The recount comes last because
// it reads the rows, and it also brings the total to 0 when no march is left to set up.
void Staff_GarrisonTab::Refresh() {
  _garrisons = Listed();
  IsGarrisonsAvailable = !_garrisons.empty();
  MakeBindReadyAndRebindAll();
  Recount();
}

// A new row asks for its march's army and keeps the answer; it is taken only while the row still shows that march,
// so an answer for a march that left the list, or came back as a new record, adds nothing.
void Staff_GarrisonTab::SetupGarrisonItem(const CollectionRow& row) {
  const auto* march = MarchOf(row);
  auto item = row.row ? row.row->GetComponent<StaffGarrisonItem>() : engine::Handle<StaffGarrisonItem>{};
  if (!march || !item) return;
  item->Init(*march);
  // The row may have been given another march, so the total is taken again without waiting for a
  // reply.
  Recount();
  if (!row.isNew || !(*march)->MarchId) return;
  ActionServiceClient* rpc = WidgetServices::Rpc();
  if (!rpc) return;
  // The reply is tied to the row rather than to the tab's activation, because the row is where the
  // number is kept. The tab may therefore be gone when it arrives, which is why it is held by a
  // handle and tested before use.
  rpc->GetArmyStateInMarch((*march)->MarchId)
      ->Then(item->Existence(),
             [item, askedFor = *march, tab = engine::HandleOf(*this)](const Ref<MarchArmyResponse>& reply) {
               const auto size = ArmySize(reply);
               if (!size || !item || !Same(item->March(), askedFor)) return;
               item->SetUnitsQuantity(*size);
               if (tab) tab->Recount();
             });
}

// Summing from zero makes repeated calls harmless. Rows holding 200 and 300 for listed marches and
// 50 for a march no longer listed give 500.
void Staff_GarrisonTab::Recount() {
  std::uint64_t total = 0;
  if (_itemsContainer) {
    // A row just made stays hidden for a frame; its troops count all the same.
    for (const auto& item : _itemsContainer->GetComponentsInChildren<StaffGarrisonItem>(engine::Inactive::Include)) {
      const bool listed =
          std::ranges::any_of(_garrisons, [&](const Ref<MarchInfo>& march) { return Same(march, item->March()); });
      if (listed) total += item->UnitsQuantity();
    }
  }
  _totalTroopsInGarrisonsCount = total;
  RaisePropertyChanged("TotalTroopsInGarrisonsCount");
}

}  // namespace orbisk

ORBISK_REGISTER_COMPONENT(orbisk::Staff_MarchesTab)
ORBISK_REGISTER_COMPONENT(orbisk::Staff_GarrisonTab)
