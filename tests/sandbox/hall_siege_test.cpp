// The siege of an alliance hall: an army of another alliance fights the armies stationed there, takes the hall when
// it beats them, and every player hears of the new holder; the orders that may not be given, and the army that finds
// the hall shielded on its arrival. A joint attack's armies fight as one band, at a hall, a city or the citadel.
#include <algorithm>
#include <cstdint>
#include <vector>

#include "sandbox/alliance_book.h"
#include "sandbox/hall_book.h"
#include "sandbox/inventory.h"
#include "sandbox/kingdom_fill.h"
#include "sandbox/played_lords.h"
#include "sandbox/sandbox_fixture.h"
#include "sandbox/sandbox_world.h"
#include "sandbox/starter_city.h"

namespace orbisk::sandbox::testing {
namespace {

class HallSiege : public SignedInTest {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(SignedInTest::SetUp());
    server->Run([&](SandboxWorld& world) {
      world.Halls().StateSet() = AllianceHallState::ShieldsDown;
      auto& halls = world.Halls().Halls(world.GameData().Bundle(), world.Alliances(), StarterCity::Kingdom);
      auto& oaksHall = halls.begin()->second;
      hallId = oaksHall.Id;
      oaks = oaksHall.Holder;
      for (const auto& entry : oaksHall.Reinforcements) garrison += Sum(entry->ReinforcementArmy->Troops);
      for (const auto& descriptor : world.GameData().Bundle().AHBonuses)
        if (descriptor->Id == hallId) hall = *descriptor->Location;
    });
    ASSERT_TRUE(oaks && garrison > 0) << "Silver Oaks hold the first hall with armies stationed";
  }

  static std::uint64_t Sum(const std::vector<Ref<Troop>>& troops) {
    std::uint64_t total = 0;
    for (const auto& troop : troops) total += troop->Amount;
    return total;
  }
  // The player's city holds `amount` of its first troops.
  void Muster(std::int64_t account, std::uint64_t amount) {
    server->Run(
        [&](SandboxWorld& world) { world.FindPlayer(account)->State->UserArmy->CityTroops.front()->Amount = amount; });
  }
  Ref<BoolAck> Attack(std::uint64_t amount) {
    const auto state = Await(client->GetFullState(kVoid));
    return SendArmy(*state, hall.X - state->CityLocation->X, hall.Y - state->CityLocation->Y, amount);
  }
  // Moves the clock to the end of the player's first march's leg.
  void ToLegsEnd(RpcClient2& rpc) {
    const auto state = Await(rpc.GetFullState(kVoid));
    ASSERT_FALSE(state->Marches.empty());
    const auto& timer = *state->Marches.front()->TimerInfo;
    clock.Advance(TimeSpan::FromTicks(timer.FinishTime - clock.UtcNow().Ticks() + kTicksPerSecond));
    server->Tick();
  }
  HallBook::Hall Hall() {
    HallBook::Hall now;
    server->Run([&](SandboxWorld& world) {
      now = *world.Halls().Find(world.GameData().Bundle(), world.Alliances(), StarterCity::Kingdom, hallId);
    });
    return now;
  }
  std::vector<Ref<ReportWrapper>> Reports(std::int64_t account) {
    std::vector<Ref<ReportWrapper>> reports;
    server->Run([&](SandboxWorld& world) {
      for (const auto& kept : world.FindPlayer(account)->Reports) reports.push_back(kept->Report);
    });
    return reports;
  }
  // Storm Riders, the player's new alliance, and a second player who joins it each muster `each` troops; the player
  // starts a joint attack on the cell with them and the member's army joins it at the player's city, each with the
  // hero when `withHeroes`. The attack as the member sees it.
  Ref<JointAttackInfo> Rally(const KingdomLocation& target, std::uint64_t each) {
    if (!FoundAlliance(*client, "Storm Riders", "STR") || !SignInAnother()) return nullptr;
    server->Run(
        [&](SandboxWorld& world) { riders = world.Alliances().OfMember(AccountStore::FirstId)->Info->AllianceId; });
    if (!Await(host->JoinAlliance(riders))->Result) return nullptr;
    Muster(AccountStore::FirstId, each);
    Muster(kMember, each);
    auto order = MakeRef<JointAttackRequest>();
    order->Destination = MakeRef<KingdomLocation>(target);
    order->Army = CityArmy(*client);
    order->StartIn = JointAttackStartSpan::In10Minutes;
    order->WithHero = withHeroes;
    if (!Await(client->InitiateJointAttack(order))->Result) return nullptr;
    const auto attacks = Await(host->GetAllJointAttacks(kVoid));
    if (attacks->Infos.size() != 1u) return nullptr;
    auto join = MakeRef<JointAttackParticipantCharacteristics>();
    join->JointAttackId = attacks->Infos.front()->JointAttackId;
    join->Army = CityArmy(*host);
    join->WithHero = withHeroes;
    if (!Await(host->ParticipateInJointAttack(join))->Result) return nullptr;
    ToLegsEnd(*host);
    return Await(host->GetJointAttackInfo(attacks->Infos.front()->JointAttackId));
  }
  // The attack sets off at once and its armies reach the target.
  bool withHeroes = false;
  void Strike() {
    ASSERT_TRUE(Await(client->StartJointAttackImmediately(kVoid))->Result);
    ToLegsEnd(*client);
  }
  Ref<ArmyState> CityArmy(RpcClient2& rpc) {
    auto army = MakeRef<ArmyState>();
    army->Troops.push_back(MakeRef<Troop>(*Await(rpc.GetFullState(kVoid))->UserArmy->CityTroops.front()));
    return army;
  }
  static Ref<ReportWrapper> OfKind(const std::vector<Ref<ReportWrapper>>& reports, ReportKind kind) {
    const auto found = std::ranges::find(reports, static_cast<std::int32_t>(kind), &ReportWrapper::ReportKind);
    return found == reports.end() ? nullptr : *found;
  }

  static constexpr std::int64_t kMember = AccountStore::FirstId + 1;
  std::int32_t hallId = 0;
  KingdomLocation hall;
  Ref<AllianceId> oaks;
  Ref<AllianceId> riders;
  std::uint64_t garrison = 0;
};

// An army larger than the garrison beats it: the garrison loses half of each army, a player's stationed army goes
// home with its losses, and the hall passes to the attacker's alliance, which every signed-in player hears of and
// the hall's cell shows. The attacker and the garrison's player get the siege's report, the two alliances' players
// the hall's change of holder.
TEST_F(HallSiege, AnArmyThatBeatsTheGarrisonTakesTheHallForItsAlliance) {
  ASSERT_TRUE(SignInAnother());
  const auto defender = AccountStore::FirstId + 1;
  ASSERT_TRUE(Await(host->JoinAlliance(oaks))->Result);
  auto reinforcement = MakeRef<StartReinforcementMarchRequest>();
  reinforcement->Army = MakeRef<ArmyState>();
  reinforcement->Army->Troops.push_back(
      MakeRef<Troop>(*Await(host->GetFullState(kVoid))->UserArmy->CityTroops.front()));
  reinforcement->Army->Troops.front()->Amount = 100;
  reinforcement->ReceiverId = MakeRef<MarchTargetId>();
  reinforcement->ReceiverId->HallId = MakeRef<AllianceHallId>();
  reinforcement->ReceiverId->HallId->KingdomId = StarterCity::Kingdom;
  reinforcement->ReceiverId->HallId->Id = hallId;
  ASSERT_TRUE(Await(host->StartReinforcementMarch(reinforcement))->Result);
  ToLegsEnd(*host);
  ASSERT_EQ(Hall().Reinforcements.size(), 3u) << "the player's army stands with the generals'";
  garrison += 100;

  ASSERT_TRUE(FoundAlliance(*client, "Storm Riders", "STR"));
  server->Run(
      [&](SandboxWorld& world) { riders = world.Alliances().OfMember(AccountStore::FirstId)->Info->AllianceId; });
  std::vector<Ref<AllianceHallCapturedNotification>> heard;
  host->Notifications().SubscribeAllianceHallCaptured(
      owner.Lifetime(), [&](const Ref<AllianceHallCapturedNotification>& captured) { heard.push_back(captured); });
  Muster(AccountStore::FirstId, garrison + 1);
  ASSERT_TRUE(Attack(garrison + 1)->Result);
  ToLegsEnd(*client);

  const auto taken = Hall();
  ASSERT_TRUE(taken.Holder);
  EXPECT_EQ(*taken.Holder, *riders);
  EXPECT_TRUE(taken.Reinforcements.empty()) << "the garrison's survivors leave";
  ASSERT_TRUE(PumpUntil([&] { return !heard.empty(); })) << "the other player hears of it";
  EXPECT_EQ(heard.back()->HallId->Id, hallId);
  EXPECT_EQ(*heard.back()->AllianceInfoCropped->AllianceId, *riders);
  const auto cell = Await(client->GetSingleObject(MakeRef<KingdomLocation>(hall)));
  ASSERT_TRUE(cell && cell->AllianceHallConqueror);
  EXPECT_EQ(*cell->AllianceHallConqueror, *riders);

  const auto theirs = Await(host->GetFullState(kVoid));
  ASSERT_EQ(theirs->Marches.size(), 1u);
  EXPECT_EQ(theirs->Marches.front()->MarchState, static_cast<std::int32_t>(MarchState::MovingBackward));
  EXPECT_EQ(Sum(theirs->UserArmy->OutOfCityTroops), 50u) << "half of the stationed army fell";

  const auto siege = OfKind(Reports(AccountStore::FirstId), ReportKind::AllianceHallSiegeReportKind);
  ASSERT_TRUE(siege && siege->SiegeBattleReport);
  const auto& battle = *siege->SiegeBattleReport;
  EXPECT_EQ(battle.BattleResult, BattleResult::AttackerWon);
  ASSERT_TRUE(battle.DefenderId && battle.DefenderId->AllianceHallId);
  EXPECT_EQ(battle.DefenderId->AllianceHallId->Id, hallId);
  ASSERT_TRUE(battle.DefenderInfo && battle.DefenderInfo->AHInfoCropped);
  EXPECT_EQ(*battle.DefenderInfo->AHInfoCropped->CapturedBy, *oaks) << "the hall as it stood";
  EXPECT_EQ(*battle.DefenderInfo->AHInfoCropped->Location, hall);
  EXPECT_EQ(Sum(battle.SurvivedDefenderArmy->Troops), garrison - garrison / 2);
  EXPECT_EQ(Sum(battle.SurvivedAttackerArmy->Troops), garrison + 1 - (garrison + 1) / 10);
  EXPECT_TRUE(OfKind(Reports(AccountStore::FirstId), ReportKind::AllianceHallConqueredReportKind));

  const auto defence = Reports(defender);
  EXPECT_TRUE(OfKind(defence, ReportKind::AllianceHallSiegeReportKind)) << "the garrison's player";
  const auto lost = OfKind(defence, ReportKind::AllianceHallLostReportKind);
  ASSERT_TRUE(lost && lost->AllianceHallOwnerChangedReport);
  EXPECT_EQ(*lost->AllianceHallOwnerChangedReport->CurrentAHInfo->CapturedBy, *riders);
}

// An army no larger than the garrison loses half of itself and each stationed army a tenth; the hall stays its
// holder's.
TEST_F(HallSiege, AnArmyNoLargerThanTheGarrisonLeavesTheHallWithItsHolder) {
  ASSERT_TRUE(FoundAlliance(*client, "Storm Riders", "STR"));
  Muster(AccountStore::FirstId, garrison);
  std::vector<std::uint64_t> before;
  for (const auto& entry : Hall().Reinforcements) before.push_back(Sum(entry->ReinforcementArmy->Troops));
  ASSERT_TRUE(Attack(garrison)->Result);
  ToLegsEnd(*client);

  const auto held = Hall();
  EXPECT_EQ(*held.Holder, *oaks);
  ASSERT_EQ(held.Reinforcements.size(), before.size());
  for (std::size_t i = 0; i < before.size(); ++i)
    EXPECT_EQ(Sum(held.Reinforcements[i]->ReinforcementArmy->Troops), before[i] - before[i] / 10) << i;
  const auto siege = OfKind(Reports(AccountStore::FirstId), ReportKind::AllianceHallSiegeReportKind);
  ASSERT_TRUE(siege);
  EXPECT_EQ(siege->SiegeBattleReport->BattleResult, BattleResult::DefenderWon);
  EXPECT_EQ(Sum(Await(client->GetFullState(kVoid))->UserArmy->OutOfCityTroops), garrison - garrison / 2);
}

// A joint attack on a hall names the hall as its target, with its holder. Its armies fight the garrison as one, so
// that two that could not beat it alone take the hall together; the fight is the joint attack on a hall in the
// reports of both and in the battles of the alliance's members, and every army goes home. None is started against
// the own hall.
TEST_F(HallSiege, AJointAttackOnAHallFightsTheGarrisonAsOne) {
  const auto half = garrison / 2 + 1;
  const auto attack = Rally(hall, half);
  ASSERT_TRUE(attack);
  const auto& target = attack->TargetInfo;
  ASSERT_TRUE(target);
  EXPECT_EQ(target->MarchTargetKind, static_cast<std::int32_t>(MarchTargetKind::AllianceHallTargetKind));
  EXPECT_FALSE(target->NpcCitadelInfo);
  ASSERT_TRUE(target->AllianceHallInfo);
  EXPECT_EQ(target->AllianceHallInfo->HallId->Id, hallId);
  EXPECT_EQ(*target->AllianceHallInfo->Location, hall);
  EXPECT_EQ(*target->AllianceHallInfo->CapturedBy, *oaks);
  ASSERT_NO_FATAL_FAILURE(Strike());

  EXPECT_EQ(*Hall().Holder, *riders) << "the two armies together beat the garrison";
  const auto reports = Reports(AccountStore::FirstId);
  EXPECT_FALSE(OfKind(reports, ReportKind::AllianceHallSiegeReportKind));
  const auto joint = OfKind(reports, ReportKind::AllianceHallJointAttackReportKind);
  ASSERT_TRUE(joint && joint->JointAttackReport);
  const auto& battle = *joint->JointAttackReport;
  EXPECT_EQ(battle.BattleResult, BattleResult::AttackerWon);
  EXPECT_EQ(battle.AttackersAmount, 2);
  ASSERT_TRUE(battle.DefenderId && battle.DefenderId->AllianceHallId);
  EXPECT_EQ(battle.DefenderId->AllianceHallId->Id, hallId);
  ASSERT_TRUE(battle.DefenderInfo && battle.DefenderInfo->AHInfoCropped);
  EXPECT_EQ(*battle.DefenderInfo->AHInfoCropped->CapturedBy, *oaks) << "the hall as it stood";
  ASSERT_TRUE(battle.AttackerInfo && battle.AttackerInfo->UserReportInfo);
  EXPECT_EQ(battle.AttackerInfo->UserReportInfo->UserInfo->UserId->Id, AccountStore::FirstId) << "the initiator";
  EXPECT_EQ(Sum(battle.TotalSurvivedAttackerArmy->Troops), 2 * (half - half / 10));
  EXPECT_EQ(Sum(battle.SurvivedDefenderArmy->Troops), garrison - garrison / 2);

  const auto theirs = Reports(kMember);
  EXPECT_TRUE(OfKind(theirs, ReportKind::AllianceHallJointAttackReportKind)) << "the member's army fought";
  EXPECT_FALSE(OfKind(theirs, ReportKind::MarchPurposeMismatchKind)) << "and was not turned away";
  const auto away = Await(host->GetFullState(kVoid));
  ASSERT_EQ(away->Marches.size(), 1u);
  EXPECT_EQ(away->Marches.front()->MarchState, static_cast<std::int32_t>(MarchState::MovingBackward));
  EXPECT_TRUE(Await(client->GetAllJointAttacks(kVoid))->Infos.empty()) << "the attack is over";

  auto range = MakeRef<ReportRangeRequest>();
  range->Limit = 50;
  const auto battles = Await(host->GetMyAllianceMatesReports(range));
  ASSERT_TRUE(battles);
  EXPECT_TRUE(std::ranges::any_of(battles->Reports, [](const Ref<ReportWrapperWithId>& mate) {
    return mate->Report->ReportKind == static_cast<std::int32_t>(ReportKind::AllianceHallJointAttackReportKind);
  })) << "the alliance's battles";

  auto order = MakeRef<JointAttackRequest>();
  order->Destination = MakeRef<KingdomLocation>(hall);
  order->Army = CityArmy(*client);
  order->StartIn = JointAttackStartSpan::In10Minutes;
  EXPECT_EQ(Await(client->InitiateJointAttack(order))->ErrorMessageId, ErrorMessageId::CantAttackAllianceMate)
      << "the hall is the alliance's own now";
}

// A joint attack on a player's city or on the kingdom's citadel fights as one too, in the same band as at a hall.
class JointStrike : public HallSiege {
 protected:
  // Two armies, each a little over half of `defence`, attack the target together: the battle as the report of
  // `kind` tells it (BattleOfTwo), or none when the attack did not reach it.
  Ref<JointAttackReport> TwoHalvesAgainst(const KingdomLocation& target, MarchTargetKind targetKind,
                                          std::uint64_t defence, ReportKind kind) {
    const auto each = defence / 2 + 1;
    const auto attack = Rally(target, each);
    if (!attack || !attack->TargetInfo) return nullptr;
    EXPECT_EQ(attack->TargetInfo->MarchTargetKind, static_cast<std::int32_t>(targetKind));
    Strike();
    return HasFatalFailure() ? nullptr : BattleOfTwo(kind, each);
  }
  // The battle of the two armies that each had `each` troops, as the report of `kind` tells it to both players: the
  // band won, both armies lost their share, and both are on their way home with the attack over.
  Ref<JointAttackReport> BattleOfTwo(ReportKind kind, std::uint64_t each) {
    const auto mine = OfKind(Reports(AccountStore::FirstId), kind);
    EXPECT_TRUE(mine) << "the initiator's report is that of a joint attack";
    EXPECT_FALSE(OfKind(Reports(AccountStore::FirstId), ReportKind::SiegeReportKind));
    EXPECT_FALSE(OfKind(Reports(AccountStore::FirstId), ReportKind::NPCSiegeReportKind));
    EXPECT_TRUE(OfKind(Reports(kMember), kind)) << "the member's army fought in it";
    const auto theirs = Await(host->GetFullState(kVoid));
    EXPECT_EQ(theirs->Marches.size(), 1u);
    if (!theirs->Marches.empty())
      EXPECT_EQ(theirs->Marches.front()->MarchState, static_cast<std::int32_t>(MarchState::MovingBackward));
    EXPECT_TRUE(Await(client->GetAllJointAttacks(kVoid))->Infos.empty()) << "the attack is over";
    const auto battle = mine
                            ? (kind == ReportKind::NpcCitadelJointAttackBattleReport ? mine->NpcCitadelJointAttackReport
                                                                                     : mine->JointAttackReport)
                            : nullptr;
    if (!battle) return nullptr;
    EXPECT_EQ(battle->BattleResult, BattleResult::AttackerWon);
    EXPECT_EQ(battle->AttackersAmount, 2);
    EXPECT_EQ(Sum(battle->TotalSurvivedAttackerArmy->Troops), 2 * (each - each / 10));
    EXPECT_EQ(battle->AttackerInfo->UserReportInfo->UserInfo->UserId->Id, AccountStore::FirstId) << "the initiator";
    return battle;
  }
  // Thornwall, a city of the level that no one plays, six cells from the player's.
  KingdomLocation Thornwall(std::int32_t level) {
    KingdomLocation city = *Await(client->GetFullState(kVoid))->CityLocation;
    city.X += 6;
    city.Y += 6;
    server->Run([&](SandboxWorld& world) {
      auto thornwall = MakeRef<KingdomCellObjectRpc>();
      thornwall->ObjectType = static_cast<std::int32_t>(KingdomCellObjectType::UserCity);
      thornwall->ObjectLevel = level;
      thornwall->CityName = "Thornwall";
      world.Kingdom().SetObject(city.X, city.Y, thornwall);
    });
    return city;
  }
};

// The heroes that go along with a joint attack are seen with their armies in the attack's list, leave their cities
// and come back with them; the report's attacking side, the initiator's, shows his hero and what it learned.
TEST_F(JointStrike, TheHeroesThatGoAlongAreListedAndTheInitiatorsIsInTheReport) {
  withHeroes = true;
  const auto city = Thornwall(1);
  const auto attack = Rally(city, 1'000);
  ASSERT_TRUE(attack);
  ASSERT_EQ(attack->Participants.size(), 2u);
  for (const auto& participant : attack->Participants)
    EXPECT_TRUE(participant->HeroInfo) << participant->ParticipantInfo->UserName.Value() << "'s hero is not listed";
  EXPECT_FALSE(Await(client->GetFullState(kVoid))->HeroInCity) << "the initiator's hero waits with the troops";
  ASSERT_NO_FATAL_FAILURE(Strike());
  const auto mine = OfKind(Reports(AccountStore::FirstId), ReportKind::JointAttackReportKind);
  ASSERT_TRUE(mine && mine->JointAttackReport);
  const auto& side = *mine->JointAttackReport->AttackerInfo->UserReportInfo;
  EXPECT_EQ(side.UserInfo->UserId->Id, AccountStore::FirstId);
  EXPECT_TRUE(side.IsMarchWithHero);
  EXPECT_TRUE(side.HeroInfo) << "the report says the initiator went without his hero";
  clock.Advance(TimeSpan::FromHours(1));
  server->Tick();
  EXPECT_TRUE(Await(client->GetFullState(kVoid))->HeroInCity) << "the initiator's hero came home";
  EXPECT_TRUE(Await(host->GetFullState(kVoid))->HeroInCity) << "the member's hero came home";
}

// Each hero who rode along, the member's as the initiator's, learns its army's share of the experience of the
// defender's fallen; the initiator's gain is in the report.
TEST_F(JointStrike, TwoArmiesTogetherBeatACityThatEachCouldNotAloneAndBothHeroesLearn) {
  withHeroes = true;
  server->PlayLords(PlayedLords::Schedule{1, TimeSpan::FromHours(10'000)});
  server->Tick();
  KingdomLocation city;
  // Enough at home that the attack needs more troops than the least it may start with.
  const std::uint64_t defence = 2'000;
  server->Run([&](SandboxWorld& world) {
    const auto& lord = *world.FindPlayer(PlayedLords::kFirstLord)->State;
    city = *lord.CityLocation;
    for (const auto& troop : lord.UserArmy->CityTroops) troop->Amount = 0;
    lord.UserArmy->CityTroops.front()->Amount = defence;
  });
  const auto Learned = [&](std::int64_t account) {
    std::uint64_t experience = 0;
    server->Run([&](SandboxWorld& world) { experience = InventoryCount(*world.FindPlayer(account), "XP"); });
    return experience;
  };
  const auto mine = Learned(AccountStore::FirstId);
  const auto battle =
      TwoHalvesAgainst(city, MarchTargetKind::UserTargetKind, defence, ReportKind::JointAttackReportKind);
  ASSERT_TRUE(battle);
  ASSERT_TRUE(battle->DefenderId && battle->DefenderId->UserId);
  EXPECT_EQ(battle->DefenderId->UserId->Id, PlayedLords::kFirstLord);
  EXPECT_EQ(Sum(battle->SurvivedDefenderArmy->Troops), defence - defence / 2);
  EXPECT_TRUE(OfKind(Reports(PlayedLords::kFirstLord), ReportKind::JointAttackReportKind)) << "the city's lord";

  std::uint64_t perUnit = 0;
  server->Run([&](SandboxWorld& world) {
    const auto& fallen = *battle->DefenderLosses->Troops.front()->CombatUnitType;
    for (const auto& unit : world.GameData().Bundle().CombatUnitRequirements)
      if (unit->UnitType && *unit->UnitType == fallen) perUnit = unit->XP;
  });
  ASSERT_GT(perUnit, 0u);
  const auto half = defence / 2 * perUnit / 2;
  EXPECT_EQ(battle->AttackerInfo->UserReportInfo->GainedHeroExperience, half);
  EXPECT_EQ(Learned(AccountStore::FirstId), mine + half) << "the initiator's hero";
  EXPECT_EQ(Learned(kMember), mine + half) << "the member's hero, who began where the initiator's did";
}

// A joint attack on a city that no one plays aims at the city's lord as the map describes him, not at a citadel.
TEST_F(JointStrike, AnAttackOnACityNoOnePlaysAimsAtItsLord) {
  const auto city = Thornwall(3);
  auto order = MakeRef<JointAttackRequest>();
  order->Destination = MakeRef<KingdomLocation>(city);
  order->Army = CityArmy(*client);
  order->StartIn = JointAttackStartSpan::In10Minutes;
  ASSERT_TRUE(Await(client->InitiateJointAttack(order))->Result);
  const auto attacks = Await(client->GetAllJointAttacks(kVoid));
  ASSERT_EQ(attacks->Infos.size(), 1u);
  const auto& target = *attacks->Infos.front()->TargetInfo;
  EXPECT_EQ(target.MarchTargetKind, static_cast<std::int32_t>(MarchTargetKind::UserTargetKind));
  EXPECT_FALSE(target.NpcCitadelInfo);
  ASSERT_TRUE(target.UserInfo);
  EXPECT_EQ(target.UserInfo->UserName.Value(), "Thornwall");
  EXPECT_EQ(target.UserInfo->CitadelLevel, 3);
  ASSERT_TRUE(target.UserInfo->UserLocation);
  EXPECT_EQ(target.UserInfo->UserLocation->X, city.X);
}

TEST_F(JointStrike, TwoArmiesTogetherBeatTheCitadelsGuard) {
  KingdomLocation citadel;
  citadel.X = KingdomFill::CitadelX;
  citadel.Y = KingdomFill::CitadelY;
  // A citadel of level 20, guarded by a hundred foot soldiers a level: more than the least an attack may start with.
  server->Run([&](SandboxWorld& world) {
    const auto cell = world.Kingdom().ObjectAt(citadel.X, citadel.Y);
    ASSERT_TRUE(cell);
    ASSERT_EQ(cell->ObjectType, static_cast<std::int32_t>(KingdomCellObjectType::NpcCitadel));
    auto raised = MakeRef<KingdomCellObjectRpc>(*cell);
    raised->ObjectLevel = 20;
    world.Kingdom().SetObject(citadel.X, citadel.Y, raised);
  });
  const std::uint64_t guard = 2'000;
  const auto battle = TwoHalvesAgainst(citadel, MarchTargetKind::NpcCitadelTargetKind, guard,
                                       ReportKind::NpcCitadelJointAttackBattleReport);
  ASSERT_TRUE(battle);
  const auto also = OfKind(Reports(AccountStore::FirstId), ReportKind::NpcCitadelJointAttackBattleReport);
  ASSERT_TRUE(also->JointAttackReport) << "both fields that readers of the kind look in";
  EXPECT_EQ(also->JointAttackReport->AttackersAmount, 2);
  ASSERT_TRUE(battle->DefenderInfo && battle->DefenderInfo->UserReportInfo);
  EXPECT_EQ(*battle->DefenderInfo->UserReportInfo->UserInfo->UserLocation, citadel) << "the report's place";
  EXPECT_EQ(Sum(battle->SurvivedDefenderArmy->Troops), guard - guard / 2);
}

// No army sets off for a hall without an alliance, against its own alliance's hall or while the shields are up;
// one that finds the shields up on its arrival fights no one and says why in its report.
TEST_F(HallSiege, AHallIsAttackedOnlyByAnotherAllianceWhileItsShieldIsDown) {
  Muster(AccountStore::FirstId, 500);
  EXPECT_EQ(Attack(100)->ErrorMessageId, ErrorMessageId::IsNotMemberOfAlliance);
  ASSERT_TRUE(Await(client->JoinAlliance(oaks))->Result);
  EXPECT_EQ(Attack(100)->ErrorMessageId, ErrorMessageId::CantAttackAllianceMate);
  ASSERT_TRUE(Await(client->QuitAlliance(kVoid))->Result);
  ASSERT_TRUE(FoundAlliance(*client, "Storm Riders", "STR"));
  server->Run([](SandboxWorld& world) { world.Halls().StateSet() = AllianceHallState::ShieldsUp; });
  EXPECT_EQ(Attack(100)->ErrorMessageId, ErrorMessageId::InvalidMarchRequest);

  server->Run([](SandboxWorld& world) { world.Halls().StateSet() = AllianceHallState::ShieldsDown; });
  ASSERT_TRUE(Attack(100)->Result);
  server->Run([](SandboxWorld& world) { world.Halls().StateSet() = AllianceHallState::ShieldsUp; });
  ToLegsEnd(*client);
  EXPECT_EQ(*Hall().Holder, *oaks);
  const auto reports = Reports(AccountStore::FirstId);
  EXPECT_FALSE(OfKind(reports, ReportKind::AllianceHallSiegeReportKind));
  const auto away = OfKind(reports, ReportKind::MarchPurposeMismatchKind);
  ASSERT_TRUE(away && away->PurposeMismatchReport);
  EXPECT_EQ(away->PurposeMismatchReport->Cause,
            static_cast<std::int32_t>(PurposeMismatchCause::CantAttackAllianceHallWithShield));
  EXPECT_EQ(Sum(Await(client->GetFullState(kVoid))->UserArmy->OutOfCityTroops), 100u) << "on its way home whole";
}

}  // namespace
}  // namespace orbisk::sandbox::testing
