/*
 * Turns an alliance's statistics into titled text rows. ActivateCore chooses the alliance, hides
 * the item container and sends the request; the reply goes through StatToCollection into _statList
 * and shows the container again. The rebind then exposes _statList as the _statistics collection,
 * and SetupStatItem fills each row, where the title's localization key is resolved to text.
 */
#include "screens/alliance/alliance_statistics_tab.h"

#include <cmath>

#include "core/text_format.h"
#include "engine/templates/component_members.h"
#include "model/format/data_format_ex.h"
#include "model/localization/localization_terms.h"
#include "net/action_service_client.h"
#include "screens/alliance/alliance_windows.h"
#include "state/alliances_manager.h"
#include "state/player_state.h"
#include "ui/generic_window.h"
#include "ui/widgets/game/widget_services.h"

namespace orbisk {
namespace {

using Stats = std::vector<Alliance_StatisticTab::StatElement>;

// The key stays unresolved here; AllianceStatItem::Init looks it up when the row is filled. The
// number is already formatted with separators.
template <class N>
void Add(Stats& list, std::string key, N value) {
  list.push_back({std::move(key), DataFormatEx::ToCommaString(value)});
}

// Adds three rows whose keys extend the prefix: AlStat_Attacks gives AlStat_AttacksTotal,
// AlStat_AttacksSuccess and AlStat_AttacksFailed. Each of them needs a localization entry, so a
// new prefix means three new texts.
void Attacks(Stats& list, const std::string& prefix, const Ref<AttackStatistics>& stats) {
  // Stands in for a null record. It is a named local because shown refers to it until the last row
  // is added.
  const AttackStatistics none;
  const auto& shown = stats ? *stats : none;
  Add(list, prefix + "Total", shown.TotalAttacks);
  Add(list, prefix + "Success", shown.SuccessfullAttacks);
  Add(list, prefix + "Failed", shown.FailedAttacks);
}

void Defenses(Stats& list, const std::string& prefix, const Ref<DefenseStatistics>& stats) {
  const DefenseStatistics none;
  const auto& shown = stats ? *stats : none;
  Add(list, prefix + "Total", shown.TotalDefenses);
  Add(list, prefix + "Success", shown.SuccessfullDefenses);
  Add(list, prefix + "Failed", shown.FailedDefenses);
}

void Espionages(Stats& list, const std::string& prefix, const Ref<EspionageStatistics>& stats) {
  const EspionageStatistics none;
  const auto& shown = stats ? *stats : none;
  Add(list, prefix + "Total", shown.TotalEspionages);
  Add(list, prefix + "Success", shown.SuccessfullEspionages);
  Add(list, prefix + "Failed", shown.FailedEspionages);
}

}  // namespace

void AllianceStatItem::Describe(engine::Members<AllianceStatItem>& members) {
  members.Property("Key", &AllianceStatItem::Key).Property("Value", &AllianceStatItem::Value);
}

// Only the key is localized; the value is shown exactly as given.
void AllianceStatItem::Init(const std::string& localeKey, const std::string& value) {
  _text = LocalizationTerms::Get(localeKey);
  _value = value;
  MakeBindReadyAndRebindAll();
}

using Self = Alliance_StatisticTab;

// The names _statistics and SetupStatItem are how the bindings reach the collection and the row
// setup, so they must stay in step with the scene that uses them.
void Self::Describe(engine::Members<Self>& members) {
  members.Base<AnItemsTab>()
      .Property("_statistics", &Self::_statistics)
      .Property("ShowLoading", &Self::ShowLoading)
      .Action("SetupStatItem", &Self::SetupStatItem);
}

void Self::Open(const Ref<AllianceInfo>& allianceInfo) {
  WidgetServices::OpenTab(WindowId::AllianceStatistics, 0, allianceInfo);
}

std::string Self::HelpRatio(std::int32_t asked, std::int32_t provided) {
  // Handled first to avoid dividing by zero: nothing asked and nothing given reads 0, while help
  // given without any asked has no ratio and gets the dash.
  if (asked == 0) return provided == 0 ? std::string("0") : std::string("–");
  const float ratio = static_cast<float>(provided) / static_cast<float>(asked);
  // Works in whole hundredths so that rounding happens once. 2 given for 3 asked is 0.6667, which
  // becomes 67 and prints 0.67.
  const long hundredths = std::lround(static_cast<double>(ratio) * 100.0);
  std::string text = std::to_string(hundredths / 100);
  const long fraction = hundredths % 100;
  if (fraction != 0) {
    text += '.';
    // The tenths digit is written even when it is 0, so 1 for 20 gives 5 hundredths and prints
    // 0.05 rather than 0.5. A zero in the last place is dropped: 6 for 4 gives 150 and prints 1.5.
    // The digit arithmetic expects counts that are not negative.
    text += static_cast<char>('0' + fraction / 10);
    if (fraction % 10 != 0) text += static_cast<char>('0' + fraction % 10);
  }
  return text;
}

// The order of the calls is the order of the rows on screen. A reply with no convoy entries and no
// joint attack records gives 33 rows; each joint record adds three more.
Stats Self::StatToCollection(const MyAllianceStatistics& stats) {
  Stats list;
  const HelpStatistics noHelps;
  const auto& helps = stats.HelpStatistics ? *stats.HelpStatistics : noHelps;
  Add(list, "AlStat_AskedHelps", helps.AskedHelps);
  Add(list, "AlStat_ProvidedHelps", helps.ProvidedHelps);
  list.push_back({"AlStat_RatioHelps", HelpRatio(helps.AskedHelps, helps.ProvidedHelps)});
  if (stats.TradeConvoyStats) {
    for (const auto& entry : stats.TradeConvoyStats->List) {
      // Convoy entries without an item are skipped, because the row's key is built from the item's
      // id.
      if (!entry || !entry->ItemId) continue;
      Add(list, Format("AlStat_{0}InConvoys", std::string(entry->ItemId->Id.Value())), entry->Received);
    }
  }
  const ReinforcementsStatistics noReinforcements;
  const auto& reinforcements =
      stats.AllianceMatesReinforcementStatistics ? *stats.AllianceMatesReinforcementStatistics : noReinforcements;
  Add(list, "AlStat_ReinforcementSent", stats.ReinforcementSent);
  Add(list, "AlStat_ReinforcementTroopsKilled", reinforcements.TroopsKilledByReinforcement);
  Add(list, "AlStat_ReinforcementTroopsLost", reinforcements.TroopsLost);
  Add(list, "AlStat_ReinforcementBattlesParticipatedIn", reinforcements.BattlesParticipatedIn);
  Add(list, "AlStat_ReinforcementBattlesWon", reinforcements.BattlesWon);
  Add(list, "AlStat_ReinforcementBattlesLost", reinforcements.BattlesLost);
  Add(list, "AlStat_MaxInfluence", stats.MaximalRegisteredInfluence);
  Attacks(list, "AlStat_Attacks", stats.TotalAttackStatistics);
  Defenses(list, "AlStat_Defenses", stats.TotalDefenseStatistics);
  Attacks(list, "AlStat_DepositAttacks", stats.ResourceDepositAttackStatistics);
  Defenses(list, "AlStat_DepositDefenses", stats.ResourceDepositDefenseStatistics);
  Espionages(list, "AlStat_SpyAttacks", stats.TotalAttackingEspionages);
  Espionages(list, "AlStat_SpyDefenses", stats.TotalDefenseEspionages);
  const MilitaryStatistics noArmy;
  const auto& army = stats.TotalMilitaryStatistics ? *stats.TotalMilitaryStatistics : noArmy;
  Add(list, "AlStat_ArmyTroopsKilled", army.TroopsKilled);
  Add(list, "AlStat_ArmyTroopsLost", army.TroopsLost);
  Add(list, "AlStat_ArmyTroopsTrained", army.WarriorsTrained);
  Add(list, "AlStat_ArmyBeastTrained", army.BeastsTrained);
  Add(list, "AlStat_ArmyHealed", army.WarriorsHealed);
  // Joint attacks are tested here because Attacks and Defenses would turn a null record into three
  // rows of zeros; these groups are left out instead.
  if (stats.TotalJointAttackOffensiveStatistics)
    Attacks(list, "AlStat_JointAttack", stats.TotalJointAttackOffensiveStatistics);
  if (stats.TotalJointAttackDefensiveStatistics)
    Defenses(list, "AlStat_JointDefenses", stats.TotalJointAttackDefensiveStatistics);
  return list;
}

void Self::ActivateCore(const std::any& data) {
  AllianceWindows::StartListsAtTop(Object());
  // An alliance passed in replaces the stored one. Without it, the one from an earlier activation
  // is kept, and only a tab that has none takes the player's own.
  if (const auto* given = std::any_cast<Ref<AllianceInfo>>(&data); given && *given) _allianceInfo = *given;
  if (!_allianceInfo) _allianceInfo = State().AlliancesManager().UserAllianceInfo();
  // Hides rows from an earlier activation until the reply for this one arrives.
  if (_itemsContainer) _itemsContainer->SetActive(false);
  if (GenericWindow* window = ParentWindow(); window && _allianceInfo)
    window->SetLocalizedTitle(_allianceInfo->AllianceName.Value());
  ActionServiceClient* rpc = WidgetServices::Rpc();
  if (!rpc || !_allianceInfo || !_allianceInfo->AllianceId) return;
  // Set before the rebind, so that the loading state shows while the request is under way.
  _loading = true;
  MakeBindReadyAndRebindAll();
  rpc->GetAllianceStatistic(_allianceInfo->AllianceId)
      ->Then(Activation(), [this](const Ref<MyAllianceStatistics>& stats) { OnAllianceStatisticChanged(stats); });
}

void Self::OnAllianceStatisticChanged(const Ref<MyAllianceStatistics>& stats) {
  _loading = false;
  if (_itemsContainer) _itemsContainer->SetActive(true);
  // A null reply is treated as empty statistics, so the list shows zeros instead of staying blank.
  _statList = StatToCollection(stats ? *stats : MyAllianceStatistics{});
  MakeBindReadyAndRebindAll();
}

void Self::SetupStatItem(const CollectionRow& row) {
  // The pointer form of any_cast gives null for an element of another type, and such a row is left
  // as it is, as is one without an AllianceStatItem.
  const auto* element = std::any_cast<StatElement>(&row.element);
  auto item = row.row ? row.row->GetComponent<AllianceStatItem>() : engine::Handle<AllianceStatItem>{};
  if (element && item) item->Init(element->Title, element->Value);
}

}  // namespace orbisk

ORBISK_REGISTER_COMPONENT(orbisk::AllianceStatItem)
ORBISK_REGISTER_COMPONENT(orbisk::Alliance_StatisticTab)
