// The daily quests: the day's list of each kind the player has, a start that runs the quest's timer (or, at the VIP
// levels that finish a kind at once, completes it), the timer's end, the collect that pays the loot, and the list
// made anew at midnight or of one kind by its refresh card.
#include <algorithm>
#include <array>
#include <string>

#include "protocol/messages.h"
#include "sandbox/call_context.h"
#include "sandbox/daily_quest_days.h"
#include "sandbox/handler_sets.h"
#include "sandbox/inventory.h"
#include "sandbox/player.h"
#include "sandbox/sandbox_world.h"
#include "sandbox/timer_book.h"

namespace orbisk::sandbox {
namespace {

// Keeps each player's quests of the day in player.DailyQuests and moves a quest from available,
// through started and completed, to collected. The handlers and the refresh card reach the list
// through Today, which first replaces a stale list and adds newly opened kinds, so an id is looked
// up in a current list. Two timer steps work without a call: one replaces the list at midnight and
// starts its own successor, the other turns a started quest into a completed one. Ids are numbered
// from a counter on the player that is not reset with the list, so a timer left from a replaced
// list finds no quest to change.
constexpr std::size_t kPersonalQuests = 5;
constexpr std::size_t kAllianceQuests = 3;
constexpr std::size_t kPremiumQuests = 2;
// The quests' names, taken in turn.
constexpr std::size_t kNames = 8;

struct Rarity {
  ItemRarityKind kind;
  // Add turns this into seconds: 15 minutes become a duration of 900.
  std::int64_t minutes;
  // The resource count for a UserQuest; the other kinds pay double, so an Unusual alliance quest
  // gives 10000.
  std::uint64_t amount;
};
// The rarities in turn, from the first quest of a list: the rarer, the longer and the richer.
constexpr std::array kRarities = {
    Rarity{ItemRarityKind::Simple, 1, 1000},   Rarity{ItemRarityKind::Usual, 5, 2500},
    Rarity{ItemRarityKind::Unusual, 15, 5000}, Rarity{ItemRarityKind::Rare, 30, 10000},
    Rarity{ItemRarityKind::Epic, 60, 20000},
};

constexpr std::array kResources = {"Food", "Wood", "Stone", "Iron"};

// The letter goes into the quest's id before the serial, as in "DailyA6"; the serial alone already
// tells two quests of a player apart.
char Letter(DailyQuestKind kind) {
  switch (kind) {
    case DailyQuestKind::AllianceQuest: return 'A';
    case DailyQuestKind::PremiumQuest: return 'V';
    default: return 'P';
  }
}

bool InAlliance(const Player& player) { return player.State->UserInfo && player.State->UserInfo->AllianceInfo; }

// A status without a timer counts as inactive, whatever VipLevel it still holds.
bool VipActive(const Player& player) { return player.State->VipStatus && player.State->VipStatus->VipTimer; }

// The VIP level's boost of that kind, 0 without an active status.
std::uint64_t VipBoost(SandboxWorld& world, const Player& player, BoostKind kind) {
  // With no active status the flags read as unset and PremiumCount falls back to kPremiumQuests.
  if (!VipActive(player)) return 0;
  for (const auto& level : world.GameData().Bundle().VipLevelsDescriptors) {
    if (!level || level->Level != static_cast<std::int32_t>(player.State->VipStatus->VipLevel)) continue;
    for (const auto& boost : level->Boosts)
      if (boost && boost->Kind == kind) return boost->Value;
  }
  // Reached when the level has no descriptor, or has one without a boost of this kind.
  return 0;
}

// The flag must be exactly 1; the 0 that VipBoost gives for a missing boost means the quest runs
// its timer.
bool FinishesAtOnce(SandboxWorld& world, const Player& player, DailyQuestKind kind) {
  switch (kind) {
    case DailyQuestKind::UserQuest: return VipBoost(world, player, BoostKind::AutoCompleteQuestsFlag) == 1;
    case DailyQuestKind::AllianceQuest: return VipBoost(world, player, BoostKind::AutoCompleteClanQuestsFlag) == 1;
    case DailyQuestKind::PremiumQuest: return VipBoost(world, player, BoostKind::AutoCompleteVipQuestsFlag) == 1;
  }
  return false;
}

bool Has(const DailyQuestContainer& day, DailyQuestKind kind) {
  return std::ranges::any_of(day.Quests, [&](const Ref<DailyQuestInfo>& quest) { return quest->QuestKind == kind; });
}

void Add(Player& player, DailyQuestContainer& day, DailyQuestKind kind, std::size_t count) {
  for (std::size_t i = 0; i < count; ++i) {
    // The serial grows across days and refreshes, so an id is not used again when the list is
    // replaced. It also picks the name and the resource, which therefore vary from list to list.
    const std::int32_t serial = ++player.DailyQuestsMade;
    // Rarity follows the position in this batch, not the serial: five personal quests get each
    // rarity once, three alliance quests get Simple, Usual and Unusual, and a sixth quest would
    // start again at Simple.
    const Rarity& rarity = kRarities[i % kRarities.size()];
    auto quest = MakeRef<DailyQuestInfo>();
    quest->QuestId = MakeRef<DailyQuestId>();
    quest->QuestId->Id = std::string("Daily") + Letter(kind) + std::to_string(serial);
    quest->QuestKind = kind;
    quest->QuestRarity = rarity.kind;
    quest->QuestState = DailyQuestState::QuestAvailableState;
    quest->DurationInSeconds = static_cast<std::uint64_t>(rarity.minutes * 60);
    // The remainder plus one stays within 1 to 8: serial 7 gives DailyQuest_Name8 and serial 8
    // gives DailyQuest_Name1.
    quest->LocalizationKey = "DailyQuest_Name" + std::to_string(static_cast<std::size_t>(serial) % kNames + 1);
    quest->RewardContainer = MakeRef<LootBag>();
    auto resource = MakeRef<InventoryItem>();
    resource->Itemid = kResources[static_cast<std::size_t>(serial) % kResources.size()];
    resource->Count = rarity.amount * (kind == DailyQuestKind::UserQuest ? 1 : 2);
    quest->RewardContainer->Items.push_back(resource);
    // Personal quests bring gold only from Rare up, the other kinds at every rarity. The test
    // relies on the order of ItemRarityKind, and the gold count below on its numeric values, so
    // renumbering that enum changes what is paid.
    if (rarity.kind >= ItemRarityKind::Rare || kind != DailyQuestKind::UserQuest) {
      auto gold = MakeRef<InventoryItem>();
      gold->Itemid = "Gold";
      gold->Count = 10 * static_cast<std::uint64_t>(rarity.kind);
      quest->RewardContainer->Items.push_back(gold);
    }
    day.Quests.push_back(quest);
  }
}

std::size_t PremiumCount(SandboxWorld& world, const Player& player) {
  return kPremiumQuests + static_cast<std::size_t>(VipBoost(world, player, BoostKind::VipExtraQuestsValue));
}

// The kinds the player has come to since the list was made join it.
void AddKindsNowOpen(SandboxWorld& world, Player& player, DailyQuestContainer& day) {
  // A kind is added only while the list holds none of it, so repeated calls on the same day do not
  // pile up quests. Kinds already listed stay even if the player has since left the alliance or
  // lost the VIP status.
  if (InAlliance(player) && !Has(day, DailyQuestKind::AllianceQuest))
    Add(player, day, DailyQuestKind::AllianceQuest, kAllianceQuests);
  if (VipActive(player) && !Has(day, DailyQuestKind::PremiumQuest))
    Add(player, day, DailyQuestKind::PremiumQuest, PremiumCount(world, player));
}

void PushStatus(const DailyQuestInfo& quest, Outbox& pushes) { pushes.Push<push::DailyQuestStatusChanged>(quest); }

// Declared ahead because the two need each other: the midnight step calls MakeDay, and MakeDay
// starts the timer that carries that step.
void MakeDay(SandboxWorld& world, Player& player, DateTime now, Outbox& pushes);

// The bool payload is not read. The push is made here and not in MakeDay, so a list that Today
// makes during a call sends no DailyQuestsRefreshed.
const TimerStepKind<bool> kNewDay("DailyQuests.NewDay", [](SandboxWorld& world, Player& owner, const bool&,
                                                           const TimerInfo&, Outbox& pushes) {
  MakeDay(world, owner, world.Now(), pushes);
  pushes.Push<push::DailyQuestsRefreshed>(*owner.DailyQuests);
});

// A new day's list, with the timer that makes the next one at midnight.
void MakeDay(SandboxWorld& world, Player& player, DateTime now, Outbox& pushes) {
  auto day = MakeRef<DailyQuestContainer>();
  // The start of the next day, so the span given to the timer is always positive: at 22:30 it is
  // an hour and a half.
  const DateTime midnight = now.Date() + TimeSpan::FromDays(1);
  day->ResetTime = midnight.Ticks();
  Add(player, *day, DailyQuestKind::UserQuest, kPersonalQuests);
  AddKindsNowOpen(world, player, *day);
  // The whole container is replaced, so started quests and completed ones not yet collected go
  // with the old list.
  player.DailyQuests = day;
  world.Timers().Start(player, TimerKind::DailyQuestRefresh, now, midnight - now, pushes, kNewDay(true));
}

// The quest's timer has ended: it waits to be collected.
const TimerStepKind<std::string> kQuestDone("DailyQuests.Done", [](SandboxWorld&, Player& owner, const std::string& id,
                                                                   const TimerInfo&, Outbox& pushes) {
  if (!owner.DailyQuests) return;
  for (const auto& quest : owner.DailyQuests->Quests) {
    // Only a quest still in the started state is completed. If the list was replaced meanwhile, no
    // id matches and the step does nothing.
    if (quest->QuestId->Id.Value() != id || quest->QuestState != DailyQuestState::QuestStartedState) continue;
    quest->QuestState = DailyQuestState::QuestCompletedState;
    quest->TimerId = nullptr;
    PushStatus(*quest, pushes);
  }
});

Ref<DailyQuestInfo> Find(const DailyQuestContainer& day, const DailyQuestId& id) {
  const auto found = std::ranges::find_if(
      day.Quests, [&](const Ref<DailyQuestInfo>& quest) { return quest->QuestId->Id.Value() == id.Id.Value(); });
  return found == day.Quests.end() ? nullptr : *found;
}

}  // namespace

DailyQuestContainer& DailyQuestDays::Today(CallContext& call, Player& player) {
  // The reset time itself already counts as the next day. Checking it here keeps the list right
  // even when a call comes before the midnight timer has been handled.
  if (!player.DailyQuests || player.DailyQuests->ResetTime <= call.Now().Ticks()) {
    MakeDay(call.World(), player, call.Now(), call.Pushes());
  } else {
    AddKindsNowOpen(call.World(), player, *player.DailyQuests);
  }
  return *player.DailyQuests;
}

BoolAck DailyQuestDays::Start(CallContext& call, Player& player, const DailyQuestId& id) {
  // Today must come first: it may replace the list, and it guarantees that player.DailyQuests,
  // read again below, is not null. An id from the day before ends in InvalidQuestId.
  const auto quest = Find(Today(call, player), id);
  if (!quest) return Ack(false, ErrorMessageId::InvalidQuestId);
  if (quest->QuestState != DailyQuestState::QuestAvailableState) return Ack(false, ErrorMessageId::InvalidQuestState);
  // One quest of each kind may run at a time, so a personal and an alliance quest can run
  // together. A completed quest waiting to be collected does not block the next.
  const bool running = std::ranges::any_of(player.DailyQuests->Quests, [&](const Ref<DailyQuestInfo>& other) {
    return other->QuestKind == quest->QuestKind && other->QuestState == DailyQuestState::QuestStartedState;
  });
  if (running) return Ack(false, ErrorMessageId::UnfinishedDailyQuestsArePresent);
  if (FinishesAtOnce(call.World(), player, quest->QuestKind)) {
    quest->QuestState = DailyQuestState::QuestCompletedState;
  } else {
    const auto timer =
        call.World().Timers().Start(player, TimerKind::DailyQuestTimer, call.Now(),
                                    TimeSpan::FromSeconds(static_cast<std::int64_t>(quest->DurationInSeconds)),
                                    call.Pushes(), kQuestDone(std::string(quest->QuestId->Id.Value())));
    // Kept while the quest runs; the timer's end sets it back to null. A quest finished at once
    // never gets one.
    quest->TimerId = timer->Id;
    quest->QuestState = DailyQuestState::QuestStartedState;
  }
  PushStatus(*quest, call.Pushes());
  return Ack(true);
}

BoolAck DailyQuestDays::Collect(CallContext& call, Player& player, const DailyQuestId& id) {
  const auto quest = Find(Today(call, player), id);
  if (!quest) return Ack(false, ErrorMessageId::InvalidQuestId);
  if (quest->QuestState != DailyQuestState::QuestCompletedState) return Ack(false, ErrorMessageId::InvalidQuestState);
  if (quest->RewardContainer)
    PayBag(player, call.World().GameData().Bundle(), *quest->RewardContainer, call.Now(), call.Pushes());
  // This is what makes the loot payable once: a second Collect finds the quest no longer completed
  // and gets InvalidQuestState.
  quest->QuestState = DailyQuestState::QuestCollectedState;
  PushStatus(*quest, call.Pushes());
  return Ack(true);
}

bool DailyQuestDays::ApplyRefreshCard(CallContext& call, Player& player, ItemKind card) {
  DailyQuestKind kind = DailyQuestKind::UserQuest;
  std::size_t count = kPersonalQuests;
  switch (card) {
    case ItemKind::CardRefreshDailyQuest: break;
    case ItemKind::CardRefreshClanQuest:
      kind = DailyQuestKind::AllianceQuest;
      count = kAllianceQuests;
      break;
    case ItemKind::CardRefreshVipQuest:
      kind = DailyQuestKind::PremiumQuest;
      count = PremiumCount(call.World(), player);
      break;
    // Any other card is turned down before Today is called, so the list is left untouched.
    default: return false;
  }
  auto& day = Today(call, player);
  // Available and collected quests make way; started ones keep their timer and completed ones
  // their loot. The full count is then added on top, so with one personal quest running the list
  // holds six personal quests afterwards.
  std::erase_if(day.Quests, [&](const Ref<DailyQuestInfo>& quest) {
    return quest->QuestKind == kind && quest->QuestState != DailyQuestState::QuestStartedState &&
           quest->QuestState != DailyQuestState::QuestCompletedState;
  });
  Add(player, day, kind, count);
  call.Push<push::DailyQuestsRefreshed>(day);
  return true;
}

ORBISK_SANDBOX_HANDLERS(DailyQuests) {
  table.On<rpc::GetAllDailyQuests>(
      [](CallContext& call, const Void&) { return DailyQuestDays::Today(call, call.CurrentPlayer()); });
  table.On<rpc::StartDailyQuest>(
      [](CallContext& call, const DailyQuestId& id) { return DailyQuestDays::Start(call, call.CurrentPlayer(), id); });
  table.On<rpc::CollectDailyQuest>([](CallContext& call, const DailyQuestId& id) {
    return DailyQuestDays::Collect(call, call.CurrentPlayer(), id);
  });
}

}  // namespace orbisk::sandbox
