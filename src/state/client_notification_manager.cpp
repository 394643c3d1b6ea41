/*
 * Each handler filters its message, builds a text from a localization term or takes the items as
 * they come, and hands the result to Text or Reward, which both end in Notify. Since the queue
 * grows only in Notify, the limit and the signal hold for every toast. The reader takes the head
 * with GetNextNotification and gives it back through SetNotificationIsReaded, so a toast keeps its
 * slot while it is on screen. Init subscribes the push and campaign handlers; the report and
 * satellite ones must be called from outside. Facts that a message lacks come from the functions
 * in _sources, which are tested before use.
 */
#include "state/client_notification_manager.h"

#include <algorithm>
#include <utility>

#include "gamedata/messages/timer_info_ex.h"
#include "model/format/data_format_ex.h"
#include "model/items/combat_unit_type_ex.h"
#include "model/items/empty_records.h"
#include "model/items/item_id_ex.h"
#include "model/localization/localization_ext.h"
#include "model/localization/localization_terms.h"
#include "protocol/city/item_id.h"
#include "state/campaign_manager.h"

namespace orbisk {

namespace {

constexpr std::string_view kWhite = "#ffffff";
constexpr std::string_view kCampaignColor = "#F1E2B4FF";

using Items = ClientNotification::Items;

// Markup as plain text: its tags go; an escaped "<" is text and stays.
std::string WithoutTags(std::string_view markup) {
  // Copies the text between tags piece by piece. "<b>Go</b>" skips to 3 after the first tag,
  // appends "Go", skips to 9 and ends.
  std::string text;
  std::size_t at = 0;
  while (at < markup.size()) {
    const std::size_t open = markup.find('<', at);
    // A "<" followed by the escape mark is no tag, so no ">" is searched for it.
    const bool tag = open != std::string_view::npos && !markup.substr(open + 1).starts_with(RichText::kEscapeMark);
    const std::size_t close = tag ? markup.find('>', open) : std::string_view::npos;
    // Reached when no "<" is left, when it is escaped, or when no ">" follows. The text up to and
    // including the "<" is kept and the position moves past it, so the loop always advances: "a <
    // b" yields "a <" and then " b".
    if (close == std::string_view::npos) {
      const std::size_t next = open == std::string_view::npos ? markup.size() : open + 1;
      text.append(markup.substr(at, next - at));
      at = next;
      continue;
    }
    text.append(markup.substr(at, open - at));
    at = close + 1;
  }
  // Unescaping comes last; done earlier, an escaped "<" would look like the start of a tag and its
  // text would be cut.
  return RichText::Unescape(text);
}

// What each kind of item delivery shows; a kind not listed shows nothing.
struct DeltaToast {
  InventoryDeltaKind Kind;
  NotificationEvent Event;
};
// Kinds whose toast is just the event and the items, without a text. OnInventoryDelta searches
// this table before its switch, so a kind added here would never reach a case there.
constexpr DeltaToast kRewardDeltas[] = {
    {InventoryDeltaKind::OtherDelta, NotificationEvent::LootChestOpened},
    {InventoryDeltaKind::CampaignQuestClaimed, NotificationEvent::LootChestOpened},
    {InventoryDeltaKind::SatelliteCheckReward, NotificationEvent::LootChestOpened},
    {InventoryDeltaKind::GachaChestApplied, NotificationEvent::LootChestOpened},
    {InventoryDeltaKind::QuestOpenedDelta, NotificationEvent::DailyQuestCollected},
    {InventoryDeltaKind::DailyChestOpenedDelta, NotificationEvent::DailyChestOpened},
    {InventoryDeltaKind::LokiChestOpenedDelta, NotificationEvent::DailyChestOpened},
    {InventoryDeltaKind::CraftFinishedDelta, NotificationEvent::ItemCrafted},
    {InventoryDeltaKind::FuseFinishedDelta, NotificationEvent::GemFused},
    {InventoryDeltaKind::CombineFinishedDelta, NotificationEvent::GemFused},
    {InventoryDeltaKind::MarchArrivedDelta, NotificationEvent::MarchArrived},
    {InventoryDeltaKind::PurchasedDelta, NotificationEvent::Purchased},
    {InventoryDeltaKind::SubscriptionDelta, NotificationEvent::Purchased},
    {InventoryDeltaKind::ConvoyArrivedDelta, NotificationEvent::ConvoyArrived},
};

}  // namespace

// The preferences start as a default object, so a reader gets one before any have been loaded.
ClientNotificationManager::ClientNotificationManager(const Lifetime& lifetime, Sources sources)
    : _lifetime(lifetime),
      _sources(std::move(sources)),
      _queued(lifetime),
      _notificationPreferences(MakeRef<orbisk::NotificationPreferences>()) {}

// The handlers capture this and live as long as _lifetime, which must therefore end before the
// manager is destroyed. Call it once, since a second call subscribes every handler again.
void ClientNotificationManager::Init(INotifyServiceListener& notifications, CampaignManager* campaign) {
  notifications.SubscribeDailyQuestStatusChanged(
      _lifetime, [this](const Ref<DailyQuestInfo>& quest) { OnDailyQuestStatusChanged(quest); });
  notifications.SubscribeInventoryDelta(
      _lifetime, [this](const Ref<InventoryDeltaNotification>& delta) { OnInventoryDelta(delta); });
  notifications.SubscribeBuildingChanged(
      _lifetime, [this](const Ref<BuildingChangedNotification>& changed) { OnBuildingChanged(changed); });
  notifications.SubscribeGemFuseQueueChanged(
      _lifetime, [this](const Ref<GemFuseQueueChangeNotification>& changed) { OnGemFuseQueueChanged(changed); });
  notifications.SubscribeCraftQueueChanged(
      _lifetime, [this](const Ref<CraftQueueChangeNotification>& changed) { OnCraftQueueChanged(changed); });
  notifications.SubscribeResearchChanged(
      _lifetime, [this](const Ref<ResearchChangedNotification>& changed) { OnResearchChanged(changed); });
  notifications.SubscribeCityArmyChanged(
      _lifetime, [this](const Ref<CityArmyChangedNotification>& changed) { OnCityArmyChanged(changed); });
  notifications.SubscribeMarchStatusChanged(_lifetime,
                                            [this](const Ref<MarchInfo>& march) { OnMarchStatusChanged(march); });
  notifications.SubscribePrivateMailReceived(
      _lifetime, [this](const Ref<PrivateMailNotification>& mail) { OnPrivateMailReceived(mail); });
  // The campaign is optional; the push subscriptions above stand without it.
  if (!campaign) return;
  campaign->SubscribeOnQuestCompleted(
      _lifetime, [this](const std::vector<Ref<CampaignQuestState>>& quests) { OnCampaignQuestsCompleted(quests); });
  campaign->SubscribeOnActCompleted(_lifetime,
                                    [this](const Ref<CampaignActState>& act) { OnCampaignActCompleted(act); });
}

void ClientNotificationManager::Notify(ClientNotification notification) {
  // Tested before the push, so the size never passes 4: a fifth toast returns here, and neither
  // the caller nor the subscribers are told.
  if (_queueNotification.size() >= QueueLimit) return;
  _queueNotification.push_back(MakeRef<ClientNotification>(std::move(notification)));
  // Fired after the push, so a subscriber that asks for the head at once finds a toast.
  _queued.Fire();
}

void ClientNotificationManager::SubscribeQueued(const Lifetime& lifetime, std::function<void()> queued) {
  _queued.Subscribe(lifetime, std::move(queued));
}

void ClientNotificationManager::ShowCustomTextNotification(const RichText& text) {
  Text(NotificationEvent::None, text);
}

void ClientNotificationManager::ShowCustomRewardNotification(NotificationEvent event,
                                                             const std::vector<Ref<InventoryItem>>& items) {
  Reward(event, items);
}

// Repeated calls give the same toast until SetNotificationIsReaded or Clear removes it.
Ref<ClientNotification> ClientNotificationManager::GetNextNotification() const {
  return _queueNotification.empty() ? Ref<ClientNotification>{} : _queueNotification.front();
}

// Erases at most one entry and keeps the order of the rest. A toast that has already left the
// queue, for example through Clear, matches nothing and the call has no effect.
void ClientNotificationManager::SetNotificationIsReaded(const Ref<ClientNotification>& notification) {
  const auto found = std::ranges::find_if(
      _queueNotification, [&](const Ref<ClientNotification>& held) { return Same(held, notification); });
  if (found != _queueNotification.end()) _queueNotification.erase(found);
}

void ClientNotificationManager::Text(NotificationEvent event, const RichText& message, Items items) {
  Notify(ClientNotification(event, message, std::move(items)));
}

// An empty item list is not filtered here; a caller that wants no toast for it must return
// earlier, as OnInventoryDelta does.
void ClientNotificationManager::Reward(NotificationEvent event, const Items& items) {
  Notify(ClientNotification(event, items));
}

// The storage is asked for on each call, so it may become available after construction. Without
// it, or for an empty id, the name is empty and the caller's toast is still raised.
std::string ClientNotificationManager::ItemName(std::string_view itemId) const {
  const GameDataStorage* data = _sources.Data ? _sources.Data() : nullptr;
  return data && !itemId.empty() ? ItemIdEx::GetLocalizedName(*data, ItemId(itemId)) : std::string();
}

// Used as the sign that work has finished. Without a Timers source every timer counts as gone, so
// the fuse, craft and research toasts are not held back.
bool ClientNotificationManager::TimerGone(const Ref<TimerId>& timer) const {
  return !timer || !_sources.Timers || !_sources.Timers(timer);
}

// The rarity is read from the id itself, so the colour does not depend on the game data; only the
// name does.
RichText ClientNotificationManager::RarityColored(const std::string& itemId) const {
  const std::string name = ItemName(itemId);
  const auto color = _sources.RarityColor ? _sources.RarityColor(ItemId(itemId).Rarity()) : std::nullopt;
  return color ? RichText::Colored(name, *color) : RichText::Plain(name);
}

// Collecting the quest's reward is announced elsewhere, by the QuestOpenedDelta entry of
// kRewardDeltas.
void ClientNotificationManager::OnDailyQuestStatusChanged(const Ref<DailyQuestInfo>& quest) {
  if (quest->QuestState == DailyQuestState::QuestCompletedState) {
    Text(NotificationEvent::DailyQuestCompleted, RichText::Term("NotifDailyQuest"));
  }
}

void ClientNotificationManager::OnInventoryDelta(const Ref<InventoryDeltaNotification>& delta) {
  // The reads of LootBag->Items and items.front() below rely on this return.
  if (LootBagEx::IsEmpty(delta->LootBag)) return;
  const Items& items = delta->LootBag->Items;
  const auto reward = std::ranges::find(kRewardDeltas, delta->Kind, &DeltaToast::Kind);
  if (reward != std::end(kRewardDeltas)) return Reward(reward->Event, items);
  switch (delta->Kind) {
    case InventoryDeltaKind::LootChestOpenedDelta:
      // Text and items travel in one toast here, so the chest takes a single slot.
      Text(NotificationEvent::LootChestOpened, RichText::Term("NotifLootChestOpened"), items);
      break;
    case InventoryDeltaKind::CardAppliedDelta:
      // One toast per card: with an empty queue, a bag of six cards fills the four slots and the
      // last two are lost.
      for (const auto& item : items) {
        if (item) {
          Text(NotificationEvent::CardApplied,
               RichText::Format(RichText::Term("NotifCardApplied"), ItemName(item->Itemid.Value())));
        }
      }
      break;
    case InventoryDeltaKind::BoughtForGold:
      // Only the first item is named; further items in the bag do not show.
      if (items.front()) {
        Text(NotificationEvent::Purchased,
             RichText::Format(RichText::Term("BoughtForGold_Notif"),
                              RichText::Colored(ItemName(items.front()->Itemid.Value()), kWhite)));
      }
      break;
    default: break;
  }
}

void ClientNotificationManager::OnBuildingChanged(const Ref<BuildingChangedNotification>& changed) {
  // Other build actions are ignored, and both nested references are checked before the building is
  // read.
  if (changed->Action != BuildAction::Builded || !changed->Building || !changed->Building->Building) return;
  const auto& building = changed->Building->Building;
  const std::string name = LocalizationExt::GetLocalizedName(building->BuildingType);
  // Level 1 can only be a new building; from level 2 on the toast says upgraded and gives the
  // level reached.
  if (building->Level == 1) {
    Text(NotificationEvent::BuildingBuilded, RichText::Format(RichText::Term("NotifBuildingBuilded"), name));
  } else {
    Text(NotificationEvent::BuildingUpgraded,
         RichText::Format(RichText::Term("NotifBuildingUpgraded"), name, building->Level));
  }
}

void ClientNotificationManager::OnGemFuseQueueChanged(const Ref<GemFuseQueueChangeNotification>& changed) {
  if (changed->FusedGem.empty()) return;
  // A queue whose timer is still known means the fusing goes on, so the toast waits for a later
  // push. A push without a queue counts as finished.
  if (changed->Queue && !TimerGone(changed->Queue->TimerId)) return;
  Text(NotificationEvent::GemFused,
       RichText::Format(RichText::Term("NotifGemFused"), RarityColored(changed->FusedGem)));
}

void ClientNotificationManager::OnCraftQueueChanged(const Ref<CraftQueueChangeNotification>& changed) {
  if (changed->CraftedEquipment.empty()) return;
  // The same rule as for gems, with the crafting timer.
  if (changed->Queue && !TimerGone(changed->Queue->CraftingTimer)) return;
  Text(NotificationEvent::ItemCrafted,
       RichText::Format(RichText::Term("NotifItemCrafted"), RarityColored(changed->CraftedEquipment)));
}

void ClientNotificationManager::OnResearchChanged(const Ref<ResearchChangedNotification>& changed) {
  if (changed->ResearchAction == ResearchAction::ResearchCancelled || !changed->ResearchInfo) return;
  // A start or a speed-up that leaves a running timer ends here; a missing timer passes as
  // finished.
  if (!TimerGone(changed->ResearchInfo->TimerId)) return;
  const auto& research = changed->ResearchInfo->Research;
  const std::string id = research ? research->ResearchId.Value() : std::string();
  // The name's term is the research id with a suffix: "Farming" is looked up as "Farming_Name".
  Text(NotificationEvent::ResearchFinished,
       RichText::Format(RichText::Term("NotifResearchFinished"), LocalizationTerms::Get(id + "_Name")));
}

void ClientNotificationManager::OnCityArmyChanged(const Ref<CityArmyChangedNotification>& changed) {
  const auto& delta = changed->Delta;
  switch (changed->Action) {
    case UserArmyStateChangeType::Resurrected:
      Text(NotificationEvent::ArmyResurrected, RichText::Term("NotifResurrectionFinished"));
      break;
    case UserArmyStateChangeType::HealFinished:
      // The action alone is not enough: the toast needs at least one healing queue removed in this
      // change.
      if (delta && std::ranges::any_of(delta->HealingQueuesDeltas, [](const Ref<HealingQueueDelta>& queue) {
            return queue && queue->ChangeKind == HealingQueueChangeKind::HealingQueueRemoved;
          })) {
        Text(NotificationEvent::ArmyHealed, RichText::Term("NotifHealingFinished"));
      }
      break;
    case UserArmyStateChangeType::Trained:
      // The text has room for one unit type and its number, so a change with two entries raises
      // nothing. The size test also guards front().
      if (delta && delta->CityDelta.size() == 1 && delta->CityDelta.front()) {
        const auto& troop = delta->CityDelta.front();
        const std::string unit =
            troop->CombatUnitType ? CombatUnitTypeEx::GetLocalizedName(*troop->CombatUnitType) : std::string();
        Text(NotificationEvent::ArmyTrained,
             RichText::Format(RichText::Term("NotifTrainFinished"), unit, DataFormatEx::ToCommaString(troop->Delta)));
      }
      break;
    default: break;
  }
}

void ClientNotificationManager::OnMarchStatusChanged(const Ref<MarchInfo>& march) {
  switch (static_cast<MarchState>(march->MarchState)) {
    // Four ways of having arrived share one toast.
    case MarchState::Gathering:
    case MarchState::Camping:
    case MarchState::Engaged:
    case MarchState::FightingMonster:
      Text(NotificationEvent::MarchDestination, RichText::Term("NotifMarchDestination"));
      break;
    case MarchState::Returned:
      // Without a timer the march counts as home. With one it must have run out: 99 percent raises
      // nothing, 100 does, and without a clock a timed march stays silent.
      if (!march->TimerInfo ||
          (_sources.Now && TimerInfoEx::PercentsCompleted(*march->TimerInfo, _sources.Now()) >= 100)) {
        Text(NotificationEvent::MarchReturned, RichText::Term("NotifMarchReturned"));
      }
      break;
    default: break;
  }
}

void ClientNotificationManager::OnPrivateMailReceived(const Ref<PrivateMailNotification>& mail) {
  // The player's own messages raise no toast.
  if (_sources.IsPlayer && _sources.IsPlayer(mail->FromUserId)) return;
  // Without a UI no chat is open: the toast waits in the queue for the panel.
  if (_sources.Ui && mail->FromUserId) {
    const Ref<UserId> partner = _sources.Ui->OpenPrivateChatPartner();
    // Compares the ids inside, since the two references may be different objects. A message
    // without a sender id skips this test and is shown.
    if (partner && partner->Id == mail->FromUserId->Id) return;
  }
  // Name and text go in as arguments, not as part of the format, so braces in them are not taken
  // as placeholders: "Knight7" and "Hi" give "Knight7: Hi".
  Text(NotificationEvent::PrivateMailReceived,
       RichText::Format("{0}: {1}", mail->FromUserName.Value(), mail->Text.Value()));
}

void ClientNotificationManager::OnNewReportAdded(std::uint64_t reportId, bool systemReport) {
  if (!systemReport || !_sources.SystemReport) return;
  const Ref<ReportWrapperWithId> held = _sources.SystemReport(reportId);
  // A report already read is not announced again when it changes.
  if (!held || held->IsRead || !held->Report) return;
  const auto kind = static_cast<ReportKind>(held->Report->ReportKind);
  // The null format doubles as the filter: any other kind of report leaves at the test below.
  const char* format = kind == ReportKind::PersonalEventGoalReportKind   ? "LadderPersonal_Notif"
                       : kind == ReportKind::AllianceEventGoalReportKind ? "LadderAlliance_Notif"
                                                                         : nullptr;
  const auto& ladder = held->Report->LadderEventReport;
  if (!format || !ladder) return;
  const std::string goal = LocalizationExt::GetLocalizedName(static_cast<LadderGoalKind>(ladder->EventGoalKind));
  Text(NotificationEvent::Ladder, RichText::Format(RichText::Term(format), RichText::Colored(goal, kWhite)));
  // A goal takes two slots, the text first. With three toasts held, the text gets the last one and
  // the reward is lost. A goal without a reward still queues a reward toast with no items.
  Reward(NotificationEvent::Ladder, ladder->AcquiredReward ? ladder->AcquiredReward->Items : Items{});
}

// The task's own tags are removed first, so its colours cannot break up the one campaign colour
// put around it.
void ClientNotificationManager::Campaign(NotificationEvent event, const RichText& task) {
  Text(event, RichText::Format(RichText::Term("Campaign/Campaign_Notification"),
                               RichText::Colored(WithoutTags(task.Markup()), kCampaignColor)));
}

void ClientNotificationManager::OnCampaignQuestsCompleted(const std::vector<Ref<CampaignQuestState>>& quests) {
  if (!_sources.QuestTask) return;
  // One toast per quest, in the order given, each subject to the queue limit.
  for (const auto& quest : quests) Campaign(NotificationEvent::CampaignQuestCompleted, _sources.QuestTask(quest));
}

void ClientNotificationManager::OnCampaignActCompleted(const Ref<CampaignActState>& act) {
  if (_sources.ActTask) Campaign(NotificationEvent::CampaignActCompleted, _sources.ActTask(act));
}

// Like the two below, it carries no event kind, only a fixed term, and goes the same way as a
// custom text.
void ClientNotificationManager::OnSatelliteCaptured() {
  Text(NotificationEvent::None, RichText::Term("SatelliteSiegeWin_Report"));
}

void ClientNotificationManager::OnSatelliteLosted() {
  Text(NotificationEvent::None, RichText::Term("SatelliteSiegeLost_Report"));
}

void ClientNotificationManager::OnSatelliteUnderAttack() {
  Text(NotificationEvent::None, RichText::Term("SatelliteUnderAttack_Report"));
}

}  // namespace orbisk
