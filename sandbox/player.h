// Player: the state of one account, held as the snapshot that GetFullState returns, so that whatever a handler
// changes shows in the next login. It is made from the new-account city on first use. The world's store keeps every
// field that Fields lists (kept_record.h): a handler changes the player in place and the change is kept with the
// request; a new field is kept once it has its line there, under a number of its own.
#pragma once

#include <algorithm>
#include <cstdint>
#include <limits>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "core/date_time.h"
#include "core/ref.h"
#include "core/time_span.h"
#include "protocol/messages.h"
#include "sandbox/account_store.h"

namespace orbisk::sandbox {

struct Player {
  Account Account;
  Ref<UserFullState> State;
  // The daily check-in: how many the player has taken, and the UTC day of the last one.
  std::int32_t CheckIns = 0;
  std::optional<DateTime> LastCheckIn;
  // The player's stored reports, oldest first; ids grow with each one.
  std::vector<Ref<ReportWrapperWithId>> Reports;
  std::uint64_t LastReportId = 0;
  // Other players' troops stationed in the city, in order of arrival.
  std::vector<Ref<ReinforcementEntry>> Stationed;
  // The joint attack the player has started and leads, if any.
  Ref<JointAttackInfo> JointAttack;
  // The satellites the player holds, handed out on the first fetch, and the log of those lost.
  std::vector<Ref<RpcSatelliteData>> Satellites;
  std::vector<Ref<LostSatelliteLogData>> LostSatellites;
  bool SatellitesGiven = false;
  // The device's last push registration; none before the client sends one.
  Ref<DeviceData> Device;
  // Which pushes the player wants; every kind, night included, until the player says otherwise.
  Ref<NotificationPreferences> Notifications;
  // The news the player has read, by id.
  std::vector<std::int64_t> ReadNews;
  // The survey's questions the player has answered, by id.
  std::vector<std::uint32_t> SurveyAnswered;
  // The players the player has blocked from private mail, each with the player's comment, in the order blocked.
  std::vector<Ref<BannedUser>> Blacklist;
  // The private conversations, one per other player, with their unread counts; the favourite players by id; whether
  // the first letters were given.
  std::vector<Ref<PrivateMailList>> Mailbox;
  std::vector<std::int64_t> Favorites;
  bool MailGiven = false;
  // The suggested quests done and not yet claimed (in the order done) and those claimed; whether the city's first
  // look has been taken (what it stood on then counts as claimed).
  std::vector<std::string> QuestsDone;
  std::vector<std::string> QuestsClaimed;
  bool QuestsBegun = false;
  // Today's daily quests (none before the first look), and how many daily quests have been made for the player.
  Ref<DailyQuestContainer> DailyQuests;
  std::int32_t DailyQuestsMade = 0;
  // The campaign's chapters and acts; made at the first look.
  Ref<CampaignState> Campaign;
  // The deposit the campaign named for the act that asks the player to gather there; none before it is asked for.
  Ref<KingdomLocation> TutorialDeposit;
  // The bank: the subscriptions held, each kept with the UTC ticks of its next reward in TicksLeftToReceiveLoot and
  // the rewards still to come in its offer's RecurringRewardsCount; and the offer instances bought, each once.
  std::vector<Ref<SubscriptionInfo>> Subscriptions;
  std::vector<std::string> PurchasedOffers;
  // The ladders' goals whose rewards the player has been paid, each once, as "ladder:points" (older records of an
  // alliance's goal end in "@alliance").
  std::vector<std::string> LadderGoalsPaid;
  // The points the player has earned in each personal ladder, by the ladder's id: none before the first task done.
  std::map<std::int32_t, std::uint64_t> LadderPoints;
  // The player's own history, which the profile tells: the highest influence the player has held, and the battles
  // its armies fought, as attacker and as defender, each won or lost.
  std::uint64_t HighestInfluence = 0;
  std::int32_t AttacksWon = 0;
  std::int32_t AttacksLost = 0;
  std::int32_t DefencesWon = 0;
  std::int32_t DefencesLost = 0;

  template <class V>
  void Fields(V&& field) {
    field(1, Account);
    field(2, State);
    field(3, CheckIns);
    field(4, LastCheckIn);
    field(5, Reports);
    field(6, LastReportId);
    field(7, Stationed);
    field(8, JointAttack);
    field(9, Satellites);
    field(10, LostSatellites);
    field(11, SatellitesGiven);
    field(12, Device);
    field(13, Notifications);
    field(14, ReadNews);
    field(15, SurveyAnswered);
    field(16, Blacklist);
    field(17, Mailbox);
    field(18, Favorites);
    field(19, MailGiven);
    field(20, QuestsDone);
    field(21, QuestsClaimed);
    field(22, QuestsBegun);
    field(23, DailyQuests);
    field(24, DailyQuestsMade);
    field(45, Campaign);
    field(58, TutorialDeposit);
    field(70, Subscriptions);
    field(71, PurchasedOffers);
    field(72, LadderGoalsPaid);
    field(73, LadderPoints);
    field(74, HighestInfluence);
    field(75, AttacksWon);
    field(76, AttacksLost);
    field(77, DefencesWon);
    field(78, DefencesLost);
  }
};

// The sum of the player's boosts of one kind in the snapshot's list.
inline std::uint64_t BoostValue(const Player& player, BoostKind kind) {
  std::uint64_t total = 0;
  if (!player.State || !player.State->Boosts) return total;
  for (const auto& boost : player.State->Boosts->Boosts) {
    if (boost && boost->BoostWithProvider && boost->BoostWithProvider->BoostKind == kind) total += boost->Value;
  }
  return total;
}

// The whole seconds since the account was made; 0 when that is unknown or stamped later than now.
inline std::int64_t SecondsSinceMade(const Account& account, DateTime now) {
  const auto made = account.CreatedAt;
  return made > 0 && now.Ticks() > made ? (now.Ticks() - made) / kTicksPerSecond : 0;
}

// The player's own history as the statistics records tell it: the highest influence held (never below the current
// one) and the battles its armies fought as attacker and as defender, each won or lost.
inline std::uint64_t HighestInfluenceOf(const Player& player) {
  const std::int64_t now = player.State && player.State->UserInfo ? player.State->UserInfo->Influence : 0;
  return std::max(player.HighestInfluence, static_cast<std::uint64_t>(std::max<std::int64_t>(now, 0)));
}
// A count of battles as the records tell it. The counts come from the player's kept row, which need not be one the
// sandbox wrote: a count below zero tells none, and a sum past the largest count tells the largest.
inline std::int32_t BattleCount(std::int64_t count) {
  return static_cast<std::int32_t>(std::clamp<std::int64_t>(count, 0, std::numeric_limits<std::int32_t>::max()));
}
inline Ref<AttackStatistics> AttacksOf(const Player& player) {
  auto attacks = MakeRef<AttackStatistics>();
  attacks->SuccessfullAttacks = BattleCount(player.AttacksWon);
  attacks->FailedAttacks = BattleCount(player.AttacksLost);
  attacks->TotalAttacks = BattleCount(std::int64_t{attacks->SuccessfullAttacks} + attacks->FailedAttacks);
  return attacks;
}
inline Ref<DefenseStatistics> DefencesOf(const Player& player) {
  auto defences = MakeRef<DefenseStatistics>();
  defences->SuccessfullDefenses = BattleCount(player.DefencesWon);
  defences->FailedDefenses = BattleCount(player.DefencesLost);
  defences->TotalDefenses = BattleCount(std::int64_t{defences->SuccessfullDefenses} + defences->FailedDefenses);
  return defences;
}

}  // namespace orbisk::sandbox
