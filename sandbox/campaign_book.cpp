/*
 * Turns fixed plans of acts and quests into campaign state and moves that state along for a
 * player. Plans are looked up by chapter and act number; Act copies one into a fresh state, and
 * PlanOf finds the plan again from the ids stored there. Points come by two paths: Reckon reads
 * them from the player's state, while Helped, Spied and AddQuestPoints count deeds that the state
 * does not show. Both paths end in CompleteAtGoal, which moves a status from started to completed,
 * and the claims take it on to claimed. ClaimAct then starts the next act or chapter. Nothing is
 * pushed or paid here; callers get the changed objects or a flag.
 */
#include "sandbox/campaign_book.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "sandbox/player.h"

namespace orbisk::sandbox {
namespace {

using Kind = CampaignActKindEnum;
using QuestKind = CampaignQuestKindEnum;

// One quest of an act: its kind, what it asks for and the points its claim gives the act.
struct QuestPlan {
  QuestKind Kind;
  // EmptyBuilding means that the quest asks for no building; BuildingOf turns it into an empty
  // ref.
  BuildingType Building = BuildingType::EmptyBuilding;
  // Shared by the building and the research, so one quest cannot ask for different levels of both.
  std::int32_t Level = 0;
  // An empty text means none here and in the fields like it. The pointer itself must not be null,
  // since its first character is read to tell.
  const char* Research = "";
  const char* Item = "";
  // Becomes the quest's goal only for the kinds that count an amount (see MakeQuest); the others
  // have a goal of 1.
  std::int64_t Value = 1;
  // The act's goal is the sum of these, so a quest with 0 points is optional: the last act of
  // chapter one needs 2+1+1+1 = 5, and its scouting and sending quests add nothing.
  std::int32_t Points = 1;
};

// One act: its kind and goal, what it asks for, the places it opens and the buttons it keeps locked, its reward.
struct ActPlan {
  Kind Kind;
  // Not used for A_CompleteQuests, whose goal is the sum of its quests' points.
  std::int64_t Goal = 1;
  BuildingType Building = BuildingType::EmptyBuilding;
  std::int32_t Level = 0;
  const char* Research = "";
  const char* Unit = "";
  std::vector<std::int32_t> Places;
  std::vector<QuestPlan> Quests;
  std::vector<std::pair<const char*, std::uint64_t>> Loot;
  // Besides locking buttons, this makes Reckon claim the act's quests by itself as they are
  // completed.
  bool Tutorial = false;
  // The events stay locked while this act is current (the tutorial's acts lock them as well).
  bool LocksEvents = false;
};

// The buttons the acts keep locked: the alliance until the tutorial's acts are done, the events until the village
// has had its troops as well, so that a lord meets them once he has learnt to march.
const std::vector<std::string> kLockedInTutorial = {"BottomAlliance", "HudLadders"};
const std::vector<std::string> kEventsLocked = {"HudLadders"};

// The first chapter: the tutorial's nine acts on the city's places, then help for the own village and an act of
// quests.
const std::vector<ActPlan>& ChapterOne() {
  // An act's number is its place in this list plus one, and stored campaigns keep only that
  // number. Inserting or reordering acts therefore gives a running act another plan. The
  // tutorial's acts must come first and number kTutorialActs, because PastTutorial claims exactly
  // that many. The list is static, so the pointers that PlansOf and PlanOf give out stay valid.
  static const std::vector<ActPlan> acts = {
      {.Kind = Kind::A_HaveBuilding,
       .Building = BuildingType::Sawmill,
       .Level = 1,
       .Places = {28},
       .Loot = {{"Wood", 2000}},
       .Tutorial = true},
      {.Kind = Kind::A_HaveBuilding,
       .Building = BuildingType::Academy,
       .Level = 1,
       .Places = {6},
       .Loot = {{"Food", 2000}, {"Wood", 2000}},
       .Tutorial = true},
      {.Kind = Kind::A_CompleteQuests,
       .Places = {27},
       .Quests = {{.Kind = QuestKind::Q_HaveBuilding, .Building = BuildingType::Farm, .Level = 2}},
       .Loot = {{"Food", 3000}},
       .Tutorial = true},
      {.Kind = Kind::A_DoResearch, .Level = 1, .Research = "Tech200", .Loot = {{"Gold", 100}}, .Tutorial = true},
      {.Kind = Kind::A_HaveBuilding,
       .Building = BuildingType::Barracks,
       .Level = 1,
       // Right of the citadel, where nothing built stands in front of its plate: behind the Academy or the citadel the
       // lit plate showed only in part.
       .Places = {7},
       .Loot = {{"Food", 3000}, {"Iron", 1000}},
       .Tutorial = true},
      {.Kind = Kind::A_HaveBuilding,
       .Building = BuildingType::StoreHouse,
       .Level = 1,
       // By the west wall, clear of the citadel that stands over the plates behind it.
       .Places = {15},
       .Loot = {{"Stone", 2000}, {"CardTimeBoost_5m", 2}},
       .Tutorial = true},
      {.Kind = Kind::A_HaveArmy,
       .Goal = 10,
       .Unit = "Infantry1",
       // The one-day VIP card, which the VIP tour uses as the act's claim window closes.
       .Loot = {{"Food", 5000}, {"CardVipTime_1d", 1}},
       .Tutorial = true},
      {.Kind = Kind::A_FarmTutorialDeposit, .Loot = {{"Gold", 200}}, .Tutorial = true},
      {.Kind = Kind::A_CompleteQuests,
       .Places = {CampaignBook::kAllPlaces},
       .Quests = {{.Kind = QuestKind::Q_HaveBuilding, .Building = BuildingType::Hospital, .Level = 1},
                  {.Kind = QuestKind::Q_HaveBuilding, .Building = BuildingType::Farm, .Level = 3}},
       .Loot = {{"Gold", 300}, {"CardTimeBoost_5m", 3}},
       .Tutorial = true},
      // The village beside the city asks for troops: reinforcing marches there count their soldiers.
      {.Kind = Kind::A_HelpNpc, .Goal = 50, .Loot = {{"Food", 3000}, {"Gold", 100}}, .LocksEvents = true},
      {.Kind = Kind::A_CompleteQuests,
       .Quests = {{.Kind = QuestKind::Q_HaveBuilding, .Building = BuildingType::Citadel, .Level = 6, .Points = 2},
                  {.Kind = QuestKind::Q_HaveTotalTroops, .Value = 800},
                  {.Kind = QuestKind::Q_DoResearch, .Level = 2, .Research = "Tech200"},
                  {.Kind = QuestKind::Q_SpendResources, .Item = "Food", .Value = 1000},
                  {.Kind = QuestKind::Q_SpyNpc, .Points = 0},
                  {.Kind = QuestKind::Q_SendResourcesToNpc, .Value = 2000, .Points = 0}},
       .Loot = {{"Gold", 500}, {"CardTimeBoost_15m", 2}}},
  };
  return acts;
}

const std::vector<ActPlan>& ChapterTwo() {
  // No act here is a tutorial act, so the quests of the third one have to be claimed one by one:
  // 1+1 points for a goal of 2.
  static const std::vector<ActPlan> acts = {
      {.Kind = Kind::A_HaveBuilding, .Building = BuildingType::Market, .Level = 1, .Loot = {{"Silver", 1000}}},
      {.Kind = Kind::A_DoResearch, .Level = 1, .Research = "Tech400", .Loot = {{"Gold", 200}}},
      {.Kind = Kind::A_CompleteQuests,
       .Quests = {{.Kind = QuestKind::Q_HaveBuilding, .Building = BuildingType::Citadel, .Level = 7},
                  {.Kind = QuestKind::Q_HaveTotalTroops, .Value = 900}},
       .Loot = {{"Gold", 500}}},
  };
  return acts;
}

// Must cover every chapter up to kChapters: ClaimAct opens the next chapter by that constant, and
// one without plans would start with no acts and no current act.
const std::vector<ActPlan>* PlansOf(std::int32_t chapter) {
  if (chapter == 1) return &ChapterOne();
  if (chapter == 2) return &ChapterTwo();
  return nullptr;
}

Ref<BuildingWithLevel> BuildingOf(BuildingType type, std::int32_t level) {
  if (type == BuildingType::EmptyBuilding) return nullptr;
  auto building = MakeRef<BuildingWithLevel>();
  building->BuildingType = type;
  building->Level = level;
  return building;
}

Ref<ResearchWithLevel> ResearchOf(const char* id, std::int32_t level) {
  if (!*id) return nullptr;
  auto research = MakeRef<ResearchWithLevel>();
  research->ResearchId = std::string(id);
  research->Level = level;
  return research;
}

// Quest ids are unique only within their act, so the id carries the act's as well. The descriptor
// repeats what the plan asks for, and ShownPoints later reads it from there, not from the plan.
Ref<CampaignQuestState> MakeQuest(const Ref<CampaignActId>& act, std::int64_t id, const QuestPlan& plan) {
  auto quest = MakeRef<CampaignQuestState>();
  quest->QuestId = MakeRef<CampaignQuestId>();
  quest->QuestId->ActId = act;
  quest->QuestId->Id = id;
  auto& d = quest->Descriptor = MakeRef<CampaignQuestDescriptor>();
  d->QuestKind = static_cast<std::int32_t>(plan.Kind);
  d->QuestDescriptorId = static_cast<std::int32_t>(id);
  d->ProgressDelta = plan.Points;
  d->OrderPriority = static_cast<std::int32_t>(id);
  d->Value = plan.Value;
  d->Building = BuildingOf(plan.Building, plan.Level);
  d->Research = ResearchOf(plan.Research, plan.Level);
  if (*plan.Item) {
    d->InventoryItemId = MakeRef<InventoryItemId>();
    d->InventoryItemId->Id = std::string(plan.Item);
  }
  // Kinds that count an amount run up to that amount, the rest are done or not done: 800 troops
  // give a goal of 800, while a Farm of level 3 gives a goal of 1.
  quest->Goal = plan.Kind == QuestKind::Q_HaveTotalTroops || plan.Kind == QuestKind::Q_SpendResources ||
                        plan.Kind == QuestKind::Q_TrainTroops || plan.Kind == QuestKind::Q_SendResourcesToNpc
                    ? plan.Value
                    : 1;
  quest->Status = CampaignItemStatus::CI_Started;
  return quest;
}

Ref<ChapterState> MakeChapter(std::int32_t chapter) {
  auto state = MakeRef<ChapterState>();
  state->Status = CampaignItemStatus::CI_Started;
  state->TotalActs = CampaignBook::ActsIn(chapter);
  state->CurrentAct = CampaignBook::Act(chapter, 1);
  return state;
}

// Reads a decimal id, "11" as 1 and then 1*10+1 = 11. An empty text or one with any other
// character gives 0, which is no chapter or act number, so the lookups that follow find nothing.
std::int32_t Number(const std::string& text) {
  std::int32_t value = 0;
  for (const char c : text) {
    if (c < '0' || c > '9') return 0;
    value = value * 10 + (c - '0');
  }
  return value;
}

// Finds the plan by the ids in the state. None when the chapter has no plans or the act's number
// is missing or out of range; callers then leave the act alone.
const ActPlan* PlanOf(const CampaignActState& act) {
  const auto* plans = PlansOf(Number(act.ChapterId.Value()));
  const std::int32_t number = act.ActId ? Number(act.ActId->Id.Value()) : 0;
  if (!plans || number < 1 || number > static_cast<std::int32_t>(plans->size())) return nullptr;
  return &(*plans)[static_cast<std::size_t>(number - 1)];
}

std::int32_t BuildingLevel(const UserFullState& state, BuildingType type) {
  std::int32_t best = 0;
  if (!state.Buildings) return best;
  for (const auto& entry : state.Buildings->Buildings) {
    if (!entry || !entry->Cell || !entry->Cell->Building || entry->Cell->Building->BuildingType != type) continue;
    // A building going up counts from its level below, so that a new one counts once it stands.
    const auto level = entry->Cell->Building->Level - (entry->Cell->State == BuildingCellState::Normal ? 0 : 1);
    // The highest building of the type decides: with one Farm standing at level 2 and a second
    // going up to level 1, the values are 2 and 0, and the result is 2.
    best = std::max(best, level);
  }
  return best;
}

std::int32_t ResearchLevel(const UserFullState& state, const std::string& id) {
  if (!state.Researches) return 0;
  for (const auto& info : state.Researches->Researches) {
    if (!info || !info->Research || info->Research->ResearchId.Value() != id) continue;
    // A research under way counts from the level below, like a building: Tech200 upgrading at
    // level 2 counts as 1, so a quest for level 2 is not met until it ends.
    return info->Research->Level - (info->State == ResearchState::ResearchUpgrading ? 1 : 0);
  }
  return 0;
}

// Sums the troops listed in CityTroops, of one unit or, for an empty name, of all units. Troops
// held anywhere else in the state are not counted.
std::int64_t Troops(const UserFullState& state, const std::string& unit) {
  std::int64_t total = 0;
  if (!state.UserArmy) return total;
  for (const auto& troop : state.UserArmy->CityTroops) {
    if (!troop || !troop->CombatUnitType) continue;
    if (unit.empty() || troop->CombatUnitType->Name.Value() == unit) total += static_cast<std::int64_t>(troop->Amount);
  }
  return total;
}

// What the state shows of a quest that the state alone decides; none for the quests that count deeds.
std::optional<std::int64_t> ShownPoints(const UserFullState& state, const CampaignQuestState& quest) {
  // The caller must have checked that the quest has a descriptor, as Reckon does.
  const auto& d = *quest.Descriptor;
  switch (static_cast<QuestKind>(d.QuestKind)) {
    case QuestKind::Q_HaveBuilding:
      return d.Building && BuildingLevel(state, d.Building->BuildingType) >= d.Building->Level ? 1 : 0;
    case QuestKind::Q_DoResearch:
      return d.Research && ResearchLevel(state, d.Research->ResearchId.Value()) >= d.Research->Level ? 1 : 0;
    // The raw total, which may exceed the goal; Reckon caps it.
    case QuestKind::Q_HaveTotalTroops: return Troops(state, {});
    default: return std::nullopt;
  }
}

// Returns true only for a real rise, so that reckoning an unchanged state again reports no change.
// Troops lost after they were counted do not take points away.
bool SetPoints(std::int64_t& points, std::int64_t value) {
  if (value <= points) return false;  // points never fall back
  points = value;
  return true;
}

// Acts and quests share this step. It fires once, from started only, so a completed or claimed
// item is never completed again.
bool CompleteAtGoal(CampaignItemStatus& status, std::int64_t points, std::int64_t goal) {
  if (status != CampaignItemStatus::CI_Started || points < goal) return false;
  status = CampaignItemStatus::CI_Completed;
  return true;
}

}  // namespace

std::int32_t CampaignBook::ActsIn(std::int32_t chapter) {
  const auto* plans = PlansOf(chapter);
  return plans ? static_cast<std::int32_t>(plans->size()) : 0;
}

// Builds a new state on each call, sharing no progress with earlier ones. The empty result past
// the last act is how ClaimAct learns that the chapter is over.
Ref<CampaignActState> CampaignBook::Act(std::int32_t chapter, std::int32_t number) {
  const auto* plans = PlansOf(chapter);
  if (!plans || number < 1 || number > static_cast<std::int32_t>(plans->size())) return nullptr;
  const auto& plan = (*plans)[static_cast<std::size_t>(number - 1)];
  auto act = MakeRef<CampaignActState>();
  act->ActId = MakeRef<CampaignActId>();
  act->ActId->Id = std::to_string(number);
  act->ChapterId = std::to_string(chapter);
  auto& d = act->Descriptor = MakeRef<CampaignActDescriptor>();
  d->ActKind = static_cast<std::int32_t>(plan.Kind);
  d->ActId = act->ActId;
  d->OrderPriority = number;
  d->TutorialEnabled = plan.Tutorial;
  d->BuildingPlaces = plan.Places;
  // The tutorial's list comes first because it already includes the events; LocksEvents matters
  // only for acts after the tutorial.
  if (plan.Tutorial)
    d->UnlockButtons = kLockedInTutorial;
  else if (plan.LocksEvents)
    d->UnlockButtons = kEventsLocked;
  d->Building = BuildingOf(plan.Building, plan.Level);
  d->Research = ResearchOf(plan.Research, plan.Level);
  // The kind is fixed as infantry because the only unit the plans name is Infantry1. Acts without
  // a unit leave the descriptor's Value unset, so their goal stands only in the act itself.
  if (*plan.Unit) {
    d->UnitType = MakeRef<CombatUnitType>();
    d->UnitType->Kind = CombatUnitKind::Infantry;
    d->UnitType->Name = std::string(plan.Unit);
    d->Value = plan.Goal;
  }
  std::int64_t goal = plan.Goal;
  if (plan.Kind == Kind::A_CompleteQuests) {
    goal = 0;
    std::int64_t id = 0;
    for (const auto& quest : plan.Quests) {
      // Ids count from 1 in plan order, so the order of the plan's quests is part of the stored
      // state too.
      act->ActiveQuests.push_back(MakeQuest(act->ActId, ++id, quest));
      goal += quest.Points;
    }
  }
  // Keeps an act whose quests all give 0 points from having a goal of 0, which the first reckoning
  // would count as reached.
  act->Goal = std::max<std::int64_t>(goal, 1);
  act->CurrentPoints = 0;
  act->Status = CampaignItemStatus::CI_Started;
  if (!plan.Loot.empty()) {
    act->LootBag = MakeRef<LootBag>();
    for (const auto& [id, count] : plan.Loot) {
      auto item = MakeRef<InventoryItem>();
      item->Itemid = std::string(id);
      item->Count = count;
      act->LootBag->Items.push_back(std::move(item));
    }
  }
  return act;
}

Ref<CampaignState> CampaignBook::NewPlayer() {
  auto state = MakeRef<CampaignState>();
  state->CurrentChapter = MakeChapter(1);
  return state;
}

Ref<CampaignState> CampaignBook::PastTutorial() {
  auto state = NewPlayer();
  auto& chapter = *state->CurrentChapter;
  // Drops the first act that NewPlayer started, as the loop adds its own claimed copy of it.
  chapter.CurrentAct = nullptr;
  for (std::int32_t number = 1; number <= kTutorialActs; ++number) {
    // Used without a check, which relies on chapter one having at least kTutorialActs acts.
    auto act = Act(1, number);
    // Points are filled up to the goal as well, so that the claimed acts look as if they had been
    // played through.
    act->CurrentPoints = act->Goal;
    act->Status = CampaignItemStatus::CI_Claimed;
    for (auto& quest : act->ActiveQuests) {
      quest->CurrentPoints = quest->Goal;
      quest->Status = CampaignItemStatus::CI_Claimed;
    }
    chapter.ClaimedActs.push_back(std::move(act));
  }
  // With nine tutorial acts this is act 10, the one that asks for help for the village.
  chapter.CurrentAct = Act(1, kTutorialActs + 1);
  return state;
}

Ref<CampaignState>& CampaignBook::Of(Player& player) {
  if (!player.Campaign) {
    // Counted from the city at once, so that the first look at it is current and no change is pushed after it.
    player.Campaign = PastTutorial();
    // Reckon calls Of again. The campaign must be set before this line, or the two would call each
    // other without end.
    Reckon(player);
  }
  return player.Campaign;
}

// Works on the current act alone, and only while it is started: once the act is completed, its
// points and its quests are no longer read from the state. It may be called at any time, since
// points only rise and a second call on the same state returns false.
bool CampaignBook::Reckon(Player& player, bool farmedTutorialDeposit) {
  auto& campaign = Of(player);
  if (!campaign->CurrentChapter || !campaign->CurrentChapter->CurrentAct || !player.State) return false;
  auto& act = *campaign->CurrentChapter->CurrentAct;
  const auto* plan = PlanOf(act);
  if (!plan || act.Status != CampaignItemStatus::CI_Started) return false;
  const auto& state = *player.State;
  bool changed = false;
  switch (plan->Kind) {
    case Kind::A_HaveBuilding:
      // These acts have a goal of 1, so the level is compared here and only 0 or 1 is stored.
      changed = SetPoints(act.CurrentPoints, BuildingLevel(state, plan->Building) >= plan->Level ? 1 : 0);
      break;
    case Kind::A_DoResearch:
      changed = SetPoints(act.CurrentPoints, ResearchLevel(state, plan->Research) >= plan->Level ? 1 : 0);
      break;
    // Capped at the goal: 25 Infantry1 against a goal of 10 store 10 points.
    case Kind::A_HaveArmy: changed = SetPoints(act.CurrentPoints, std::min(Troops(state, plan->Unit), act.Goal)); break;
    // The state does not show a gathering, so this act moves only when the caller passes the flag,
    // as Gathered does.
    case Kind::A_FarmTutorialDeposit: changed = farmedTutorialDeposit && SetPoints(act.CurrentPoints, 1); break;
    case Kind::A_CompleteQuests:
      for (const auto& quest : act.ActiveQuests) {
        if (!quest || !quest->Descriptor) continue;
        if (const auto shown = ShownPoints(state, *quest))
          changed |= SetPoints(quest->CurrentPoints, std::min(*shown, quest->Goal));
        // Runs for quests that count deeds too. With |= the call is made even when changed is
        // already true; a short-circuiting || would skip it and leave the quest uncompleted.
        changed |= CompleteAtGoal(quest->Status, quest->CurrentPoints, quest->Goal);
        // The tutorial's acts take their quests' points as soon as the quests are done: the tutorial leads to the
        // act's claim, not to each quest's.
        if (plan->Tutorial && quest->Status == CampaignItemStatus::CI_Completed) {
          // Claimed at once, so the next reckoning does not add its points a second time.
          quest->Status = CampaignItemStatus::CI_Claimed;
          // In act 9 the Hospital brings the act from 0 to 1 and the level 3 Farm from 1 to 2, its
          // goal. Outside the tutorial ClaimQuest does this step.
          act.CurrentPoints = std::min(act.Goal, act.CurrentPoints + quest->Descriptor->ProgressDelta);
          changed = true;
        }
      }
      break;
    // A_HelpNpc ends up here: its points come from Helped and cannot be worked out again from the
    // state.
    default: break;
  }
  changed |= CompleteAtGoal(act.Status, act.CurrentPoints, act.Goal);
  return changed;
}

// Ignored unless the request names the current act and that act asks for the gathering. The
// location is copied, so it outlives the request, and a later call replaces it.
void CampaignBook::NameDeposit(Player& player, const CampaignActOrQuestRequest& request,
                               const KingdomLocation& deposit) {
  const auto& chapter = Of(player)->CurrentChapter;
  const auto& act = chapter ? chapter->CurrentAct : nullptr;
  if (!act || !act->ActId || !request.ActId || request.ActId->Id.Value() != act->ActId->Id.Value()) return;
  const auto* plan = PlanOf(*act);
  if (plan && plan->Kind == Kind::A_FarmTutorialDeposit) player.TutorialDeposit = MakeRef<KingdomLocation>(deposit);
}

bool CampaignBook::Helped(Player& player, std::int64_t troops) {
  const auto& chapter = Of(player)->CurrentChapter;
  const auto& act = chapter ? chapter->CurrentAct : nullptr;
  const auto* plan = act ? PlanOf(*act) : nullptr;
  // A completed act takes no more troops, so marches that arrive before its claim return false and
  // change nothing.
  if (!plan || plan->Kind != Kind::A_HelpNpc || act->Status != CampaignItemStatus::CI_Started || troops <= 0)
    return false;
  // With a goal of 50, marches of 30 and then 40 give 30 and then 50; the surplus is dropped.
  act->CurrentPoints = std::min(act->Goal, act->CurrentPoints + troops);
  CompleteAtGoal(act->Status, act->CurrentPoints, act->Goal);
  return true;
}

// Looks at the act's kind and not its status, so it stays true while the act is completed but not
// yet claimed, when Helped already counts nothing.
bool CampaignBook::HelpsVillage(Player& player) {
  const auto& chapter = Of(player)->CurrentChapter;
  const auto* plan = chapter && chapter->CurrentAct ? PlanOf(*chapter->CurrentAct) : nullptr;
  return plan && plan->Kind == Kind::A_HelpNpc;
}

// Does not ask for the act's status: since the scouting quest gives no points, it can still be
// fulfilled after the act itself is completed.
bool CampaignBook::Spied(Player& player) {
  const auto& chapter = Of(player)->CurrentChapter;
  const auto& act = chapter ? chapter->CurrentAct : nullptr;
  if (!act) return false;
  bool changed = false;
  for (const auto& quest : act->ActiveQuests) {
    if (!quest || !quest->Descriptor || quest->Status != CampaignItemStatus::CI_Started ||
        quest->Descriptor->QuestKind != static_cast<std::int32_t>(QuestKind::Q_SpyNpc))
      continue;
    // The quest's goal is 1, so a single scouting completes it; it then waits for ClaimQuest.
    AddQuestPoints(quest, 1);
    changed = true;
  }
  return changed;
}

bool CampaignBook::Gathered(Player& player, const KingdomLocation& deposit) {
  const auto& named = player.TutorialDeposit;
  // Reckon comes last, so it runs only for the deposit that was named. The name is not cleared
  // afterwards; a later gathering there just reckons whatever act is current, and the result then
  // tells of any change in that act.
  return named && named->X == deposit.X && named->Y == deposit.Y && Reckon(player, true);
}

Ref<CampaignQuestState> CampaignBook::FindQuest(Player& player, const CampaignQuestId& id) {
  auto& campaign = Of(player);
  if (!campaign->CurrentChapter || !campaign->CurrentChapter->CurrentAct) return nullptr;
  const auto& act = *campaign->CurrentChapter->CurrentAct;
  // Each act numbers its quests from 1, so without this a late request for a quest of the previous
  // act would hit the current act's quest of the same number.
  if (id.ActId && act.ActId && id.ActId->Id.Value() != act.ActId->Id.Value()) return nullptr;
  for (const auto& quest : act.ActiveQuests)
    if (quest && quest->QuestId && quest->QuestId->Id == id.Id) return quest;
  return nullptr;
}

// Takes an empty ref and does nothing with it. The points stay with the quest, and the act gets
// its share only at the claim: 900 spent plus 300 against a goal of 1000 gives 1000 and a
// completed quest.
void CampaignBook::AddQuestPoints(const Ref<CampaignQuestState>& quest, std::int64_t points) {
  if (!quest || quest->Status != CampaignItemStatus::CI_Started) return;
  quest->CurrentPoints = std::min(quest->Goal, quest->CurrentPoints + points);
  CompleteAtGoal(quest->Status, quest->CurrentPoints, quest->Goal);
}

Ref<CampaignQuestState> CampaignBook::ClaimQuest(Player& player, const CampaignQuestId& id) {
  auto quest = FindQuest(player, id);
  if (!quest || quest->Status != CampaignItemStatus::CI_Completed) return nullptr;
  // Marked before the points are given, so a repeated claim finds the quest claimed and returns
  // none.
  quest->Status = CampaignItemStatus::CI_Claimed;
  // FindQuest has found the quest in the current act, so the chapter and the act are known to
  // exist here.
  auto& act = *Of(player)->CurrentChapter->CurrentAct;
  // Quests left over when the act reaches its goal can still be claimed, but they no longer add to
  // it.
  if (act.Status == CampaignItemStatus::CI_Started) {
    act.CurrentPoints = std::min(act.Goal, act.CurrentPoints + quest->Descriptor->ProgressDelta);
    CompleteAtGoal(act.Status, act.CurrentPoints, act.Goal);
  }
  return quest;
}

Ref<CampaignActState> CampaignBook::ClaimAct(Player& player, const CampaignActId& id) {
  auto& campaign = Of(player);
  auto chapter = campaign->CurrentChapter;
  if (!chapter || !chapter->CurrentAct) return nullptr;
  // Held by its own ref, since CurrentAct is replaced below while the claimed act is still needed
  // for the result.
  auto act = chapter->CurrentAct;
  if (!act->ActId || act->ActId->Id.Value() != id.Id.Value() || act->Status != CampaignItemStatus::CI_Completed)
    return nullptr;
  // The completed status is checked and replaced in the same call, so an act is claimed once. The
  // caller gets it back with its LootBag, which is not paid out here.
  act->Status = CampaignItemStatus::CI_Claimed;
  // The claimed act keeps its descriptor: the places it opened stay open at the next sign-in.
  chapter->ClaimedActs.push_back(act);
  const std::int32_t chapterNumber = Number(act->ChapterId.Value());
  // After act "11" of chapter one, Act(1, 12) gives none and the chapter is closed; after act "3",
  // act 4 simply follows.
  if (auto next = Act(chapterNumber, Number(act->ActId->Id.Value()) + 1)) {
    chapter->CurrentAct = std::move(next);
  } else {
    chapter->CurrentAct = nullptr;
    chapter->Status = CampaignItemStatus::CI_Claimed;
    // Filed before CurrentChapter is replaced on the next line.
    campaign->ClaimedChapters.push_back(chapter);
    // After the last chapter there is no current one, which is why the other methods test
    // CurrentChapter before they use it.
    campaign->CurrentChapter = chapterNumber < kChapters ? MakeChapter(chapterNumber + 1) : nullptr;
  }
  return act;
}

// Once the last chapter is claimed, the act and the total keep their defaults, and only the flag
// is filled in.
CampaignUpdatedNotification CampaignBook::Update(Player& player, bool chapterUpdated) {
  CampaignUpdatedNotification update;
  const auto& campaign = Of(player);
  update.IsChapterUpdated = chapterUpdated;
  if (campaign->CurrentChapter) {
    update.OptionalCampaignAct = campaign->CurrentChapter->CurrentAct;
    update.TotalActs = campaign->CurrentChapter->TotalActs;
  }
  return update;
}

}  // namespace orbisk::sandbox
