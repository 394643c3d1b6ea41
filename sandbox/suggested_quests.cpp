/*
 * Derives a player's quest progress by holding the quest descriptors against the player's
 * snapshot, and keeps the outcome as two id lists on the player, QuestsDone and QuestsClaimed. An
 * id in either list is settled and is not offered or completed again. Review adds to the first
 * list; Claim moves an id from the first to the second and pays the loot. Begin runs its body once
 * per player, ahead of the rest of either. After a change, Remember copies the count and the
 * recommendation into the snapshot.
 */
#include "sandbox/suggested_quests.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "sandbox/inventory.h"

namespace orbisk::sandbox {
namespace {

constexpr std::string_view kQuestPrefix = "Quest";

bool Holds(const std::vector<std::string>& ids, std::string_view id) { return std::ranges::find(ids, id) != ids.end(); }

bool Settled(const Player& player, std::string_view id) {
  return Holds(player.QuestsDone, id) || Holds(player.QuestsClaimed, id);
}

// Sums over the entries, so a unit split over several stacks counts in full. A snapshot without an
// army counts as 0.
std::uint64_t TroopsAtHome(const UserFullState& state, std::string_view unit) {
  if (!state.UserArmy) return 0;
  std::uint64_t count = 0;
  for (const auto& troop : state.UserArmy->CityTroops)
    if (troop && troop->CombatUnitType && troop->CombatUnitType->Name.Value() == unit) count += troop->Amount;
  return count;
}

// The first open build quest, as the city has always been offered.
Ref<QuestDescriptor> Recommended(const Player& player, const GDBundle& data) {
  // The order of the descriptors decides. With no build quest open the result is null, even while
  // training or research quests are still open.
  for (const auto& quest : data.QuestsDescriptors)
    if (quest && quest->TriggerAction == QuestTrigger::BuildTrigger && !Settled(player, quest->Id.Value()))
      return quest;
  return nullptr;
}

SuggestedQuestCountChangedNotification Counts(const Player& player, const GDBundle& data) {
  SuggestedQuestCountChangedNotification counts;
  counts.CompletedQuestsCount = static_cast<std::int32_t>(player.QuestsDone.size());
  if (auto next = Recommended(player, data)) counts.RecommendedQuest = SuggestedQuests::WireId(next->Id.Value());
  return counts;
}

// The snapshot carries the count and the recommended quest; they follow every change.
void Remember(Player& player, const GDBundle& data) {
  player.State->NumberOfCompletedQuests = static_cast<std::int32_t>(player.QuestsDone.size());
  if (auto next = Recommended(player, data)) {
    // Makes a new QuestId instead of editing the old one: Review still holds the previous Ref and
    // compares the two ids afterwards, which an edit in place would make equal.
    auto id = MakeRef<QuestId>();
    id->Id = next->Id;
    player.State->CurrentSuggestedQuest = id;
  } else {
    player.State->CurrentSuggestedQuest = nullptr;
  }
}

}  // namespace

Ref<SuggestedQuestId> SuggestedQuests::WireId(std::string_view questId) {
  auto id = MakeRef<SuggestedQuestId>();
  std::int32_t number = 0;
  // "Quest12" gives 12. Without the prefix, without digits after it, or with a number too large
  // for 32 bits, from_chars stores nothing and the id stays 0.
  if (questId.starts_with(kQuestPrefix)) {
    const auto digits = questId.substr(kQuestPrefix.size());
    std::from_chars(digits.data(), digits.data() + digits.size(), number);
  }
  id->Id = number;
  return id;
}

bool SuggestedQuests::GoalReached(const UserFullState& state, const QuestDescriptor& quest) {
  switch (quest.TriggerAction) {
    case QuestTrigger::BuildTrigger:
      if (!quest.TriggerBuilding || !state.Buildings) return false;
      return std::ranges::any_of(state.Buildings->Buildings, [&](const Ref<BuildingWithCell>& entry) {
        // A higher level satisfies the goal too: a level 5 building meets a goal of level 3. Null
        // entries and empty cells are passed over.
        return entry && entry->Cell && entry->Cell->Building &&
               entry->Cell->Building->BuildingType == quest.TriggerBuilding->BuildingType &&
               entry->Cell->Building->Level >= quest.TriggerBuilding->Level;
      });
    case QuestTrigger::TrainTrigger: return TroopsAtHome(state, quest.TriggerUnitId) >= quest.TriggerCount;
    case QuestTrigger::ResearchTrigger:
      if (!quest.TriggerTech || !state.Researches) return false;
      return std::ranges::any_of(state.Researches->Researches, [&](const Ref<ResearchInfo>& info) {
        return info && info->Research && info->Research->ResearchId.Value() == quest.TriggerTech->ResearchId.Value() &&
               info->Research->Level >= quest.TriggerTech->Level;
      });
  }
  return false;
}

// Needs player.State to be set. The flag makes later calls return at once; without it, goals
// reached during play would be filed as claimed and their loot never offered.
void SuggestedQuests::Begin(Player& player, const GDBundle& data) {
  if (player.QuestsBegun) return;
  player.QuestsBegun = true;
  for (const auto& quest : data.QuestsDescriptors)
    if (quest && GoalReached(*player.State, *quest)) player.QuestsClaimed.emplace_back(quest->Id.Value());
  Remember(player, data);
}

void SuggestedQuests::Review(Player& player, const GDBundle& data, Outbox& pushes) {
  if (!player.State) return;
  if (!player.QuestsBegun) {
    // The first review only draws the baseline and pushes nothing.
    Begin(player, data);
    return;
  }
  const auto before = player.State->CurrentSuggestedQuest;
  SuggestedQuestCompletedNotification done;
  for (const auto& quest : data.QuestsDescriptors) {
    // The settled test keeps a quest from being recorded twice. It also makes completion lasting:
    // troops that leave the city later do not reopen their quest.
    if (!quest || Settled(player, quest->Id.Value()) || !GoalReached(*player.State, *quest)) continue;
    player.QuestsDone.emplace_back(quest->Id.Value());
    done.QuestIds.push_back(WireId(quest->Id.Value()));
  }
  Remember(player, data);
  const auto& after = player.State->CurrentSuggestedQuest;
  // The first test catches a recommendation that appeared or vanished. The second is reached only
  // when both are null or both are set, so reading after is sound once before is known to be set.
  const bool moved = (before == nullptr) != (after == nullptr) || (before && before->Id.Value() != after->Id.Value());
  if (!done.QuestIds.empty()) {
    // The completion carries the new counts inside it, which is why a moved recommendation gets a
    // push of its own only when nothing was completed.
    done.InnerNotif = MakeRef<SuggestedQuestCountChangedNotification>(Counts(player, data));
    pushes.Push<push::SuggestedQuestCompleted>(done);
  } else if (moved) {
    pushes.Push<push::SuggestedQuestCountChanged>(Counts(player, data));
  }
}

AllSuggestedQuests SuggestedQuests::All(Player& player, const GDBundle& data) {
  Begin(player, data);
  AllSuggestedQuests all;
  for (const auto& id : player.QuestsDone) all.CompletedQuestIds.push_back(WireId(id));
  // The recommended quest heads the list on its own; the others follow it.
  const auto next = Recommended(player, data);
  for (QuestTrigger trigger : {QuestTrigger::BuildTrigger, QuestTrigger::TrainTrigger, QuestTrigger::ResearchTrigger}) {
    std::size_t listed = 0;
    for (const auto& quest : data.QuestsDescriptors) {
      if (listed == kListedPerTrigger) break;
      // Skipping the recommended quest uses up none of the 3 places: of five open build quests,
      // the first becomes Recommended, the second to fourth are listed and the fifth waits.
      if (!quest || quest->TriggerAction != trigger || Settled(player, quest->Id.Value()) || quest.Get() == next.Get())
        continue;
      all.SuggestedQuestIds.push_back(WireId(quest->Id.Value()));
      ++listed;
    }
  }
  if (next) all.Recommended = WireId(next->Id.Value());
  return all;
}

BoolAck SuggestedQuests::Claim(Player& player, const GDBundle& data, std::string_view questId, DateTime now,
                               Outbox& pushes) {
  BoolAck reply;
  Begin(player, data);
  const auto quest = std::ranges::find_if(data.QuestsDescriptors, [&](const Ref<QuestDescriptor>& descriptor) {
    return descriptor && descriptor->Id.Value() == questId;
  });
  if (quest == data.QuestsDescriptors.end()) {
    reply.ErrorMessageId = ErrorMessageId::InvalidQuestId;
    return reply;
  }
  // A second claim of the same quest ends here, because the first one took the id off the done
  // list; the loot is paid once.
  if (!Holds(player.QuestsDone, questId)) {
    reply.ErrorMessageId = ErrorMessageId::InvalidQuestState;
    return reply;
  }
  std::erase(player.QuestsDone, questId);
  // Without this entry the quest would count as open again, and the next Review would find its
  // goal standing and complete it anew.
  player.QuestsClaimed.emplace_back(questId);
  PayLoot(player, data, (*quest)->LootContainerId.Value(), now, pushes);
  // The client lowers its own count on the reply; the recommended quest stays.
  Remember(player, data);
  reply.Result = true;
  return reply;
}

}  // namespace orbisk::sandbox
