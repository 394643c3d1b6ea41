// The report information view, which no screen opens: opened by id on a cached battle report, in both layouts. A
// monster fight shows the monster, the hits and the hero's energy; a siege the player defended shows the player on
// the left, with the attacker's losses and the player's; the view marks each report read, steps to the older and
// newer ones and stops at the ends, and deletes the one it shows.
#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "game/game.h"
#include "journeys/home_city.h"
#include "journeys/support/journey.h"
#include "journeys/support/shown_screen.h"
#include "journeys/word_fit.h"
#include "sandbox/report_store.h"
#include "sandbox/sandbox_world.h"
#include "screens/mail/report_info_blocks.h"
#include "screens/mail/report_info_tab.h"
#include "state/player_state.h"
#include "state/reports_manager.h"
#include "ui/ui_manager.h"
#include "ui/widgets/game/boost_with_provider_item.h"

namespace orbisk::journeys {
namespace {

constexpr int kSettle = 12;

// The unit type of the player's city troops at `index` (the starter city has one type of each kind).
Ref<CombatUnitType> Unit(const sandbox::Player& owner, std::size_t index) {
  return MakeRef<CombatUnitType>(*owner.State->UserArmy->CityTroops.at(index)->CombatUnitType);
}

Ref<ArmyState> Army(Ref<CombatUnitType> unit, std::uint64_t amount) {
  auto army = MakeRef<ArmyState>();
  auto troop = MakeRef<Troop>();
  troop->CombatUnitType = std::move(unit);
  troop->Amount = amount;
  army->Troops.push_back(troop);
  return army;
}

Ref<ArmyDelta> Losses(Ref<CombatUnitType> unit, std::int64_t delta) {
  auto losses = MakeRef<ArmyDelta>();
  auto troop = MakeRef<TroopDelta>();
  troop->CombatUnitType = std::move(unit);
  troop->Delta = delta;
  losses->Troops.push_back(troop);
  return losses;
}

Ref<ReportInfoContainer> Side(const sandbox::Player* player, const std::string& name, std::int64_t id) {
  auto side = MakeRef<ReportInfoContainer>();
  side->ReportInfoKind = 1;
  side->UserReportInfo = MakeRef<UserReportInfo>();
  side->UserReportInfo->UserInfo =
      player ? MakeRef<UserInfoCropped>(*player->State->UserInfo) : MakeRef<UserInfoCropped>();
  if (!player) {
    side->UserReportInfo->UserInfo->UserName = name;
    side->UserReportInfo->UserInfo->UserId = MakeRef<UserId>();
    side->UserReportInfo->UserInfo->UserId->Id = id;
    // Every player has a picture, as the server gives it.
    side->UserReportInfo->UserInfo->UserAvatarInfo = MakeRef<UserAvatarInfo>();
    side->UserReportInfo->UserInfo->UserAvatarInfo->Avatar = static_cast<std::uint32_t>(id % 10);
  }
  return side;
}

// Boosts in force of the given kinds and value, each from a research.
Ref<ExtendedBoostList> Boosts(std::initializer_list<BoostKind> kinds, std::uint64_t value) {
  auto list = MakeRef<ExtendedBoostList>();
  for (const BoostKind kind : kinds) {
    auto boost = MakeRef<BoostValueWithProvider>();
    boost->BoostWithProvider = MakeRef<BoostWithProvider>();
    boost->BoostWithProvider->BoostKind = kind;
    boost->BoostWithProvider->ProviderId = MakeRef<BoostProviderId>();
    boost->BoostWithProvider->ProviderId->ProviderKind = static_cast<std::int32_t>(ProviderKind::ResearchProvider);
    boost->Value = value;
    list->Boosts.push_back(boost);
  }
  return list;
}

class ReportInfoJourney : public Journey {};

TEST_P(ReportInfoJourney, AMonsterFightAndADefendedSiegeShowTheirBlocks) {
  Player player = SignIn(GetParam());
  player.WaitUntil([] { return Game::State().Schedule().AllInitialized(); });
  OnServer(Server(), player, [&](sandbox::SandboxWorld& world, sandbox::Player& owner, sandbox::Outbox& pushes) {
    ReportWrapper siege;
    siege.ReportKind = static_cast<std::int32_t>(ReportKind::SiegeReportKind);
    siege.UtcTicks = world.Now().Ticks() - 600'000'000;
    auto& battle = siege.SiegeBattleReport = MakeRef<SiegeBattleReport>();
    battle->AttackerInfo = Side(nullptr, "Vorn", 9104);
    battle->DefenderInfo = Side(&owner, {}, 0);
    battle->AttackerId = MakeRef<ReportIdContainer>();
    battle->AttackerId->UserId = battle->AttackerInfo->UserReportInfo->UserInfo->UserId;
    battle->DefenderId = MakeRef<ReportIdContainer>();
    battle->DefenderId->UserId = owner.State->UserInfo->UserId;
    battle->BattleResult = BattleResult::DefenderWon;
    battle->SurvivedAttackerArmy = Army(Unit(owner, 0), 30);
    battle->AttackerLosses = Losses(Unit(owner, 0), -10);
    battle->SurvivedDefenderArmy = Army(Unit(owner, 1), 50);
    battle->DefenderLosses = Losses(Unit(owner, 1), -5);
    battle->AttackerBoosts = Boosts({BoostKind::InfantryAttackPercent}, 1500);
    battle->DefenderBoosts = Boosts({BoostKind::InfantryAttackPercent, BoostKind::InfantryDefencePercent}, 1000);
    sandbox::ReportStore::Add(owner, siege, pushes);

    ReportWrapper monster;
    monster.ReportKind = static_cast<std::int32_t>(ReportKind::MonsterReportKind);
    monster.UtcTicks = world.Now().Ticks();
    auto& fight = monster.MonsterBattleReport = MakeRef<MonsterBattleReport>();
    fight->MonsterKindId = 1;
    fight->MonsterLevel = 1;
    fight->NormalHits = 7;
    fight->CriticalHits = 2;
    fight->Energy = 800;
    fight->EnergyDelta = MakeRef<HeroEnergyDelta>();
    fight->EnergyDelta->Delta = -100;
    fight->MonsterLocation = MakeRef<KingdomLocation>();
    fight->MonsterLocation->X = 21;
    fight->MonsterLocation->Y = 43;
    fight->Rewards = MakeRef<LootBag>();
    auto food = MakeRef<InventoryItem>();
    food->Itemid = std::string("Food");
    food->Count = 1000;
    fight->Rewards->Items.push_back(food);
    sandbox::ReportStore::Add(owner, monster, pushes);
  });
  // The battle reports come to the cache the way the player meets them: through the mail's list.
  player.Tap("Mail");
  player.Frames(kSettle);
  const auto& cache = Game::State().ReportsManager().PersonalReportsCache();
  ASSERT_EQ(cache.size(), 2u);
  auto info = player.Screens()->GetTab(WindowId::ReportInfo, 0);
  ASSERT_TRUE(info);
  info->Open(cache.front());
  player.Frames(kSettle);
  auto view = ShownScreen<ReportInfoTab>(player);
  ASSERT_TRUE(view);
  EXPECT_EQ(view->ReportType(), ReportKind::MonsterReportKind);
  EXPECT_FALSE(view->CanMoveBack());
  // The PC's shorter window shows the monster's block below the outcome and the sides, further down.
  const std::vector<std::string> monsterTexts = GetParam() == BuildKind::Phone
                                                    ? std::vector<std::string>{"Success", "Hits", "7", "2", "700"}
                                                    : std::vector<std::string>{"Success", "Attacker"};
  for (const auto& shown : monsterTexts)
    EXPECT_TRUE(player.Sees(shown)) << shown << ::testing::PrintToString(player.Screen());
  EXPECT_TRUE(view->HasRewards());
  // The hero hunts alone: the monster's block below the player's side is the other side, where a second block named
  // the player the defender of his own hunt, with a profile to open.
  const auto sides = player.Stage().FindObjectsOfType<ReportUserInfo>();
  EXPECT_EQ(std::ranges::count_if(sides, [](const auto& side) { return side->Object().ActiveInHierarchy(); }), 1);
  EXPECT_FALSE(player.Sees("Defender"));
  player.Picture("ReportInfoMonster");
  // The paging row stands as tall as its buttons, as every report view's does, where a battle report's stood 104
  // units high against the others' 96.
  ExpectRowAsTallAsItsButton(player, "ReportInfoRemove");
  EXPECT_TRUE(player.WaitUntil([&] { return cache.front()->IsRead; })) << "marked read";

  EXPECT_TRUE(player.Sees("Previous") && player.Sees("Next")) << "the words of the battles' view";
  player.Tap("ReportInfoNext");
  player.Frames(kSettle);
  EXPECT_EQ(view->ReportType(), ReportKind::SiegeReportKind);
  EXPECT_FALSE(view->CanMoveNext());
  // The player defended: the player's side is on the left, the attacker on the right.
  for (const char* shown : {"Defender", "Attacker", "Vorn", "10/", "40", "5/", "55"})
    EXPECT_TRUE(player.Sees(shown)) << shown << ::testing::PrintToString(player.Screen());
  player.Picture("ReportInfoSiege");
  // The two sides stand side by side from the same top, where the shorter one (the loser's, without its "Success")
  // stood lower, in the middle of the taller.
  std::vector<float> tops;
  for (const auto& side : player.Stage().FindObjectsOfType<ReportUserInfo>())
    if (side->Object().ActiveInHierarchy()) tops.push_back(side->Transform().WorldRect().Top());
  ASSERT_EQ(tops.size(), 2u);
  EXPECT_NEAR(tops[0], tops[1], 0.5f);
  // The boosts in force: a row per kind, the player's (the defender's) against the attacker's, and the attacker's by
  // source.
  auto boosts = ShownScreen<ReportBoostInfo>(player);
  ASSERT_TRUE(boosts);
  EXPECT_TRUE(boosts->HaveBoosters());
  const auto rows = player.Stage().FindObjectsOfType<BoostWithProviderGroupItem>();
  EXPECT_EQ(rows.size(), 3u) << "two kinds and one source";
  const auto attack = std::ranges::find_if(rows, [](const auto& row) { return row->Name() == "Infantry attack"; });
  ASSERT_NE(attack, rows.end());
  EXPECT_EQ((*attack)->CompareResultType(), CompareResult::Less) << "the player's attack boost below the attacker's";

  const auto shown = view->ReportWithId();
  player.Tap("ReportInfoRemove");
  player.Frames(kSettle);
  EXPECT_TRUE(std::ranges::none_of(Game::State().ReportsManager().PersonalReportsCache(),
                                   [&](const auto& report) { return report->ReportId == shown->ReportId; }));
}

ORBISK_JOURNEY_KINDS(ReportInfoJourney);

}  // namespace
}  // namespace orbisk::journeys
