// Events: the kingdom's calendar and its ladders. The calendar is laid out once, from the moment it is first asked
// for: the alliance halls' shield cycle, two kingdom boosts, an invasion and a news item running; four ladders (a
// personal resources ladder and an alliance invaders ladder running, a personal power ladder starting ten minutes
// on, a personal opponents ladder that ended the day before). Each start and end of an item pushes
// CalendarStateUpdated to everyone. A player's points in a personal ladder are those of its tasks done while it runs,
// none at the start; each goal of a running ladder that the player's points (or the alliance's) have passed pays its
// reward once, with a letter among the system reports that shows it. A ladder's leagues are filled with the players
// the rankings know; the player stands in the second league of the personal ladders, and in an alliance ladder only
// with an alliance, whose points are what its members have earned in it.
#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "protocol/messages.h"
#include "sandbox/alliance_book.h"
#include "sandbox/call_context.h"
#include "sandbox/events_calendar.h"
#include "sandbox/handler_sets.h"
#include "sandbox/inventory.h"
#include "sandbox/known_players.h"
#include "sandbox/player_followers.h"
#include "sandbox/report_store.h"
#include "sandbox/sandbox_world.h"
#include "sandbox/starter_city.h"

namespace orbisk::sandbox {
namespace {

constexpr const char* kEpoch = "events.epoch";
constexpr const char* kSeen = "events.seen";
// When the debug cheat last set the halls' shields, in UTC ticks.
constexpr const char* kShieldsSetAt = "events.shields_set_at";

struct PlannedLadder {
  std::int32_t Id;
  LadderGoalKind Goal;
  LadderParticipantKind Who;
  std::int64_t StartMinutes;  // from the calendar's first day
  std::int64_t LengthMinutes;
};

// A ladder as the world runs it: one the calendar plans, or one the debug cheat registered.
struct Ladder {
  std::int32_t Id = 0;
  LadderGoalKind Goal{};
  LadderParticipantKind Who{};
  DateTime Start;
  DateTime Finish;
  // When it leaves the calendar's archive.
  DateTime Removal;
};

constexpr std::int64_t kDay = 24 * 60;
constexpr std::array kLadders{
    PlannedLadder{1, LadderGoalKind::ResourcesGoal, LadderParticipantKind::UserParticipantKind, -60, 6 * kDay},
    PlannedLadder{2, LadderGoalKind::InvadersGoal, LadderParticipantKind::AllianceParticipantKind, -60, 5 * kDay},
    PlannedLadder{3, LadderGoalKind::PowerGoal, LadderParticipantKind::UserParticipantKind, 10, 3 * kDay},
    PlannedLadder{4, LadderGoalKind::OpponentsGoal, LadderParticipantKind::UserParticipantKind, -2 * kDay, kDay},
};
// How long an ended item stays in the archive, and how far ahead the upcoming list looks.
constexpr std::int64_t kArchiveMinutes = 3 * kDay;
constexpr std::int64_t kAheadMinutes = 2 * kDay;
// The players of each league of a ladder, League1 first; the player stands in the second.
constexpr std::array kLeagueSizes{8, 45, 12, 5, 0, 3};
// The points that the members the sandbox plays have earned for their alliance in an alliance ladder; an alliance
// without them (one a player founded) has only what its players earn.
constexpr std::uint64_t kPlayedMembersPoints = 31'500;
// A resource's task counts each thousand gathered, a monster's each thousand of health taken.
constexpr std::uint64_t kResourcesPerTask = 1'000;

DateTime Epoch(SandboxWorld& world) {
  auto& epoch = world.Counter(kEpoch);
  if (epoch == 0) {
    epoch = world.Now().Ticks() - world.Now().Ticks() % TimeSpan::FromMinutes(1).Ticks();
    world.Counter(kSeen) = world.Now().Ticks();
  }
  return DateTime(epoch);
}

Ref<LadderId> IdOf(const Ladder& ladder) {
  auto id = MakeRef<LadderId>();
  id->Id = ladder.Id;
  id->DescriptorId = MakeRef<LadderDescriptorId>();
  id->DescriptorId->GoalKind = ladder.Goal;
  id->DescriptorId->ParticipantKind = ladder.Who;
  return id;
}

// The registered ladders are numbered after the planned ones.
constexpr std::int32_t kFirstRegisteredLadder = 101;

// Every ladder: the planned ones, then those registered.
std::vector<Ladder> Ladders(SandboxWorld& world) {
  const DateTime epoch = Epoch(world);
  std::vector<Ladder> ladders;
  for (const auto& planned : kLadders) {
    const auto start = epoch + TimeSpan::FromMinutes(planned.StartMinutes);
    const auto finish = start + TimeSpan::FromMinutes(planned.LengthMinutes);
    ladders.push_back(
        {planned.Id, planned.Goal, planned.Who, start, finish, finish + TimeSpan::FromMinutes(kArchiveMinutes)});
  }
  auto id = kFirstRegisteredLadder;
  for (const auto& order : world.RegisteredLadders()) {
    const auto& kind = order->LadderId;
    ladders.push_back({id++, kind->GoalKind, kind->ParticipantKind, DateTime(order->UTCStartTicks),
                       DateTime(order->UTCFinishTicks), DateTime(order->UTCRemoveTicks)});
  }
  return ladders;
}

std::optional<Ladder> Find(SandboxWorld& world, const Ref<LadderId>& id) {
  if (!id) return std::nullopt;
  for (const auto& ladder : Ladders(world))
    if (ladder.Id == id->Id) return ladder;
  return std::nullopt;
}

Ref<CalendarItemData> Item(CalendarEventKind kind, DateTime epoch, std::int64_t startMinutes,
                           std::int64_t lengthMinutes) {
  auto item = MakeRef<CalendarItemData>();
  item->Kind = kind;
  item->StartTimeUtcTicks = (epoch + TimeSpan::FromMinutes(startMinutes)).Ticks();
  item->DurationTicks = TimeSpan::FromMinutes(lengthMinutes).Ticks();
  item->DurationDays = static_cast<std::int32_t>(lengthMinutes / kDay);
  item->ArchiveDurationTicks = TimeSpan::FromMinutes(kArchiveMinutes).Ticks();
  return item;
}

Ref<CalendarItemData> Boost(DateTime epoch, BoostKind kind, std::uint64_t perMille) {
  auto item = Item(CalendarEventKind::KingdomEvent, epoch, -120, 4 * kDay);
  item->KingdomEventId = std::string(EnumName(kind)) + "_Event";
  item->KingdomEventDerscriptor = MakeRef<KingdomEventDescriptor>();
  item->KingdomEventDerscriptor->Id = item->KingdomEventId;
  item->KingdomEventDerscriptor->Boost = MakeRef<SimpleBoostValue>();
  item->KingdomEventDerscriptor->Boost->Kind = kind;
  item->KingdomEventDerscriptor->Boost->Value = perMille;
  item->KingdomEventDerscriptor->DurationInHours = 4 * 24;
  return item;
}

std::int32_t FirstMonsterKind(SandboxWorld& world) {
  for (const auto& monster : world.GameData().Bundle().MonsterDescriptors)
    if (monster && !monster->IsNpc) return monster->MonsterKindId;
  return 0;
}

// Every item the calendar plans, in its order.
std::vector<Ref<CalendarItemData>> Planned(SandboxWorld& world) {
  const DateTime epoch = Epoch(world);
  std::vector<Ref<CalendarItemData>> items;
  // The halls' cycle: three days with the shields up, then one day down; the cheat starts it again at its stage.
  std::array stages{std::pair{AllianceHallState::ShieldsUp, 3 * kDay}, std::pair{AllianceHallState::ShieldsDown, kDay}};
  DateTime cycle = epoch - TimeSpan::FromMinutes(180);
  if (const auto& held = world.Halls().StateSet(); held && world.Counter(kShieldsSetAt) > 0) {
    cycle = DateTime(world.Counter(kShieldsSetAt));
    if (*held != stages.front().first) std::swap(stages.front(), stages.back());
  }
  std::int64_t stageStart = 0;
  for (const auto& [state, length] : stages) {
    auto stage = Item(CalendarEventKind::AllianceHallCycle, cycle, stageStart, length);
    stage->CurrentAllianceHallState = static_cast<std::int32_t>(state);
    items.push_back(stage);
    stageStart += length;
  }
  items.push_back(Item(CalendarEventKind::News, epoch, -30, 5 * kDay));
  items.push_back(Boost(epoch, BoostKind::ResourceProductionSpeedPercent, 155));
  items.push_back(Boost(epoch, BoostKind::TrainSpeedPercent, 100));
  auto invasion = Item(CalendarEventKind::Monsters, epoch, -240, 2 * kDay);
  invasion->MonsterKindId = FirstMonsterKind(world);
  items.push_back(invasion);
  for (const auto& ladder : Ladders(world)) {
    auto item = Item(CalendarEventKind::Ladder, ladder.Start, 0, 0);
    item->DurationTicks = (ladder.Finish - ladder.Start).Ticks();
    item->DurationDays =
        static_cast<std::int32_t>((ladder.Finish - ladder.Start).Ticks() / TimeSpan::FromDays(1).Ticks());
    item->ArchiveDurationTicks = (ladder.Removal - ladder.Finish).Ticks();
    item->LadderId = IdOf(ladder);
    item->DescriptorIdOfLadder = item->LadderId->DescriptorId;
    items.push_back(item);
  }
  return items;
}

std::int64_t FinishOf(const CalendarItemData& item) { return item.StartTimeUtcTicks + item.DurationTicks; }

// Shields set with no moment (as tests set them) hold for good; those the cheat set follow the cycle it began.
bool HeldForGood(SandboxWorld& world) { return world.Halls().StateSet() && world.Counter(kShieldsSetAt) == 0; }

CalendarState Calendar(SandboxWorld& world) {
  const std::int64_t now = world.Now().Ticks();
  CalendarState state;
  for (auto& item : Planned(world)) {
    if (now < item->StartTimeUtcTicks) {
      if (item->StartTimeUtcTicks - now <= TimeSpan::FromMinutes(kAheadMinutes).Ticks())
        state.UpcomingItems.push_back(item);
    } else if (now < FinishOf(*item)) {
      state.ActiveItems.push_back(item);
    } else if (now < FinishOf(*item) + item->ArchiveDurationTicks) {
      state.ArchivedItems.push_back(item);
    }
  }
  return state;
}

LadderTimeKind TimeKindOf(SandboxWorld& world, const Ladder& ladder) {
  if (world.Now() < ladder.Start) return LadderTimeKind::UpcomingLadder;
  if (world.Now() < ladder.Finish) return LadderTimeKind::ActiveLadder;
  return LadderTimeKind::EndedLadder;
}

Ref<InventoryItem> Loot(std::string id, std::uint64_t count) {
  auto item = MakeRef<InventoryItem>();
  item->Itemid = std::move(id);
  item->Count = count;
  return item;
}

Ref<LadderRewardInfo> Checkpoint(std::uint64_t points, std::vector<Ref<InventoryItem>> items) {
  auto reward = MakeRef<LadderRewardInfo>();
  reward->ReachPoints = points;
  reward->Reward = MakeRef<LootBag>();
  reward->Reward->Items = std::move(items);
  return reward;
}

// The goals of every ladder, lowest first, with their rewards.
std::vector<Ref<LadderRewardInfo>> Checkpoints() {
  return {Checkpoint(20'000, {Loot("Food", 5'000), Loot("Wood", 5'000)}),
          Checkpoint(50'000, {Loot("CardXP_1K", 1), Loot("Silver", 2'000)}),
          Checkpoint(120'000, {Loot("Gold", 100), Loot("CardHeroEnergy_50", 2)})};
}

// What the player has earned in a ladder that has begun (for an alliance ladder, the player's contribution).
std::uint64_t Earned(const Player& player, const Ladder& ladder) {
  const auto found = player.LadderPoints.find(ladder.Id);
  return found == player.LadderPoints.end() ? 0 : found->second;
}

// The points the player (or the player's alliance) holds in a ladder that has begun: an alliance's are what its
// members have earned in it.
std::uint64_t PointsIn(SandboxWorld& world, const Player& player, const Ladder& ladder) {
  if (ladder.Who != LadderParticipantKind::AllianceParticipantKind) return Earned(player, ladder);
  const auto* alliance = world.Alliances().OfMember(player.Account.Id);
  if (!alliance) return 0;
  std::uint64_t points = alliance->Played.empty() ? 0 : kPlayedMembersPoints;
  for (const auto member : alliance->Members)
    if (const auto* mate = world.FindPlayer(member)) points += Earned(*mate, ladder);
  return points;
}

Ref<LadderTaskInfo> Task(TaskType type, std::uint64_t points, LadderGoalKind goal) {
  auto task = MakeRef<LadderTaskInfo>();
  task->TaskType = static_cast<std::int32_t>(type);
  task->AwardedPoints = points;
  task->LadderGoalKind = static_cast<std::int32_t>(goal);
  return task;
}

std::vector<Ref<LadderTaskInfo>> TasksOf(LadderGoalKind goal) {
  switch (goal) {
    case LadderGoalKind::ResourcesGoal:
      return {Task(TaskType::TaskYieldFood, 1, goal), Task(TaskType::TaskYieldWood, 1, goal),
              Task(TaskType::TaskYieldStone, 2, goal), Task(TaskType::TaskYieldIron, 3, goal),
              Task(TaskType::TaskYieldSilver, 4, goal)};
    case LadderGoalKind::InvadersGoal:
      return {Task(TaskType::TaskDamageCreepT1, 10, goal), Task(TaskType::TaskDamageCreepT2, 25, goal),
              Task(TaskType::TaskDamageCreepT3, 60, goal)};
    case LadderGoalKind::PowerGoal:
      return {Task(TaskType::TaskInfluenceByBuild, 5, goal), Task(TaskType::TaskInfluenceByLearn, 5, goal),
              Task(TaskType::TaskTrainUnitsT1, 2, goal)};
    case LadderGoalKind::TrainArmy:
      return {Task(TaskType::TaskTrainUnitsT1, 2, goal), Task(TaskType::TaskTrainUnitsT2, 5, goal),
              Task(TaskType::TaskTrainUnitsT3, 12, goal)};
    default:
      return {Task(TaskType::TaskKillUnitT1, 5, goal), Task(TaskType::TaskKillUnitT2, 12, goal),
              Task(TaskType::TaskKillUnitT3, 30, goal)};
  }
}

// The player's league and points in the ladder: the second league of a personal ladder; in an alliance ladder the
// fourth for a player in an alliance, else none (UndefinedLeague).
MyLadderLeagueInfo MyLeague(CallContext& call, const Ladder& ladder) {
  auto& world = call.World();
  const bool alliance = ladder.Who == LadderParticipantKind::AllianceParticipantKind;
  const auto& user = call.CurrentPlayer().State->UserInfo;
  const bool inAlliance = user && user->AllianceInfo && user->AllianceInfo->AllianceId;
  MyLadderLeagueInfo mine;
  auto& info = mine.LadderInfo = MakeRef<LadderLeagueInfo>();
  info->ParentLadderId = IdOf(ladder);
  info->TimeKind = static_cast<std::int32_t>(TimeKindOf(world, ladder));
  info->UTCStartTicks = ladder.Start.Ticks();
  info->UTCEndTicks = ladder.Finish.Ticks();
  info->Tasks = TasksOf(ladder.Goal);
  info->Rewards = Checkpoints();
  const bool upcoming = info->TimeKind == static_cast<std::int32_t>(LadderTimeKind::UpcomingLadder);
  if (alliance && !inAlliance) {
    info->TypeOfTheLeague = static_cast<std::int32_t>(LeagueType::UndefinedLeague);
  } else {
    info->TypeOfTheLeague = static_cast<std::int32_t>(alliance ? LeagueType::League4 : LeagueType::League2);
    mine.IsParticipating = !upcoming;
    mine.MyPoints = upcoming ? 0 : PointsIn(world, call.CurrentPlayer(), ladder);
  }
  return mine;
}

// Each goal of a running ladder that the player's points (or the alliance's) have passed brings, once, its reward
// and the letter that tells of it; nothing before the calendar is laid out, and nothing of a ladder that ended
// before the player was there to take part.
void PayPassedGoals(SandboxWorld& world, Player& player, Outbox& pushes) {
  if (!world.WritesPrizeLetters() || world.Counter(kEpoch) == 0 || !player.State || !player.State->UserInfo ||
      !player.State->Inventory)
    return;
  // Only players take part; the lords the sandbox plays do not.
  if (!std::ranges::any_of(world.Accounts().Accounts(),
                           [&](const Account& account) { return account.Id == player.Account.Id; }))
    return;
  const auto& user = *player.State->UserInfo;
  const bool inAlliance = user.AllianceInfo && user.AllianceInfo->AllianceId;
  for (const auto& ladder : Ladders(world)) {
    if (TimeKindOf(world, ladder) != LadderTimeKind::ActiveLadder) continue;
    const bool alliance = ladder.Who == LadderParticipantKind::AllianceParticipantKind;
    if (alliance && !inAlliance) continue;
    for (const auto& goal : Checkpoints()) {
      if (goal->ReachPoints > PointsIn(world, player, ladder)) break;
      // A goal is paid once to the player, an alliance's too: leaving an alliance and joining another does not pay
      // it again. Records kept with the alliance's id after an "@" still count as paid.
      const std::string paid = std::to_string(ladder.Id) + ":" + std::to_string(goal->ReachPoints);
      if (std::ranges::any_of(player.LadderGoalsPaid,
                              [&](const std::string& kept) { return kept == paid || kept.starts_with(paid + "@"); }))
        continue;
      player.LadderGoalsPaid.push_back(paid);
      PayBag(player, world.GameData().Bundle(), *goal->Reward, world.Now(), pushes);
      ReportWrapper letter;
      letter.ReportKind = static_cast<std::int32_t>(alliance ? ReportKind::AllianceEventGoalReportKind
                                                             : ReportKind::PersonalEventGoalReportKind);
      letter.UtcTicks = world.Now().Ticks();
      letter.LadderEventReport = MakeRef<LadderEventGoalReport>();
      letter.LadderEventReport->EventGoalKind = static_cast<std::int32_t>(ladder.Goal);
      letter.LadderEventReport->PassedPoints = static_cast<std::int64_t>(goal->ReachPoints);
      letter.LadderEventReport->ParticipantKind = static_cast<std::int32_t>(ladder.Who);
      letter.LadderEventReport->AcquiredReward = MakeRef<LootBag>(*goal->Reward);
      ReportStore::Add(player, letter, pushes);
    }
  }
}

[[maybe_unused]] const bool kFollowing = AddPlayerFollower(&PayPassedGoals);

Ref<UserShortInfo> ShortOf(const UserInfoCropped& user) {
  auto info = MakeRef<UserShortInfo>();
  info->UserId = user.UserId;
  info->UserName = user.UserName;
  info->UserAvatarInfo = user.UserAvatarInfo;
  info->KingdomId = user.KingdomId;
  if (user.AllianceInfo) info->AllianceTag = user.AllianceInfo->AllianceTag;
  return info;
}

// The alliances of an alliance ladder: the player's own (when in one) and five others of the player's kingdom, which
// the rows open.
std::vector<Ref<AllianceInfoCropped>> Alliances(CallContext& call) {
  constexpr std::size_t kOthers = 5;
  const auto& state = *call.CurrentPlayer().State;
  const auto kingdom = state.MyKingdom > 0 ? state.MyKingdom : StarterCity::Kingdom;
  auto& book = call.World().Alliances();
  const auto* fellowship = &book.Fellowship(kingdom);
  std::vector<Ref<AllianceInfoCropped>> all;
  for (const auto* alliance : book.All(kingdom)) {
    if (all.size() == kOthers) break;
    if (alliance != fellowship && alliance->Info) all.push_back(AllianceBook::Cropped(*alliance->Info));
  }
  const auto& user = state.UserInfo;
  if (user && user->AllianceInfo && user->AllianceInfo->AllianceId)
    all.insert(all.begin() + std::min<std::ptrdiff_t>(2, std::ssize(all)), user->AllianceInfo);
  return all;
}

Ref<LadderParticipantInfo> Participant(int position, std::uint64_t points) {
  auto row = MakeRef<LadderParticipantInfo>();
  row->Position = position;
  row->Points = points;
  static constexpr std::array kGold{500, 300, 200};
  if (position >= 1 && position <= 3) {
    row->RewardInGold = kGold[static_cast<std::size_t>(position - 1)];
  } else if (position >= 1 && position <= 10) {
    row->RewardInGold = 100;
  }
  return row;
}

// The whole league, best first.
std::vector<Ref<LadderParticipantInfo>> League(CallContext& call, const Ladder& ladder, LeagueType league) {
  std::vector<Ref<LadderParticipantInfo>> rows;
  const auto mine = MyLeague(call, ladder);
  const bool mineHere = mine.IsParticipating && mine.LadderInfo->TypeOfTheLeague == static_cast<std::int32_t>(league);
  if (ladder.Who == LadderParticipantKind::AllianceParticipantKind) {
    auto alliances = Alliances(call);
    if (league == LeagueType::League6) {
      alliances.erase(alliances.begin(), alliances.begin() + 2);
    } else if (league != LeagueType::League4) {
      return rows;
    }
    const auto& own = call.CurrentPlayer().State->UserInfo->AllianceInfo;
    for (const auto& alliance : alliances) {
      const bool isOwn = own && alliance == own;
      if (isOwn && !mineHere) continue;
      auto row = Participant(static_cast<int>(rows.size()) + 1,
                             isOwn ? mine.MyPoints : 64'000 - 7'000 * static_cast<std::uint64_t>(rows.size()));
      row->AllianceShortInfo = alliance;
      rows.push_back(row);
    }
    std::ranges::stable_sort(rows, std::ranges::greater{}, &LadderParticipantInfo::Points);
  } else {
    const auto index = static_cast<std::size_t>(league) - 1;
    if (index >= kLeagueSizes.size()) return rows;
    const auto own = call.CurrentPlayer().Account.Id;
    std::vector<Ref<UserInfoCropped>> others;
    for (const auto& user : KnownPlayers(call))
      if (user->UserId->Id != own && user->IsActive) others.push_back(user);
    std::size_t first = 0;
    for (std::size_t n = 0; n < index; ++n) first += static_cast<std::size_t>(kLeagueSizes[n]);
    const std::uint64_t top = 300'000 - 40'000 * index;
    for (int n = 0; n < kLeagueSizes[index]; ++n) {
      const auto& user = others[(first + static_cast<std::size_t>(n)) % others.size()];
      auto row = Participant(0, top - 2'400 * static_cast<std::uint64_t>(n));
      row->UserShortInfo = ShortOf(*user);
      row->AllianceShortInfo = user->AllianceInfo;
      rows.push_back(row);
    }
    if (mineHere) {
      const auto& user = *call.CurrentPlayer().State->UserInfo;
      auto row = Participant(0, mine.MyPoints);
      row->UserShortInfo = ShortOf(user);
      row->AllianceShortInfo = user.AllianceInfo;
      rows.push_back(row);
      std::ranges::stable_sort(rows, std::ranges::greater{}, &LadderParticipantInfo::Points);
    }
  }
  for (std::size_t n = 0; n < rows.size(); ++n) {
    const auto points = rows[n]->Points;
    const auto kept = rows[n]->UserShortInfo;
    const auto alliance = rows[n]->AllianceShortInfo;
    rows[n] = Participant(static_cast<int>(n) + 1, points);
    rows[n]->UserShortInfo = kept;
    rows[n]->AllianceShortInfo = alliance;
  }
  return rows;
}

}  // namespace

void EarnLadderPoints(SandboxWorld& world, Player& player, TaskType task, std::uint64_t count) {
  if (count == 0 || world.Counter(kEpoch) == 0) return;
  const bool perThousand = (task >= TaskType::TaskYieldFood && task <= TaskType::TaskYieldSilver) ||
                           (task >= TaskType::TaskDamageCreepT1 && task <= TaskType::TaskDamageCreepT6);
  // A player out of any alliance earns nothing for one.
  const bool inAlliance = world.Alliances().OfMember(player.Account.Id) != nullptr;
  for (const auto& ladder : Ladders(world)) {
    if ((ladder.Who == LadderParticipantKind::AllianceParticipantKind && !inAlliance) ||
        TimeKindOf(world, ladder) != LadderTimeKind::ActiveLadder)
      continue;
    for (const auto& done : TasksOf(ladder.Goal)) {
      if (done->TaskType != static_cast<std::int32_t>(task)) continue;
      const auto points = perThousand ? count * done->AwardedPoints / kResourcesPerTask : count * done->AwardedPoints;
      if (points != 0) player.LadderPoints[ladder.Id] += points;
    }
  }
}

AllianceHallState HallShieldsNow(SandboxWorld& world) {
  return HeldForGood(world) ? *world.Halls().StateSet() : HallShieldsAt(world, world.Now().Ticks());
}

void SetHallShields(SandboxWorld& world, std::int64_t self, Outbox& pushes, AllianceHallState state) {
  world.Halls().StateSet() = state;
  world.Counter(kShieldsSetAt) = world.Now().Ticks();
  for (const auto& account : world.Accounts().Accounts()) {
    world.PushTo<push::AllianceHallsStateChanged>(self, pushes, account.Id, HallsTurned(world, account.Id, state));
    world.PushTo<push::CalendarStateUpdated>(self, pushes, account.Id, CalendarStateUpdatedNotification{});
  }
}

AllianceHallsStateChangedNotification HallsTurned(SandboxWorld& world, std::int64_t account, AllianceHallState state) {
  const auto* player = world.FindPlayer(account);
  AllianceHallsStateChangedNotification turned;
  turned.AllianceHallState = static_cast<std::int32_t>(state);
  for (const auto& descriptor : world.GameData().Bundle().AHBonuses) {
    if (!descriptor) continue;
    auto id = MakeRef<AllianceHallId>();
    id->KingdomId = player ? world.KingdomOf(*player).Id() : StarterCity::Kingdom;
    id->Id = descriptor->Id;
    turned.HallIds.push_back(id);
  }
  return turned;
}

AllianceHallState HallShieldsAt(SandboxWorld& world, std::int64_t now) {
  for (const auto& item : Planned(world)) {
    if (item->Kind != CalendarEventKind::AllianceHallCycle) continue;
    if (item->StartTimeUtcTicks <= now && now < FinishOf(*item))
      return static_cast<AllianceHallState>(item->CurrentAllianceHallState);
  }
  return AllianceHallState::ShieldsDown;
}

void PushCalendarChanges(SandboxWorld& world) {
  if (world.Counter(kEpoch) == 0) return;
  auto& seen = world.Counter(kSeen);
  const std::int64_t now = world.Now().Ticks();
  if (now <= seen) return;
  bool changed = false;
  for (const auto& item : Planned(world)) {
    for (const std::int64_t moment :
         {item->StartTimeUtcTicks, FinishOf(*item), FinishOf(*item) + item->ArchiveDurationTicks}) {
      changed = changed || (seen < moment && moment <= now);
    }
  }
  const auto shieldsBefore = HallShieldsAt(world, seen);
  seen = now;
  if (!changed || !world.Deliver) return;
  // The halls' shields turn with the cycle, unless they are held for good.
  const auto shields = HallShieldsAt(world, now);
  const bool turned = shields != shieldsBefore && !HeldForGood(world);
  for (const auto& account : world.Accounts().Accounts()) {
    Outbox pushes;
    pushes.Push<push::CalendarStateUpdated>(CalendarStateUpdatedNotification{});
    if (turned) pushes.Push<push::AllianceHallsStateChanged>(HallsTurned(world, account.Id, shields));
    world.Deliver(account.Id, pushes);
  }
}

ORBISK_SANDBOX_HANDLERS(Events) {
  table.On<rpc::GetCalendar>([](CallContext& call, const Void&) { return Calendar(call.World()); });
  // The debug tools' cheat registers a ladder with its own times: the calendar lists it beside the planned ones, and
  // it runs as they do. Every player is told that the calendar changed.
  table.On<rpc::Cheat_RegisterUpcomingLadder>([](CallContext& call, const Cheaty_RegisterUpcomingLadderMsg& order) {
    auto& world = call.World();
    if (!world.GrantsCheats() || !order.LadderId || order.UTCFinishTicks <= order.UTCStartTicks ||
        order.UTCRemoveTicks < order.UTCFinishTicks)
      return Ack(false, ErrorMessageId::InvalidRequest);
    Epoch(world);
    world.RegisteredLadders().push_back(MakeRef<Cheaty_RegisterUpcomingLadderMsg>(order));
    for (const auto& account : world.Accounts().Accounts())
      world.PushTo<push::CalendarStateUpdated>(call.CurrentPlayer().Account.Id, call.Pushes(), account.Id,
                                               CalendarStateUpdatedNotification{});
    return Ack(true);
  });
  table.On<rpc::GetMyLadderLeague>([](CallContext& call, const LadderId& id) {
    const auto ladder = Find(call.World(), MakeRef<LadderId>(id));
    return ladder ? MyLeague(call, *ladder) : MyLadderLeagueInfo{};
  });
  table.On<rpc::GetLadderParticipants>([](CallContext& call, const LadderParticipantsRangeRequest& request) {
    LadderRankingInfo page;
    page.LeagueType = static_cast<std::int32_t>(request.LeagueType);
    const auto ladder = Find(call.World(), request.LadderId);
    if (!ladder || TimeKindOf(call.World(), *ladder) == LadderTimeKind::UpcomingLadder) return page;
    const auto rows = League(call, *ladder, request.LeagueType);
    const auto mine = MyLeague(call, *ladder);
    if (mine.IsParticipating && mine.LadderInfo->TypeOfTheLeague == page.LeagueType) {
      page.MyLadderInfo = MakeRef<MyLadderInfo>();
      page.MyLadderInfo->MyPoints = mine.MyPoints;
      page.MyLadderInfo->TotalParticipants = static_cast<std::int32_t>(rows.size());
      for (const auto& row : rows)
        if (row->Points == mine.MyPoints) page.MyLadderInfo->MyPosition = row->Position;
    }
    const auto size = static_cast<std::int32_t>(rows.size());
    const auto start = std::clamp(request.StartOffset, 0, size);
    const auto end = std::clamp(start + std::max(request.Limit, 0), start, size);
    for (auto n = start; n < end; ++n) page.Participants.push_back(rows[static_cast<std::size_t>(n)]);
    return page;
  });
  table.On<rpc::GetAllianceLadderContributors>([](CallContext& call, const LadderId& id) {
    AllianceLadderContributorsList list;
    auto& world = call.World();
    const auto* alliance = world.Alliances().OfMember(call.CurrentPlayer().Account.Id);
    if (!alliance) return list;
    const auto ladder = Find(world, MakeRef<LadderId>(id));
    for (const auto member : alliance->Members) {
      const auto* player = world.FindPlayer(member);
      if (!player || !player->State || !player->State->UserInfo) continue;
      auto row = MakeRef<AllianceLadderContributorInfo>();
      row->UserId = player->State->UserInfo->UserId;
      row->UserShortInfo = ShortOf(*player->State->UserInfo);
      row->Points = ladder ? Earned(*player, *ladder) : 0;
      list.List.push_back(row);
    }
    // The members the sandbox plays share their points, the first the most.
    std::uint64_t points = kPlayedMembersPoints / 3;
    for (const auto& played : alliance->Played) {
      auto row = MakeRef<AllianceLadderContributorInfo>();
      row->UserId = played->UserId;
      row->UserShortInfo = ShortOf(*played);
      row->Points = points;
      points = points * 2 / 3;
      list.List.push_back(row);
    }
    return list;
  });
}

}  // namespace orbisk::sandbox
