#include "screens/march/garrison_tabs.h"

#include "engine/templates/component_members.h"
#include "game/game.h"
#include "model/format/data_format_ex.h"
#include "screens/march/hang_from_top.h"
#include "state/client_boosts_bag.h"
#include "state/player_state.h"
#include "state/reinforcement_manager.h"
#include "ui/navigation/march_navigation.h"
#include "ui/widgets/game/widget_services.h"

namespace orbisk {
namespace {

std::uint64_t Count(const Ref<ArmyState>& army) {
  std::uint64_t total = 0;
  if (!army) return total;
  for (const auto& troop : army->Troops) total += troop ? troop->Amount : 0;
  return total;
}

}  // namespace

void GarrisonTabItem::Describe(engine::Members<GarrisonTabItem>& members) {
  members.Property("UserIcon", &GarrisonTabItem::UserIcon)
      .Property("UserName", &GarrisonTabItem::UserName)
      .Property("UserTroops", &GarrisonTabItem::UserTroops)
      .Property("UserInfluence", &GarrisonTabItem::UserInfluence)
      .Action("ShowDetails", &GarrisonTabItem::ShowDetails);
}

void GarrisonTabItem::Initialize(const Ref<ReinforcementEntry>& entry) {
  _item = entry;
  MakeBindReadyAndRebindAll();
}

void GarrisonTabItem::ShowDetails() {
  if (_item && _item->ReinforcementId) OpenReinforcementDetail(*_item->ReinforcementId);
}

IconPreloader::Sprite GarrisonTabItem::UserIcon() const {
  return _item && _item->OwnerInfo ? WidgetServices::Icons().LoadAvatar(*_item->OwnerInfo, false)
                                   : IconPreloader::Sprite{};
}

std::string GarrisonTabItem::UserName() const {
  return _item && _item->OwnerInfo ? _item->OwnerInfo->UserName.Value() : std::string();
}

std::string GarrisonTabItem::UserTroops() const { return DataFormatEx::ToCommaString(_item ? Count(_item->Army) : 0); }

std::string GarrisonTabItem::UserInfluence() const {
  return DataFormatEx::ToCommaString(_item && _item->OwnerInfo ? _item->OwnerInfo->Influence : 0);
}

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
  return _totalCapacity == 0 ? 0.0f : static_cast<float>(_totalReinforcement) / static_cast<float>(_totalCapacity);
}

void GarrisonListTab::ActivateCore(const std::any&) {
  HangFromTop(_itemsContainer);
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
    total += Count(entry->Army);
    if (Lists(*entry)) entries.push_back(entry);
  }
  _rows = entries.size();
  if (!entries.empty() || TotalsWithoutRows()) {
    _totalReinforcement = total;
    if (!entries.empty()) _totalCapacity = state.BoostsBag().GetCurrentValue(BoostKind::TroopCapacityValue);
  }
  RefillItems<GarrisonTabItem, Ref<ReinforcementEntry>>(
      _itemTemplate, entries,
      [](GarrisonTabItem& row, const Ref<ReinforcementEntry>& entry) { row.Initialize(entry); });
  RebindAll();
}

void GarrisonReinforcementsTab::Describe(engine::Members<GarrisonReinforcementsTab>& members) {
  members.Base<GarrisonListTab>();
}

std::string GarrisonReinforcementsTab::ProgressText() const {
  return std::to_string(_totalReinforcement) + "/" + std::to_string(_totalCapacity);
}

void GarrisonReadyToJointAttakTab::Describe(engine::Members<GarrisonReadyToJointAttakTab>& members) {
  members.Base<GarrisonListTab>();
}

std::string GarrisonReadyToJointAttakTab::ProgressText() const {
  return DataFormatEx::ToCommaString(_totalReinforcement) + "/" + DataFormatEx::ToCommaString(_totalCapacity);
}

}  // namespace orbisk

ORBISK_REGISTER_COMPONENT(orbisk::GarrisonTabItem)
ORBISK_REGISTER_COMPONENT(orbisk::GarrisonReinforcementsTab)
ORBISK_REGISTER_COMPONENT(orbisk::GarrisonReadyToJointAttakTab)
