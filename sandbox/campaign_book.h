// CampaignBook: the sandbox's campaign, two chapters of acts. The first chapter leads a new player through the city
// (acts "1" to "9" run the tutorial, "10" and "11" do not); the second follows it. An act's points come from what the
// player's state shows (buildings, researches, troops, a farmed deposit) or from its claimed quests; the book
// reckons them again after every call and says whether anything changed, so that the area pushes the act.
#pragma once

#include <cstdint>
#include <optional>

#include "core/ref.h"
#include "protocol/messages.h"

namespace orbisk::sandbox {

struct Player;

class CampaignBook {
 public:
  static constexpr std::int32_t kChapters = 2;
  static constexpr std::int32_t kTutorialActs = 9;
  // The place id that stands for every building place of the city.
  static constexpr std::int32_t kAllPlaces = 100;

  // A new player's campaign: the first act of the first chapter, in the tutorial.
  static Ref<CampaignState> NewPlayer();
  // A campaign past the tutorial: the tutorial's acts claimed, the first act after them started.
  static Ref<CampaignState> PastTutorial();
  // The act `number` of the chapter `chapter` (both from 1), started and without points; none past the last one.
  static Ref<CampaignActState> Act(std::int32_t chapter, std::int32_t number);
  static std::int32_t ActsIn(std::int32_t chapter);

  // The player's campaign, made past the tutorial on first use.
  static Ref<CampaignState>& Of(Player& player);
  // Reckons the current act's points and its quests' again; true when anything changed. `farmed` is the id of a
  // deposit the player has just gathered from, for the act that asks for it.
  static bool Reckon(Player& player, bool farmedTutorialDeposit = false);
  // A gathering at a deposit has ended: the act that asks for it counts it when it is the deposit the campaign named.
  // True when the act changed.
  static bool Gathered(Player& player, const KingdomLocation& deposit);
  // Troops of a reinforcing march have reached the player's own village: the act that asks for help there counts
  // them, up to its goal. True when the act changed.
  static bool Helped(Player& player, std::int64_t troops);
  // Whether the current act asks for troops for the own village.
  static bool HelpsVillage(Player& player);
  // An orc camp or a village was scouted with success: the current act's quest of scouting counts it; whether a
  // quest changed.
  static bool Spied(Player& player);
  // Remembers the deposit named for the current act, when that act asks for a gathering there.
  static void NameDeposit(Player& player, const CampaignActOrQuestRequest& request, const KingdomLocation& deposit);
  // Claims the current act once it is completed: marks it, moves it to the claimed acts and starts the next one
  // (or the next chapter). Returns the claimed act, or none when it cannot be claimed.
  static Ref<CampaignActState> ClaimAct(Player& player, const CampaignActId& id);
  // Claims a completed quest of the current act: its points go to the act. None when it cannot be claimed.
  static Ref<CampaignQuestState> ClaimQuest(Player& player, const CampaignQuestId& id);
  // The current act's quest of that id, or none.
  static Ref<CampaignQuestState> FindQuest(Player& player, const CampaignQuestId& id);
  // Adds points to a quest of the current act, completing it at its goal.
  static void AddQuestPoints(const Ref<CampaignQuestState>& quest, std::int64_t points);
  // The push for the current act.
  static CampaignUpdatedNotification Update(Player& player, bool chapterUpdated);
};

}  // namespace orbisk::sandbox
