/*
 * Lists the reinforcements stationed in the city and adds up their troops against the city's
 * capacity. On activation a tab fills itself once through Renew, which then runs again on each
 * change the reinforcement manager reports. Renew stores the totals and the row count, hands one
 * entry to each row and rebinds, so the bound getters read only what it left behind. The two
 * concrete tabs differ in three answers: which entries they list, whether the totals follow when
 * nothing is listed, and how the progress text is written.
 */
#include "screens/march/garrison_tabs.h"

#include "engine/templates/component_members.h"
#include "model/format/data_format_ex.h"
#include "screens/march/hang_from_top.h"
#include "state/client_boosts_bag.h"
#include "state/player_state.h"
#include "state/reinforcement_manager.h"
#include "ui/navigation/march_navigation.h"
#include "ui/widgets/game/widget_services.h"

namespace orbisk {
namespace {

// A missing army or a null troop counts as nothing: troops of 100, null and 50 give 150.
std::uint64_t Count(const Ref<ArmyState>& army) {
  std::uint64_t total = 0;
  if (!army) return total;
  for (const auto& troop : army->Troops) total += troop ? troop->Amount : 0;
  return total;
}

}  // namespace

void Garrison_TabItem::Describe(engine::Members<Garrison_TabItem>& members) {
  members.Property("UserIcon", &Garrison_TabItem::UserIcon)
      .Property("UserName", &Garrison_TabItem::UserName)
      .Property("UserTroops", &Garrison_TabItem::UserTroops)
      .Property("UserInfluence", &Garrison_TabItem::UserInfluence)
      .Action("ShowDetails", &Garrison_TabItem::ShowDetails);
}

void Garrison_TabItem::Initialize(const Ref<ReinforcementEntry>& entry) {
  // The entry has to be stored before the rebind, because every getter reads it. The getters also
  // cope with a null entry or owner, giving an empty name and icon and a count of 0.
  _item = entry;
  MakeBindReadyAndRebindAll();
}

void Garrison_TabItem::ShowDetails() {
  if (_item && _item->ReinforcementId) OpenReinforcementDetail(*_item->ReinforcementId);
}

IconPreloader::Sprite Garrison_TabItem::UserIcon() const {
  return _item && _item->OwnerInfo ? WidgetServices::Icons().LoadAvatar(*_item->OwnerInfo, false)
                                   : IconPreloader::Sprite{};
}

std::string Garrison_TabItem::UserName() const {
  return _item && _item->OwnerInfo ? _item->OwnerInfo->UserName.Value() : std::string();
}

std::string Garrison_TabItem::UserTroops() const { return DataFormatEx::ToCommaString(_item ? Count(_item->Army) : 0); }

std::string Garrison_TabItem::UserInfluence() const {
  return DataFormatEx::ToCommaString(_item && _item->OwnerInfo ? _item->OwnerInfo->Influence : 0);
}

// ProgressText is bound through the base class but is virtual, so each tab shows its own format
// without binding it again.
void GarrisonListTab::Describe(engine::Members<GarrisonListTab>& members) {
  members.Base<AnItemsTab>()
      .Field("_itemTemplate", &GarrisonListTab::_itemTemplate)
      .Property("ProgressText", &GarrisonListTab::ProgressText)
      .Property("ProgressValue", &GarrisonListTab::ProgressValue)
      .Property("HaveReinforcement", &GarrisonListTab::HaveReinforcement)
      .Property("HasRows", &GarrisonListTab::HasRows);
}

// A city that holds no troops shows an empty bar rather than a division by zero.
float GarrisonListTab::ProgressValue() const {
  // The cast comes before the division, since whole numbers would give 0 for any garrison below
  // capacity. 3000 troops of 12000 give 0.25.
  return _totalCapacity == 0 ? 0.0f : static_cast<float>(_totalReinforcement) / static_cast<float>(_totalCapacity);
}

void GarrisonListTab::ActivateCore(const std::any&) {
  HangFromTop(_itemsContainer);
  // The listener reports only later changes, so the first fill is done by hand.
  Renew();
  State().ReinforcementManager().ListenStationedReinforcementsChange(Activation(), [this] { Renew(); });
}

void GarrisonListTab::Renew() {
  auto& state = State();
  const auto all = state.ReinforcementManager().StationedReinforcementsList();
  std::vector<Ref<ReinforcementEntry>> entries;
  std::uint64_t total = 0;
  for (const auto& entry : all) {
    if (!entry) continue;
    // The total takes in every stationed entry, the rows only those this tab lists. With 100
    // troops that just reinforce and 50 that wait for a joint attack, each tab has one row and
    // both count 150.
    total += Count(entry->Army);
    if (Lists(*entry)) entries.push_back(entry);
  }
  _rows = entries.size();
  // With no rows, the joint attack tab keeps both earlier totals, while the reinforcements tab
  // takes the new total and keeps the earlier capacity.
  if (!entries.empty() || TotalsWithoutRows()) {
    _totalReinforcement = total;
    if (!entries.empty()) _totalCapacity = state.BoostsBag().GetCurrentValue(BoostKind::TroopCapacityValue);
  }
  RefillItems<Garrison_TabItem, Ref<ReinforcementEntry>>(
      _itemTemplate, entries,
      [](Garrison_TabItem& row, const Ref<ReinforcementEntry>& entry) { row.Initialize(entry); });
  // Progress and the row flags are read from the fields set above, so they are rebound last.
  RebindAll();
}

void Garrison_ReinforcementsTab::Describe(engine::Members<Garrison_ReinforcementsTab>& members) {
  members.Base<GarrisonListTab>();
}

std::string Garrison_ReinforcementsTab::ProgressText() const {
  return std::to_string(_totalReinforcement) + "/" + std::to_string(_totalCapacity);
}

void Garrison_ReadyToJointAttakTab::Describe(engine::Members<Garrison_ReadyToJointAttakTab>& members) {
  members.Base<GarrisonListTab>();
}

std::string Garrison_ReadyToJointAttakTab::ProgressText() const {
  return DataFormatEx::ToCommaString(_totalReinforcement) + "/" + DataFormatEx::ToCommaString(_totalCapacity);
}

}  // namespace orbisk

// GarrisonListTab is abstract and cannot be created, so only the row and the two concrete tabs are
// registered.
ORBISK_REGISTER_COMPONENT(orbisk::Garrison_TabItem)
ORBISK_REGISTER_COMPONENT(orbisk::Garrison_ReinforcementsTab)
ORBISK_REGISTER_COMPONENT(orbisk::Garrison_ReadyToJointAttakTab)
