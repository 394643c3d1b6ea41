// The battle report accessors: one table over every report kind, then the side upgrade of older reports, the two
// kinds with a field of their own, ruin names and the smaller rules, over the sample game data and texts of the test.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "gamedata/client_internal_data_loader.h"
#include "gamedata/game_data_storage.h"
#include "model/reports/report_wrapper_ex.h"
#include "sample_bundle.h"
#include "support/log_capture.h"
#include "test_texts.h"

namespace orbisk {
namespace {

using K = ReportKind;
using I = ReportIconType;

// Each kind of report below gets its own coordinates, such as 9,9 for a deposit and 8,8 for a
// monster, so a location taken from the wrong record shows up in the comparison.
Ref<KingdomLocation> At(int x, int y) {
  auto location = MakeRef<KingdomLocation>();
  location->X = x;
  location->Y = y;
  return location;
}

Ref<AllianceId> Alliance(int id) {
  auto alliance = MakeRef<AllianceId>();
  alliance->KingdomId = 1;
  alliance->Id = id;
  return alliance;
}

// The user name is built from the id, which is where "Player1" in the expected messages comes
// from. The location is the city's place, used where a battle record has no place of its own.
Ref<UserInfoCropped> Player(std::int64_t id, std::string city, int alliance, Ref<KingdomLocation> at) {
  auto user = MakeRef<UserInfoCropped>();
  user->UserId = MakeRef<UserId>();
  user->UserId->Id = id;
  user->UserName = "Player" + std::to_string(id);
  user->CityName = std::move(city);
  user->AllianceInfo = MakeRef<AllianceInfoCropped>();
  user->AllianceInfo->AllianceId = Alliance(alliance);
  user->UserLocation = std::move(at);
  return user;
}

// A hero level of 0 leaves HeroInfo null, so a record can also stand for a player who sent no
// hero.
Ref<UserReportInfo> Record(const Ref<UserInfoCropped>& user, std::uint64_t xp = 0, std::uint32_t heroLevel = 0) {
  auto record = MakeRef<UserReportInfo>();
  record->UserInfo = user;
  record->GainedHeroExperience = xp;
  if (heroLevel) {
    record->HeroInfo = MakeRef<HeroInfo>();
    record->HeroInfo->Level = heroLevel;
  }
  return record;
}

// Kind 1 goes with a filled UserReportInfo; the upgrade of older reports must produce the same
// number.
Ref<ReportInfoContainer> Side(const Ref<UserReportInfo>& record) {
  auto side = MakeRef<ReportInfoContainer>();
  side->ReportInfoKind = 1;
  side->UserReportInfo = record;
  return side;
}

Ref<ReportIdContainer> IdOf(const Ref<UserInfoCropped>& user) {
  auto id = MakeRef<ReportIdContainer>();
  id->UserId = user->UserId;
  return id;
}

// The items are blank because the tests compare only how many there are. Most kinds with loot get
// a different count, so a mix-up between them is visible.
Ref<LootBag> Loot(int items) {
  auto bag = MakeRef<LootBag>();
  for (int i = 0; i < items; ++i) bag->Items.push_back(MakeRef<InventoryItem>());
  return bag;
}

// The player and the mate share alliance 7 and the enemy is in 8, which is what the viewer's
// alliance check tells apart. Reports share these three records, so a test that changed one would
// affect later tests.
const Ref<UserInfoCropped> kMe = Player(1, "Home", 7, At(5, 5));
const Ref<UserInfoCropped> kEnemy = Player(2, "Enemyton", 8, At(2, 2));
const Ref<UserInfoCropped> kMate = Player(3, "Mateburg", 7, At(3, 3));

// A two-sided record of any of the city battle types, attacker and defender as given, the attacker winning.
template <class T>
Ref<T> Battle(const Ref<UserInfoCropped>& attacker, const Ref<UserInfoCropped>& defender) {
  auto record = MakeRef<T>();
  // The sides differ in experience and hero level, 11 and 4 against 22 and 6, so an accessor that
  // reads the wrong side gives a wrong number.
  record->AttackerInfo = Side(Record(attacker, 11, 4));
  record->DefenderInfo = Side(Record(defender, 22, 6));
  record->AttackerId = IdOf(attacker);
  record->DefenderId = IdOf(defender);
  // The record types do not all have the same outcome field. The requires checks drop the
  // assignment for a type without the member, which would otherwise fail to compile.
  if constexpr (requires { record->BattleResult; }) record->BattleResult = BattleResult::AttackerWon;
  if constexpr (requires { record->Succeeded; }) record->Succeeded = true;
  return record;
}

// A report of every kind as the server would send it: the player attacks the enemy where there are two sides.
Ref<ReportWrapper> Report(K kind) {
  auto report = MakeRef<ReportWrapper>();
  // The wrapper stores the kind as a plain integer, so numbers without an enumerator, such as 5 or
  // 4242, can be put in as well.
  report->ReportKind = static_cast<std::int32_t>(kind);
  auto& r = *report;
  // Each case fills the one field its kind reads and leaves the others null. Kinds without a case
  // get a bare report holding just the number, which tests the accessors' default answers.
  switch (kind) {
    case K::FieldReportKind:
      r.FieldBattleReport = Battle<FieldBattleReport>(kMe, kEnemy);
      r.FieldBattleReport->DepositKind = ResourceSpotKind::GoldSpot;
      // Away from both cities, so the expected 9,9 shows that a field battle is placed at the
      // deposit and not at the attacker's home.
      r.FieldBattleReport->DepositLocation = At(9, 9);
      break;
    // The alliance hall kind shares this record, loot included, yet its row in the table expects
    // no rewards: the kind decides, not the presence of loot.
    case K::SiegeReportKind:
    case K::AllianceHallSiegeReportKind:
      r.SiegeBattleReport = Battle<SiegeBattleReport>(kMe, kEnemy);
      r.SiegeBattleReport->StolenLoot = Loot(2);
      break;
    case K::MonsterReportKind:
      r.MonsterBattleReport = MakeRef<MonsterBattleReport>();
      r.MonsterBattleReport->MonsterLocation = At(8, 8);
      r.MonsterBattleReport->Rewards = Loot(1);
      r.MonsterBattleReport->PlayerInfo = Side(Record(kMe, 33, 9));
      // The total before the fight is kept apart from the 33 gained in it, so the two experience
      // accessors can't be confused.
      r.MonsterBattleReport->PlayerInfo->UserReportInfo->HeroExperienceBefore = 500;
      break;
    case K::ResourceGatheringReportKind:
      r.ResourceYieldReport = MakeRef<ResourceYieldReport>();
      r.ResourceYieldReport->SpotKind = ResourceSpotKind::RuinGoldSpot;
      r.ResourceYieldReport->SpotLevel = 3;
      r.ResourceYieldReport->Destination = At(7, 7);
      r.ResourceYieldReport->ResourceYield = Loot(3);
      break;
    case K::ReinforcementReportKind:
      r.ReinforcementReport = MakeRef<ReinforcementReport>();
      r.ReinforcementReport->SenderInfo = Side(Record(kMate));
      r.ReinforcementReport->ReceiverInfo = Side(Record(kMe));
      // This flag decides which side comes first; one of the tests below switches it off.
      r.ReinforcementReport->Arrived = true;
      break;
    case K::TradeReportKind:
    case K::AllianceHallTradeReportKind:
      r.TradeConvoyReport = MakeRef<TradeConvoyReport>();
      r.TradeConvoyReport->SenderInfo = Side(Record(kMate));
      r.TradeConvoyReport->ReceiverInfo = Side(Record(kMe));
      r.TradeConvoyReport->ReceivedResources = Loot(4);
      break;
    case K::MarchPurposeMismatchKind:
      r.PurposeMismatchReport = MakeRef<MarchPurposeMismatchReport>();
      r.PurposeMismatchReport->Destination = At(6, 6);
      break;
    case K::JointAttackReportKind:
    case K::AllianceHallJointAttackReportKind: r.JointAttackReport = Battle<JointAttackReport>(kMe, kEnemy); break;
    // This kind has a field of its own with the same record type as JointAttackReport, and the
    // shared field stays empty here.
    case K::NpcCitadelJointAttackBattleReport:
      r.NpcCitadelJointAttackReport = Battle<JointAttackReport>(kMe, kEnemy);
      break;
    case K::EspionageReportKind:
    case K::AllianceHallEspionageReportKind:
      // The sides are turned round: the enemy spies on the player. A win for the attacker is
      // therefore a loss for the viewer, shown by the FailedDefenceEspionage icon.
      r.EspionageReport = Battle<EspionageReport>(kEnemy, kMe);
      r.EspionageReport->DefenderResources = Loot(5);
      break;
    case K::ResourceDepositEspionageReportKind:
      r.EspionageResourceDepositReport = MakeRef<EspionageResourceDepositReport>();
      // The two sides sit one level deeper, in an ordinary espionage record, while the target type
      // and the deposit's place belong to the outer record.
      r.EspionageResourceDepositReport->ReportBase = Battle<EspionageReport>(kMe, kEnemy);
      r.EspionageResourceDepositReport->EspionageTargetType = static_cast<std::int32_t>(ResourceSpotKind::FoodSpot);
      r.EspionageResourceDepositReport->ResourceDepositLocation = At(4, 4);
      break;
    case K::NPCSiegeReportKind:
      r.NPCSiegeReport = MakeRef<NPCSiegeBattleReport>();
      // There are no player sides in this record, so the icon must come from the result alone: the
      // defender won, hence FailedAttack.
      r.NPCSiegeReport->BattleResult = BattleResult::DefenderWon;
      r.NPCSiegeReport->NPCType = static_cast<std::int32_t>(KingdomCellObjectType::NPC_Orcs);
      r.NPCSiegeReport->NPCLocation = At(10, 10);
      break;
    case K::NPCEspionageReportKind:
      r.NPCEspionageReport = MakeRef<NPCEspionageBattleReport>();
      r.NPCEspionageReport->BattleResult = BattleResult::AttackerWon;
      r.NPCEspionageReport->NPCType = static_cast<std::int32_t>(KingdomCellObjectType::NPC_Village);
      r.NPCEspionageReport->NPCLocation = At(11, 11);
      break;
    case K::RuinEspionageReportKind:
      r.RuinEspionageReport = MakeRef<RuinEspionageBattleReport>();
      r.RuinEspionageReport->BattleResult = BattleResult::AttackerWon;
      r.RuinEspionageReport->RuinName = "Oldtown";
      r.RuinEspionageReport->RuinLocation = At(12, 12);
      r.RuinEspionageReport->RuinLevel = 2;
      break;
    case K::RuinSiegeReportKind:
      r.RuinSiegeBattleReport = MakeRef<RuinSiegeBattleReport>();
      r.RuinSiegeBattleReport->BattleResult = BattleResult::DefenderWon;
      // The name "NPC" counts as no name, so the message reads "Forgotten ruins" and not "Ruins of
      // NPC".
      r.RuinSiegeBattleReport->RuinName = "NPC";
      r.RuinSiegeBattleReport->RuinLocation = At(13, 13);
      r.RuinSiegeBattleReport->StolenLoot = Loot(1);
      break;
    case K::NpcRuinSiegeReportKind:
      // No location is set, so the expected place is the viewer's own city at 5,5.
      r.NpcRuinSiegeReport = MakeRef<RuinSiegeBattleReport>();
      r.NpcRuinSiegeReport->BattleResult = BattleResult::AttackerWon;
      r.NpcRuinSiegeReport->RuinName = "Deepvale";
      break;
    case K::SatelliteBattleReportKind:
      // The enemy attacks and wins, which gives the player a failed defence; the place is the
      // satellite's and not the attacker's city.
      r.BattleForSatelliteSiegeCampReport = Battle<SatelliteBattleReport>(kEnemy, kMe);
      r.BattleForSatelliteSiegeCampReport->SatelliteLocation = At(14, 14);
      r.BattleForSatelliteSiegeCampReport->SatelliteLevel = 5;
      break;
    case K::SatelliteCapturedReportKind:
      r.SatelliteCapturedReport = MakeRef<SatelliteCapturedReport>();
      r.SatelliteCapturedReport->SatelliteLocation = At(15, 15);
      break;
    default: break;
  }
  return report;
}

// Turns a location into text so that a missing one compares as "none" and does not have to be
// dereferenced.
std::string Text(const Ref<KingdomLocation>& at) {
  return at ? std::to_string(at->X) + "," + std::to_string(at->Y) : "none";
}

struct Reports : ::testing::Test {
  Reports() {
    const auto folder = std::filesystem::temp_directory_path() / "orbisk-model-reports";
    // Starts from an empty folder, so the loader takes the data from the sample bundle and not
    // from files of an earlier run.
    std::filesystem::remove_all(folder);
    ClientInternalDataLoader loader(folder, test::SampleBundle);
    data = std::make_unique<GameDataStorage>(loader);
    viewer.Data = data.get();
  }
  LogCapture log;
  // Most messages go through "location" with a place name in {0}. In the two-place templates {0}
  // is the viewer's or the mate's side and {1} the other, which is why being hit needs a template
  // of its own.
  TestTexts texts{{{"en", R"({
    "location": "at {0}", "attack_from_to": "{0} hit {1}", "attack_to_from": "{0} was hit by {1}",
    "attack_to": "attacked {0}", "monster_camp_title": "Monster camp", "GoldSpot": "Gold mine",
    "FoodSpot": "Farmland", "RuinGoldGenerator": "Gold works", "Ruins_Name": "Ruins of {0}",
    "UnnamedRuins_Title": "Forgotten ruins", "Satellite_Name": "Satellite", "C_CitadelNpc_Name": "Citadel",
    "C_OrcVillageNpc_Name": "Orc village", "C_FriendVillageNpc_Name": "Village", "SuccessfulAttack": "Victory",
    "CantAttackCityWithShield_Report": "Shielded"})"}}};
  std::unique_ptr<GameDataStorage> data;
  // The alliance check must accept a null id, as not every record has an alliance. MyCity gives
  // the same 5,5 as the player's own record, so that value in the table can come from either.
  ReportViewer viewer{.Me = kMe,
                      .IsMyAlliance = [](const Ref<AllianceId>& id) { return id && id->Id == 7; },
                      .MyCity = [] { return At(5, 5); }};
  ReportWrapperEx reports{viewer};
};

TEST_F(Reports, EveryKindAnswersFromItsOwnRecord) {
  struct Case {
    K kind;
    BattleResult result;
    I icon;
    std::string message;
    std::string location;  // of the attacking side
    std::size_t rewards;
    // States whether an attacker id is expected at all, not which one.
    bool attackerId;
  };
  using enum BattleResult;
  // Unknown and empty kinds share one set of defaults: the attacker won, no icon, no message, the
  // viewer's city, no rewards and no id. The alliance hall rows reuse the records of the plain
  // kinds but expect 0 rewards where siege, trade and espionage give 2, 4 and 5.
  const std::vector<Case> cases = {
      {K::Unspecified, AttackerWon, I::None, "", "5,5", 0, false},
      {K::FieldReportKind, AttackerWon, I::SuccessfulAttack, "at Gold mine", "9,9", 0, true},
      {K::SiegeReportKind, AttackerWon, I::SuccessfulAttack, "at Enemyton", "5,5", 2, true},
      {K::MonsterReportKind, AttackerWon, I::SuccessfulMonsterAttack, "attacked ", "8,8", 1, true},
      {K::ResourceGatheringReportKind, AttackerWon, I::SuccessfulGathering, "at Gold works", "7,7", 3, true},
      {static_cast<K>(5), AttackerWon, I::None, "", "5,5", 0, false},
      {K::ReinforcementReportKind, AttackerWon, I::ReinforcementRecieved, "at Mateburg", "3,3", 0, false},
      {K::TradeReportKind, AttackerWon, I::ReceivedTradeConvoy, "at Mateburg", "3,3", 4, false},
      {K::MarchPurposeMismatchKind, AttackerWon, I::MarchPurposeMismatchKind, "at Player1", "6,6", 0, false},
      {K::JointAttackReportKind, AttackerWon, I::SuccessfulJointAttack, "at Enemyton", "5,5", 0, true},
      {K::EspionageReportKind, AttackerWon, I::FailedDefenceEspionage, "at Home", "2,2", 5, true},
      {K::AllianceHallTradeReportKind, AttackerWon, I::ReceivedTradeConvoy, "at Mateburg", "3,3", 0, false},
      {K::AllianceHallSiegeReportKind, AttackerWon, I::SuccessfulAttack, "at Enemyton", "5,5", 0, true},
      {K::AllianceHallJointAttackReportKind, AttackerWon, I::SuccessfulJointAttack, "at Enemyton", "5,5", 0, true},
      {K::AllianceHallEspionageReportKind, AttackerWon, I::FailedDefenceEspionage, "at Home", "2,2", 0, true},
      {K::NPCSiegeReportKind, DefenderWon, I::FailedAttack, "at Orc village", "10,10", 0, true},
      {K::NPCEspionageReportKind, AttackerWon, I::SuccessfulEspionage, "at Village", "11,11", 0, false},
      {K::RuinEspionageReportKind, AttackerWon, I::SuccessfulEspionage, "at Ruins of Oldtown", "12,12", 0, true},
      {K::RuinSiegeReportKind, DefenderWon, I::FailedAttack, "at Forgotten ruins", "13,13", 1, true},
      {K::SatelliteBattleReportKind, AttackerWon, I::FailedDefence, "at Satellite", "14,14", 0, true},
      {K::NpcCitadelJointAttackBattleReport, AttackerWon, I::SuccessfulJointAttack, "at Citadel", "5,5", 0, true},
      {K::NpcRuinSiegeReportKind, AttackerWon, I::SuccessfulAttack, "at Ruins of Deepvale", "5,5", 0, false},
      {K::ResourceDepositEspionageReportKind, AttackerWon, I::SuccessfulEspionage, "at Farmland", "4,4", 0, true},
      {K::PersonalEventGoalReportKind, AttackerWon, I::None, "", "5,5", 0, false},
      {K::SatelliteCapturedReportKind, AttackerWon, I::None, "at Satellite", "15,15", 0, false},
      {static_cast<K>(4242), AttackerWon, I::None, "", "5,5", 0, false},
  };
  for (const auto& c : cases) {
    const auto report = Report(c.kind);
    // The number goes into each failure message, since unnamed kinds could not be told apart
    // otherwise.
    const auto what = "kind " + std::to_string(report->ReportKind);
    EXPECT_EQ(ReportWrapperEx::GetBattleResult(*report), c.result) << what;
    // Asked for the attacking side, IsWinner must agree with GetBattleResult, including for the
    // kinds that have no battle and default to AttackerWon.
    EXPECT_EQ(ReportWrapperEx::IsWinner(*report, true), c.result == AttackerWon) << what;
    EXPECT_EQ(reports.GetIconType(*report), c.icon) << what;
    EXPECT_EQ(reports.GetMessage(*report), c.message) << what;
    EXPECT_EQ(Text(reports.GetLocation(*report, true)), c.location) << what;
    EXPECT_EQ(ReportWrapperEx::GetRewards(*report).size(), c.rewards) << what;
    EXPECT_EQ(static_cast<bool>(reports.GetAttackerId(*report)), c.attackerId) << what;
  }
}

TEST_F(Reports, AnOlderReportIsUpgradedBeforeAnySideIsRead) {
  auto report = Report(K::SiegeReportKind);
  auto& siege = *report->SiegeBattleReport;
  // Rebuilds the older layout from a current report: the user records and the attacker's id move
  // to the obsolete fields, then the current ones are emptied.
  siege.ObsoleteAttackerInfo = siege.AttackerInfo->UserReportInfo;
  siege.ObsoleteDefenderInfo = siege.DefenderInfo->UserReportInfo;
  siege.ObsoleteAttackerId = kMe->UserId;
  siege.AttackerInfo = {};
  siege.DefenderInfo = {};
  siege.AttackerId = {};

  // The location and the hero's experience read the upgraded sides too, not the empty current fields.
  EXPECT_EQ(Text(reports.GetLocation(*report, false)), "2,2");
  // The 22 is the experience that Battle gives the defender, so it can only have come through the
  // obsolete record.
  EXPECT_EQ(reports.GetHeroXpDelta(*report, false), 22);
  // An assertion that stops the test, because the next lines dereference the sides.
  ASSERT_TRUE(siege.AttackerInfo && siege.DefenderInfo) << "both sides stored back";
  EXPECT_EQ(siege.AttackerInfo->ReportInfoKind, 1);
  // Compares identity and not content: once upgraded, the accessor must return the stored side and
  // not wrap the older record anew.
  EXPECT_TRUE(Same(reports.GetAttackerInfo(*report), siege.AttackerInfo));
  EXPECT_EQ(reports.GetAttackerId(*report)->Id, 1) << "the older id, as the container is absent";

  // Here the container exists but is empty. Its presence alone settles the answer, so the older id
  // set on the next line is not consulted.
  siege.DefenderId = MakeRef<ReportIdContainer>();
  siege.ObsoleteDefenderId = kEnemy->UserId;
  EXPECT_FALSE(reports.GetDefenderId(*report)) << "a container without a user id wins over the older id";
  // Level 4 belongs to the attacker's hero, which shows that the hero's details survive the
  // upgrade.
  EXPECT_EQ(reports.GetHeroStartLevel(*report, true), 4u);
}

TEST_F(Reports, KindsTwentyAndTwentyOneReadTheirOwnFieldElseTheShared) {
  auto citadel = Report(K::NpcCitadelJointAttackBattleReport);
  // Both fields are now filled with opposite sides and opposite results, so each answer shows
  // which of the two was read.
  citadel->JointAttackReport = Battle<JointAttackReport>(kEnemy, kMe);
  citadel->JointAttackReport->BattleResult = BattleResult::DefenderWon;
  EXPECT_EQ(ReportWrapperEx::GetBattleResult(*citadel), BattleResult::AttackerWon);
  EXPECT_EQ(reports.GetAttackerUserInfo(*citadel)->UserInfo->UserId->Id, 1) << "its own field first";
  // With its own field emptied, the same report must answer from the shared one: the attacker
  // becomes player 2 and the result DefenderWon.
  citadel->NpcCitadelJointAttackReport = {};
  EXPECT_EQ(ReportWrapperEx::GetBattleResult(*citadel), BattleResult::DefenderWon);
  EXPECT_EQ(reports.GetAttackerUserInfo(*citadel)->UserInfo->UserId->Id, 2) << "else the shared one";

  auto ruin = Report(K::NpcRuinSiegeReportKind);
  // The same arrangement for the ruin kind, where the ruin's name in the message tells the two
  // fields apart.
  ruin->RuinSiegeBattleReport = MakeRef<RuinSiegeBattleReport>();
  ruin->RuinSiegeBattleReport->RuinName = "Elsewhere";
  ruin->RuinSiegeBattleReport->BattleResult = BattleResult::DefenderWon;
  EXPECT_EQ(reports.GetMessage(*ruin), "at Ruins of Deepvale");
  ruin->NpcRuinSiegeReport = {};
  EXPECT_EQ(reports.GetMessage(*ruin), "at Ruins of Elsewhere");
  EXPECT_EQ(ReportWrapperEx::GetBattleResult(*ruin), BattleResult::DefenderWon);
}

TEST_F(Reports, SidesFollowTheKindsRules) {
  auto troops = Report(K::ReinforcementReportKind);
  EXPECT_EQ(reports.GetUserInfo(*troops, true)->UserInfo->UserId->Id, 3) << "arrived: the sender first";
  // While the troops have not arrived, the order turns round: the receiver comes first and the
  // icon becomes the one for sending.
  troops->ReinforcementReport->Arrived = false;
  EXPECT_EQ(reports.GetUserInfo(*troops, true)->UserInfo->UserId->Id, 1);
  EXPECT_EQ(reports.GetIconType(*troops), I::ReinforcementSend);
  EXPECT_EQ(Text(reports.GetLocation(*troops, false)), "3,3") << "the sender's place for both";

  auto hunt = Report(K::MonsterReportKind);
  // A hunt has a single player record, so asking for the defender gives the player again. The
  // defender's id stays empty all the same, so a caller can't conclude one from the other.
  EXPECT_TRUE(Same(reports.GetDefenderUserInfo(*hunt)->UserInfo, kMe)) << "the player on both sides";
  EXPECT_FALSE(reports.GetDefenderId(*hunt));
  EXPECT_FALSE(hunt->MonsterBattleReport->PlayerInfo->UserReportInfo->HeroInfo == nullptr);
  EXPECT_EQ(reports.GetHeroStartLevel(*hunt, false), 9u);
  // The total is the 500 held before the fight without the gain, while the delta below is the 33
  // gained.
  EXPECT_EQ(ReportWrapperEx::GetTotalHeroXp(*hunt, false), 500u);
  EXPECT_EQ(reports.GetHeroXpDelta(*hunt, true), 33);

  // A mate attacked: the line names both places; a foreign siege of a mate's city reads the other way round.
  auto mateAttack = Report(K::SiegeReportKind);
  // The viewer is not in this battle but shares alliance 7 with the attacker, so the message names
  // both places and a win for the mate counts as a success.
  mateAttack->SiegeBattleReport = Battle<SiegeBattleReport>(kMate, kEnemy);
  EXPECT_EQ(reports.GetMessage(*mateAttack), "Mateburg hit Enemyton");
  EXPECT_TRUE(reports.IsSuccess(*mateAttack));
  auto lost = Report(K::SiegeReportKind);
  // The same attacker's win now counts against the viewer, who is the defender: failed defence, no
  // success, and a message that names just the viewer's own city.
  lost->SiegeBattleReport = Battle<SiegeBattleReport>(kEnemy, kMe);
  EXPECT_EQ(reports.GetIconType(*lost), I::FailedDefence);
  EXPECT_FALSE(reports.IsSuccess(*lost));
  EXPECT_EQ(reports.GetMessage(*lost), "at Home");
  auto mateLost = Report(K::SiegeReportKind);
  // The mate is the defender here, so the city of the viewer's alliance comes first and the
  // attacker's second.
  mateLost->SiegeBattleReport = Battle<SiegeBattleReport>(kEnemy, kMate);
  EXPECT_EQ(reports.GetMessage(*mateLost), "Mateburg was hit by Enemyton");

  auto mismatch = Report(K::MarchPurposeMismatchKind);
  // The record names no players at all; the report still counts as the viewer's own, even when the
  // defending side is asked for.
  EXPECT_TRUE(reports.IsMeOrSameClan(*mismatch, false));
}

TEST_F(Reports, ObjectsBoostsAndLabels) {
  auto invader = Report(K::ResourceGatheringReportKind);
  invader->ResourceYieldReport->SpotKind = ResourceSpotKind::InvaderSpot;
  // An invader spot's level does double duty: 12 is expected both as the object's level and as the
  // kind of monster. The spot kind also changes the icon and the place name.
  invader->ResourceYieldReport->SpotLevel = 12;
  const auto cell = ReportWrapperEx::GetKingdomCellObject(*invader);
  EXPECT_EQ(cell->GeneratorKind, static_cast<std::int32_t>(ResourceSpotKind::InvaderSpot));
  EXPECT_EQ(cell->ObjectLevel, 12);
  EXPECT_EQ(cell->MonsterKindId, 12);
  EXPECT_EQ(reports.GetIconType(*invader), I::SuccessfulInvaderSpotGathering);
  EXPECT_EQ(reports.GetMessage(*invader), "at Monster camp");
  // A siege has no map object to show, so the result is null and callers must check for it.
  EXPECT_FALSE(ReportWrapperEx::GetKingdomCellObject(*Report(K::SiegeReportKind)));

  auto field = Report(K::FieldReportKind);
  EXPECT_FALSE(ReportWrapperEx::AnyBoosters(*field));
  // The attacker's list exists but is empty, which must count the same as having no list.
  field->FieldBattleReport->AttackerBoosts = MakeRef<ExtendedBoostList>();
  field->FieldBattleReport->DefenderBoosts = MakeRef<ExtendedBoostList>();
  field->FieldBattleReport->DefenderBoosts->Boosts.push_back(MakeRef<BoostValueWithProvider>());
  // Given a side, AnyBoosters looks at that side alone, here the attacker's empty list; without
  // one, in the next line, the defender's single boost is enough.
  EXPECT_FALSE(ReportWrapperEx::AnyBoosters(*field, true));
  EXPECT_TRUE(ReportWrapperEx::AnyBoosters(*field));
  // A gathering report has no boosts filled in, yet the caller gets a list object and not null.
  EXPECT_TRUE(ReportWrapperEx::GetBoosters(*Report(K::ResourceGatheringReportKind), false));

  // These labels come from static calls that take no viewer, so they depend on the texts the
  // fixture has put in place.
  EXPECT_EQ(ReportWrapperEx::GetLocalizedString(I::SuccessfulAttack), "Victory");
  EXPECT_EQ(ReportWrapperEx::GetLocalizedString(PurposeMismatchCause::CantAttackCityWithShield), "Shielded");
  EXPECT_EQ(reports.GetBackgroundImage(*field), nullptr) << "no art given";
}

}  // namespace
}  // namespace orbisk
