// A battle report opened from the mail (its own window on the phone, beside the list on a PC): a monster hunted and a
// lord's city attacked write reports that read in the view, a spying too; one report of each kind, seen from either
// side, stacks the blocks of its kind; previous and next stop at the ends of the list and delete takes the report
// away. On a PC, deleting the report shown steps to the next newer one, or hides the view at the top of the list.
#include <algorithm>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/scene/scene_object.h"
#include "engine/scene/stage.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/mask.h"
#include "engine/ui/text.h"
#include "game/game.h"
#include "gamedata/game_data_storage.h"
#include "journeys/gathering_reports.h"
#include "journeys/home_city.h"
#include "journeys/march_helpers.h"
#include "journeys/screen_pixels.h"
#include "journeys/support/journey.h"
#include "journeys/support/picture_shape.h"
#include "journeys/support/shown_screen.h"
#include "journeys/support/text_fit.h"
#include "journeys/word_fit.h"
#include "model/format/data_format_ex.h"
#include "model/items/empty_records.h"
#include "sandbox/report_store.h"
#include "sandbox/sandbox_world.h"
#include "screens/hud_panels/client_notification_controller.h"
#include "screens/mail/mail_items.h"
#include "screens/mail/personal_report_blocks.h"
#include "screens/mail/personal_report_info_tab.h"
#include "screens/mail/personal_report_troops.h"
#include "screens/mail/report_list_tabs.h"
#include "screens/mail/report_standalone_tabs.h"
#include "state/client_inventory.h"
#include "state/map/map_user_manager.h"
#include "state/player_state.h"
#include "state/reports_manager.h"
#include "state/user_army_manager.h"
#include "ui/navigation/kingdom_navigation.h"
#include "ui/widgets/game/generic_alliance_banner_widget.h"
#include "ui/widgets/game/report_side_info.h"
#include "ui/widgets/panel.h"

namespace orbisk::journeys {
namespace {

using namespace std::chrono_literals;
constexpr int kSettle = 12;

Ref<CombatUnitType> Unit(const char* name, CombatUnitKind kind = CombatUnitKind::Infantry) {
  auto unit = MakeRef<CombatUnitType>();
  unit->Kind = kind;
  unit->Name = std::string(name);
  return unit;
}

Ref<ArmyState> Army(std::uint64_t amount) {
  auto army = MakeRef<ArmyState>();
  auto troop = MakeRef<Troop>();
  troop->CombatUnitType = Unit("Infantry1");
  troop->Amount = amount;
  army->Troops.push_back(troop);
  return army;
}

Ref<ArmyDelta> Losses(std::int64_t lost) {
  auto delta = MakeRef<ArmyDelta>();
  auto troop = MakeRef<TroopDelta>();
  troop->CombatUnitType = Unit("Infantry1");
  troop->Delta = -lost;
  delta->Troops.push_back(troop);
  return delta;
}

Ref<LootBag> Loot(std::uint64_t food) {
  auto bag = MakeRef<LootBag>();
  auto item = MakeRef<InventoryItem>();
  item->Itemid = std::string("Food");
  item->Count = food;
  bag->Items.push_back(item);
  return bag;
}

Ref<UserInfoCropped> Lord(const char* name, std::int64_t id) {
  auto lord = MakeRef<UserInfoCropped>();
  lord->UserName = std::string(name);
  lord->UserId = MakeRef<UserId>();
  lord->UserId->Id = id;
  lord->UserLocation = MakeRef<KingdomLocation>();
  lord->UserLocation->X = 40;
  lord->UserLocation->Y = 80;
  // As the server sends every lord: with the picture chosen and the city's name.
  lord->UserAvatarInfo = MakeRef<UserAvatarInfo>();
  lord->UserAvatarInfo->Avatar = 4;
  lord->CityName = std::string(name) + "'s hold";
  return lord;
}

Ref<UserReportInfo> UserReport(const Ref<UserInfoCropped>& user) {
  auto side = MakeRef<UserReportInfo>();
  side->UserInfo = user;
  return side;
}

Ref<ReportInfoContainer> Side(const Ref<UserInfoCropped>& user) {
  auto side = MakeRef<ReportInfoContainer>();
  side->ReportInfoKind = 1;
  side->UserReportInfo = UserReport(user);
  return side;
}

Ref<AllianceInfoCropped> Alliance(const char* name, const char* tag, std::int32_t id) {
  auto alliance = MakeRef<AllianceInfoCropped>();
  alliance->AllianceName = std::string(name);
  alliance->AllianceTag = std::string(tag);
  alliance->AllianceId = MakeRef<AllianceId>();
  alliance->AllianceId->Id = id;
  alliance->AllianceBanner = MakeRef<AllianceBanner>();
  alliance->AllianceBanner->AllianceShieldSkin = 2;
  alliance->AllianceBanner->AllianceLogoSkin = 3;
  alliance->AllianceBanner->AllianceColorCode = 4;
  return alliance;
}

// A hall, held by `holders` when given.
Ref<ReportInfoContainer> Hall(Ref<AllianceInfoCropped> holders = nullptr) {
  auto side = MakeRef<ReportInfoContainer>();
  side->ReportInfoKind = 2;
  side->AHInfoCropped = MakeRef<AllianceHallInfoCropped>();
  side->AHInfoCropped->HallId = MakeRef<AllianceHallId>();
  side->AHInfoCropped->HallId->Id = 1;
  side->AHInfoCropped->Location = MakeRef<KingdomLocation>();
  side->AHInfoCropped->AllianceInfoCropped = std::move(holders);
  return side;
}

// A side's hero that marched, with its ranking points before a battle between players and their change.
void MarchedWithHero(const Ref<ReportInfoContainer>& side, const char* name, std::uint64_t ranking,
                     std::uint64_t change) {
  auto& user = side->UserReportInfo;
  user->HeroInfo = MakeRef<HeroInfo>();
  user->HeroInfo->NameInfo = MakeRef<HeroNameInfo>();
  user->HeroInfo->NameInfo->Name = std::string(name);
  user->HeroInfo->Level = 3;
  user->IsMarchWithHero = true;
  user->HeroPVPRankingBefore = ranking;
  user->ChangeHeroPVPRanking = change;
}

Ref<ReportIdContainer> IdOf(const Ref<UserInfoCropped>& user) {
  auto id = MakeRef<ReportIdContainer>();
  id->UserId = user->UserId;
  return id;
}

Ref<KingdomLocation> At(std::int32_t x, std::int32_t y) {
  auto location = MakeRef<KingdomLocation>();
  location->X = x;
  location->Y = y;
  return location;
}

// The place a gathering's row shows.
std::string RowOf(int index) { return "X: " + std::to_string(100 + index) + ", Y: 200"; }

// What a report's view is expected to stack: blocks by kind of block.
struct Blocks {
  int users = 0;
  int npcs = 0;
  int halls = 0;
  int resources = 0;
  int troopPanels = 0;
  int heroes = 0;
  int other = 0;  // the monster, the spot, the spied army or the reinforcement
};

struct Case {
  const char* name;
  ReportWrapper report;
  Blocks blocks;
  std::int64_t firstLord = 0;  // the lord whose block comes first, where the order says who did what to whom
};

// One report of every kind that has a layout, and both views of the battles between players: `me` is the player.
std::vector<Case> EveryKind(const Ref<UserInfoCropped>& me, std::uint32_t topHeroLevel) {
  const auto enemy = Lord("Morwen", 990001);
  enemy->AllianceInfo = Alliance("Iron Hill", "IRN", 9004);
  std::vector<Case> cases;
  auto add = [&](const char* name, ReportKind kind, Blocks blocks) -> ReportWrapper& {
    Case entry{name, {}, blocks};
    entry.report.ReportKind = static_cast<std::int32_t>(kind);
    cases.push_back(std::move(entry));
    return cases.back().report;
  };
  {
    auto& field =
        add("field, attacker", ReportKind::FieldReportKind, {.users = 2, .troopPanels = 2}).FieldBattleReport =
            MakeRef<FieldBattleReport>();
    field->AttackerInfo = Side(me);
    field->DefenderInfo = Side(enemy);
    field->AttackerId = IdOf(me);
    field->DefenderId = IdOf(enemy);
    field->BattleResult = BattleResult::DefenderWon;
    field->SurvivedAttackerArmy = Army(50);
    field->AttackerLosses = Losses(50);
    field->SurvivedDefenderArmy = Army(80);
    field->DefenderLosses = Losses(20);
  }
  {
    // An older record: its sides only in the superseded fields.
    auto& siege =
        add("siege, legacy, attacker won", ReportKind::SiegeReportKind, {.users = 2, .resources = 1, .troopPanels = 2})
            .SiegeBattleReport = MakeRef<SiegeBattleReport>();
    siege->ObsoleteAttackerInfo = UserReport(me);
    siege->ObsoleteDefenderInfo = UserReport(enemy);
    siege->ObsoleteAttackerId = me->UserId;
    siege->ObsoleteDefenderId = enemy->UserId;
    siege->BattleResult = BattleResult::AttackerWon;
    siege->StolenLoot = Loot(5000);
    siege->PVPReward = Loot(300);
    siege->SurvivedAttackerArmy = Army(90);
    siege->AttackerLosses = Losses(10);
    siege->SurvivedDefenderArmy = Army(0);
    siege->DefenderLosses = Losses(60);
  }
  {
    // Both heroes marched: the hero row of a battle between players, with the ranking points.
    auto& siege =
        add("siege, defender", ReportKind::SiegeReportKind, {.users = 2, .resources = 1, .troopPanels = 2, .heroes = 2})
            .SiegeBattleReport = MakeRef<SiegeBattleReport>();
    siege->AttackerInfo = Side(enemy);
    siege->DefenderInfo = Side(me);
    MarchedWithHero(siege->AttackerInfo, "Grimwald", 1200, 35);
    MarchedWithHero(siege->DefenderInfo, "Aldric", 900, 35);
    siege->AttackerId = IdOf(enemy);
    siege->DefenderId = IdOf(me);
    siege->BattleResult = BattleResult::AttackerWon;
    siege->StolenLoot = Loot(4000);
    siege->SurvivedAttackerArmy = Army(70);
    siege->AttackerLosses = Losses(30);
    siege->SurvivedDefenderArmy = Army(0);
    siege->DefenderLosses = Losses(40);
  }
  {
    auto& monster =
        add("monster", ReportKind::MonsterReportKind, {.users = 1, .resources = 1, .other = 1}).MonsterBattleReport =
            MakeRef<MonsterBattleReport>();
    monster->PlayerInfo = Side(me);
    monster->MonsterKindId = 1;
    monster->MonsterLevel = 1;
    monster->MonsterHealthBeforeHit = 800;
    monster->MonsterHealthDelta = 200;
    monster->Rewards = Loot(200);
    monster->MonsterLocation = At(12, 30);
    monster->NormalHits = 3;
    monster->CriticalHits = 1;
  }
  {
    // A monster of a level the game data does not know, and a hero one level below the top who gains more than the top
    // asks.
    auto& monster = add("monster unknown, hero past the top", ReportKind::MonsterReportKind, {.users = 1, .other = 2})
                        .MonsterBattleReport = MakeRef<MonsterBattleReport>();
    monster->PlayerInfo = Side(me);
    monster->PlayerInfo->UserReportInfo->HeroInfo = MakeRef<HeroInfo>();
    monster->PlayerInfo->UserReportInfo->HeroInfo->Level = topHeroLevel - 1;
    monster->PlayerInfo->UserReportInfo->GainedHeroExperience = 4'000'000'000'000ull;
    monster->MonsterKindId = 1;
    monster->MonsterLevel = 99;
    monster->MonsterHealthBeforeHit = 800;
    monster->MonsterHealthDelta = 200;
  }
  {
    // A gathering whose record carries no army and no losses shows no losses, rather than a card of 0/0.
    auto& yield = add("gathering without armies", ReportKind::ResourceGatheringReportKind,
                      {.users = 1, .resources = 1, .troopPanels = 0, .other = 1})
                      .ResourceYieldReport = MakeRef<ResourceYieldReport>();
    yield->ResourceYield = Loot(100);
    yield->Destination = At(15, 33);
    yield->SpotKind = ResourceSpotKind::FoodSpot;
    yield->SpotLevel = 1;
  }
  {
    auto& yield = add("gathering", ReportKind::ResourceGatheringReportKind,
                      {.users = 1, .resources = 1, .troopPanels = 1, .other = 1})
                      .ResourceYieldReport = MakeRef<ResourceYieldReport>();
    yield->ResourceYield = Loot(1500);
    yield->Destination = At(14, 33);
    yield->SurvivedArmy = Army(20);
    yield->Losses = MakeRef<ArmyDelta>();
    yield->SpotKind = ResourceSpotKind::FoodSpot;
    yield->SpotLevel = 2;
  }
  {
    auto& reinforcement =
        add("reinforcement", ReportKind::ReinforcementReportKind, {.users = 2, .other = 1}).ReinforcementReport =
            MakeRef<ReinforcementReport>();
    reinforcement->SenderInfo = Side(me);
    reinforcement->ReceiverInfo = Side(enemy);
    reinforcement->Reinforcement = Army(25);
    cases.back().firstLord = enemy->UserId->Id;
  }
  {
    auto& trade = add("trade", ReportKind::TradeReportKind, {.users = 2, .resources = 1}).TradeConvoyReport =
        MakeRef<TradeConvoyReport>();
    trade->SenderInfo = Side(enemy);
    trade->ReceiverInfo = Side(me);
    trade->ReceivedResources = Loot(2500);
    cases.back().firstLord = enemy->UserId->Id;
  }
  {
    auto& mismatch = add("march mismatch", ReportKind::MarchPurposeMismatchKind, {}).PurposeMismatchReport =
        MakeRef<MarchPurposeMismatchReport>();
    mismatch->Destination = At(20, 20);
    mismatch->Cause = 1;
  }
  {
    // A joint attack on a hall: the hall is the defender and has no hero.
    auto& joint = add("joint attack on a hall", ReportKind::AllianceHallJointAttackReportKind,
                      {.users = 1, .halls = 1, .troopPanels = 2})
                      .JointAttackReport = MakeRef<JointAttackReport>();
    joint->AttackerInfo = Side(me);
    joint->DefenderInfo = Hall(Alliance("Iron Hill", "IRN", 9004));
    joint->AttackerId = IdOf(me);
    joint->BattleResult = BattleResult::DefenderWon;
    joint->TotalSurvivedAttackerArmy = Army(60);
    joint->TotalAttackerLosses = Losses(40);
    joint->SurvivedDefenderArmy = Army(100);
    joint->DefenderLosses = Losses(0);
  }
  {
    auto& spying = add("espionage, attacker", ReportKind::EspionageReportKind,
                       {.users = 2, .resources = 1, .troopPanels = 1, .other = 1})
                       .EspionageReport = MakeRef<EspionageReport>();
    spying->AttackerInfo = Side(me);
    spying->DefenderInfo = Side(enemy);
    spying->AttackerId = IdOf(me);
    spying->DefenderId = IdOf(enemy);
    spying->Succeeded = true;
    spying->SurvivedAttackerSpies = Army(5);
    spying->DefenderResources = Loot(9000);
    spying->DefenderArmy = Army(300);
    spying->TimerInfo = MakeRef<TimerInfo>();
    spying->TimerInfo->StartTime = 0;
    spying->TimerInfo->FinishTime = 90LL * 10'000'000;
  }
  {
    auto& spying =
        add("espionage, defender", ReportKind::EspionageReportKind, {.users = 2, .troopPanels = 1}).EspionageReport =
            MakeRef<EspionageReport>();
    spying->AttackerInfo = Side(enemy);
    spying->DefenderInfo = Side(me);
    spying->AttackerId = IdOf(enemy);
    spying->DefenderId = IdOf(me);
    spying->Succeeded = true;
    spying->SurvivedAttackerSpies = Army(5);
    spying->DefenderResources = Loot(9000);
  }
  {
    auto& trade = add("hall trade", ReportKind::AllianceHallTradeReportKind, {.users = 1, .halls = 1, .resources = 1})
                      .TradeConvoyReport = MakeRef<TradeConvoyReport>();
    trade->SenderInfo = Hall();
    trade->ReceiverInfo = Side(me);
    trade->ReceivedResources = Loot(800);
  }
  {
    auto& siege =
        add("NPC siege", ReportKind::NPCSiegeReportKind, {.users = 1, .npcs = 1, .resources = 1, .troopPanels = 2})
            .NPCSiegeReport = MakeRef<NPCSiegeBattleReport>();
    siege->AttackerInfo = Side(me);
    siege->NPCType = static_cast<std::int32_t>(KingdomCellObjectType::NPC_Village);
    siege->NPCLevel = 2;
    siege->NPCLocation = At(18, 40);
    siege->BattleResult = BattleResult::AttackerWon;
    siege->StolenLoot = Loot(2000);
    siege->SurvivedAttackerArmy = Army(40);
    siege->AttackerLosses = Losses(4);
    siege->SurvivedDefenderArmy = Army(0);
    siege->DefenderLosses = Losses(200);
  }
  {
    auto& spying = add("NPC espionage", ReportKind::NPCEspionageReportKind,
                       {.users = 1, .npcs = 1, .resources = 1, .troopPanels = 1, .other = 1})
                       .NPCEspionageReport = MakeRef<NPCEspionageBattleReport>();
    spying->AttackerInfo = Side(me);
    spying->NPCType = static_cast<std::int32_t>(KingdomCellObjectType::NPC_Orcs);
    spying->NPCLevel = 1;
    spying->NPCLocation = At(22, 41);
    spying->BattleResult = BattleResult::AttackerWon;
    spying->StolenLoot = Loot(600);
    spying->DefenderArmy = Army(100);
    spying->SurvivedAttackerSpies = Army(3);
  }
  {
    auto& spying =
        add("ruin espionage, failed", ReportKind::RuinEspionageReportKind, {.users = 1, .npcs = 1, .troopPanels = 2})
            .RuinEspionageReport = MakeRef<RuinEspionageBattleReport>();
    spying->AttackerInfo = Side(me);
    spying->RuinLevel = 3;
    spying->RuinLocation = At(30, 42);
    spying->BattleResult = BattleResult::DefenderWon;
    spying->SurvivedAttackerSpies = Army(1);
    spying->AttackerLosses = Losses(4);
  }
  {
    auto& siege = add("ruin siege", ReportKind::RuinSiegeReportKind, {.users = 1, .npcs = 1, .troopPanels = 2})
                      .RuinSiegeBattleReport = MakeRef<RuinSiegeBattleReport>();
    siege->AttackerInfo = Side(me);
    siege->RuinLevel = 2;
    siege->RuinLocation = At(31, 44);
    siege->BattleResult = BattleResult::DefenderWon;
    siege->SurvivedAttackerArmy = Army(10);
    siege->AttackerLosses = Losses(90);
  }
  {
    auto& satellite = add("satellite battle", ReportKind::SatelliteBattleReportKind, {.users = 2, .troopPanels = 2})
                          .BattleForSatelliteSiegeCampReport = MakeRef<SatelliteBattleReport>();
    satellite->AttackerInfo = Side(me);
    satellite->DefenderInfo = Side(enemy);
    satellite->AttackerId = IdOf(me);
    satellite->DefenderId = IdOf(enemy);
    satellite->BattleResult = BattleResult::AttackerWon;
    satellite->SurvivedAttackerArmy = Army(30);
    satellite->AttackerLosses = Losses(5);
    satellite->SurvivedDefenderArmy = Army(0);
    satellite->DefenderLosses = Losses(25);
  }
  {
    auto& joint = add("citadel joint attack", ReportKind::NpcCitadelJointAttackBattleReport,
                      {.users = 1, .npcs = 1, .troopPanels = 2})
                      .NpcCitadelJointAttackReport = MakeRef<JointAttackReport>();
    joint->AttackerInfo = Side(me);
    joint->BattleResult = BattleResult::DefenderWon;
    joint->TotalSurvivedAttackerArmy = Army(200);
    joint->TotalAttackerLosses = Losses(100);
  }
  {
    // The server may fill either field of kind 21.
    auto& siege =
        add("ruin siege of kind 21", ReportKind::NpcRuinSiegeReportKind, {.users = 1, .npcs = 1, .troopPanels = 1})
            .NpcRuinSiegeReport = MakeRef<RuinSiegeBattleReport>();
    siege->AttackerInfo = Side(me);
    siege->RuinLevel = 1;
    siege->RuinLocation = At(32, 45);
    siege->BattleResult = BattleResult::AttackerWon;
    siege->SurvivedAttackerArmy = Army(10);
    siege->AttackerLosses = Losses(1);
  }
  {
    auto& deposit =
        add("deposit espionage", ReportKind::ResourceDepositEspionageReportKind, {.users = 2, .troopPanels = 2})
            .EspionageResourceDepositReport = MakeRef<EspionageResourceDepositReport>();
    deposit->ReportBase = MakeRef<EspionageReport>();
    deposit->ReportBase->AttackerInfo = Side(me);
    deposit->ReportBase->DefenderInfo = Side(enemy);
    deposit->ReportBase->AttackerId = IdOf(me);
    deposit->ReportBase->DefenderId = IdOf(enemy);
    deposit->ReportBase->Succeeded = false;
    deposit->ReportBase->SurvivedAttackerSpies = Army(2);
    deposit->ReportBase->AttackerLosses = Losses(3);
  }
  return cases;
}

class BattleReportJourney : public Journey {
 protected:
  // Each side's flag is drawn in its side's colour, the winner's green and the loser's red, where the red badge it was
  // drawn on turned the winner's olive. How many flags were seen.
  static int ExpectFlagsInTheirColours(Player& player) {
    const engine::Image screen = player.Capture();
    int flags = 0;
    for (const auto& side : player.Stage().FindObjectsOfType<PersonalReportUserInfo>()) {
      if (!side->Object().ActiveInHierarchy() || side->Object().ChildCount() == 0) continue;
      const auto flag = side->Object().Child(0)->GetComponent<engine::ui::Image>();
      if (!flag) continue;
      const auto canvas = flag->GetComponentInParent<engine::ui::Canvas>();
      const float scale = canvas ? canvas->Scale().pixelsPerUnit : 1.0f;
      const Vector2 middle = flag->Object().Transform().WorldRect().Center() * scale;
      const int x = static_cast<int>(middle.x), y = screen.Height() - 1 - static_cast<int>(middle.y);
      if (x < 0 || y < 0 || x >= screen.Width() || y >= screen.Height()) continue;
      ++flags;
      const auto drawn = screen.ColorAt(x, y);
      const engine::Color wanted = side->FlagColor();
      EXPECT_NEAR(drawn.r, wanted.r, 0.1f)
          << side->Name() << "'s flag: " << drawn.r << " " << drawn.g << " " << drawn.b;
      EXPECT_NEAR(drawn.g, wanted.g, 0.1f) << side->Name() << "'s flag";
      EXPECT_NEAR(drawn.b, wanted.b, 0.1f) << side->Name() << "'s flag";
    }
    return flags;
  }

  static engine::Handle<PersonalReportInfoTab> View(Player& player) {
    return ShownScreen<PersonalReportInfoTab>(player);
  }

  // Opens the newest report of the mail's list.
  static void OpenNewest(Player& player) {
    auto list = ShownScreen<MailsReportsTab>(player);
    ASSERT_TRUE(list);
    ASSERT_FALSE(list->Items().empty());
    engine::Handle<ReportItem> newest;
    for (const auto& row : player.Stage().FindObjectsOfType<ReportItem>()) {
      if (row->Report() && row->Report()->ReportId == ReportOf(list->Items().front())->ReportId) newest = row;
    }
    ASSERT_TRUE(newest);
    // By the row itself: its time can also stand elsewhere on the screen (an offer's end, a chat line).
    player.TapControl(newest->ObjectHandle());
    player.Frames(kSettle);
    ASSERT_TRUE(View(player));
  }

  template <class T>
  static int Shown(Player& player) {
    return static_cast<int>(player.Stage().FindObjectsOfType<T>().size());
  }

  static Blocks ShownBlocks(Player& player) {
    return {.users = Shown<PersonalReportUserInfo>(player),
            .npcs = Shown<PersonalReportNpcInfo>(player),
            .halls = Shown<PersonalReportAHInfo>(player),
            .resources = Shown<PersonalReportResources>(player),
            .troopPanels = Shown<PersonalReportLossTroops>(player),
            .heroes = Shown<PersonalReportHeroInfoShort>(player),
            .other = Shown<PersonalReportMonsterInfo>(player) + Shown<PersonalReportLocationInfo>(player) +
                     Shown<PersonalReportArmyInfo>(player) + Shown<PersonalReportReinfocementInfo>(player) +
                     Shown<PersonalReportHeroInfo>(player)};
  }
};

// A monster hunted by the hero: the report comes, opens from the mail, reads the hunt and is marked read.
TEST_P(BattleReportJourney, AHuntedMonsterIsReported) {
  Player player = SignIn(GetParam());
  player.ShowKingdom();
  KingdomLocation troll = *Game::State().MapManager().Context().User().Location();
  troll.X -= 4;
  troll.Y -= 1;
  ASSERT_TRUE(KingdomNavigation::OpenMapObject(troll));
  player.Frames(kSettle);
  player.Tap("Hit");
  player.Frames(kSettle);
  ASSERT_TRUE(WaitUntilHome(player));
  ASSERT_EQ(Game::State().ReportsManager().UnreadReports(), 1u);
  // The hit's experience raised the new hero; the player closes the level-up first.
  player.Frames(kSettle);
  ASSERT_TRUE(player.Sees("Level up!"));
  player.Tap("Splendid");
  player.Frames(kSettle);

  player.Tap("Mail");
  player.Frames(kSettle);
  // The toast of the march's return, on its way as the mail opened, stands whole on the mail's title bar: fitted to
  // the bar of the window's first frame, not laid out yet, it stood there as a sliver with its words out of sight.
  const auto toast = player.Stage().FindObjectOfType<ClientNotificationController>();
  ASSERT_TRUE(toast && toast->notificationPanel);
  ASSERT_TRUE(toast->notificationPanel->ActiveInHierarchy());
  EXPECT_EQ(toast->MessageText(), "Your march is back in the city.");
  EXPECT_GT(ScreenPixels(*toast->notificationPanel).width, 200) << "the toast's width in pixels";
  OpenNewest(player);
  EXPECT_GE(player.CallsOf("MarkReportAsRead"), 1);
  player.Frames(kSettle);
  EXPECT_EQ(Game::State().ReportsManager().UnreadReports(), 0u) << "the count the server pushed";
  EXPECT_EQ(Shown<PersonalReportMonsterInfo>(player), 1);
  EXPECT_EQ(Shown<PersonalReportHeroInfo>(player), 1);
  EXPECT_EQ(Shown<PersonalReportMonsterBattleInfo>(player), 1);
  {
    // The divider between the hero and the hits is a thin line as tall as the hero's block.
    const auto hits = player.Stage().FindObjectOfType<PersonalReportMonsterBattleInfo>();
    const auto hero = player.Stage().FindObjectOfType<PersonalReportHeroInfo>();
    ASSERT_TRUE(hits && hero);
    const auto& row = *hits->Object().Parent();
    ASSERT_GT(hits->Object().SiblingIndex(), 0u);
    const auto line = row.ChildAt(hits->Object().SiblingIndex() - 1).GetComponentInChildren<Panel>();
    ASSERT_TRUE(line);
    const Rect drawn = line->Object().Transform().WorldRect(), block = hero->Object().Transform().WorldRect();
    EXPECT_GE(drawn.height, 0.9f * block.height) << "the divider's height";
    EXPECT_LE(drawn.width, 0.05f * block.width) << "the divider's width";
  }
  EXPECT_TRUE(player.Sees("Trophies"));
  EXPECT_TRUE(player.Sees("Troll"));
  // Each figure says what it counts, and its change stands apart from it: the monster's health before the hit and
  // what the hit took, the hero's experience and what it gained, the energy and what the hunt spent.
  EXPECT_TRUE(player.Sees("Health"));
  const auto monster = player.Stage().FindObjectOfType<PersonalReportMonsterInfo>();
  ASSERT_TRUE(monster);
  EXPECT_EQ(monster->ProgressText().rfind("100% <color", 0), 0u) << monster->ProgressText();
  const auto hero = player.Stage().FindObjectOfType<PersonalReportHeroInfo>();
  ASSERT_TRUE(hero);
  EXPECT_NE(hero->ExperienceText().find(" <color"), std::string::npos) << hero->ExperienceText();
  EXPECT_NE(hero->EnergyText().find(" <color"), std::string::npos) << hero->EnergyText();
  for (const auto* name : {"Experience", "Energy"}) {
    EXPECT_TRUE(std::ranges::any_of(hero->Object().GetComponentsInChildren<engine::ui::Text>(), [&](const auto& text) {
      return text->GetText() == name;
    })) << name;
  }
  EXPECT_FALSE(View(player)->CanMoveBack());
  EXPECT_FALSE(View(player)->CanMoveNext()) << "the only report";
  player.Picture("BattleReportMonster");
}

// The lord's own orc camp beaten by an army with the hero: the camp falls with its whole guard, and the hero learns
// the camp's health at its kind's experience per point, as a hunt does, in the hero's figures and in the report's
// hero row. The hero learned nothing ("0 (+0)") and the report had the beaten camp lose half its guard.
TEST_P(BattleReportJourney, ACampBeatenWithTheHeroTeachesHimItsHealth) {
  Player player = SignIn(GetParam());
  player.ShowKingdom();
  KingdomLocation camp = *Game::State().MapManager().Context().User().Location();
  camp.X += 4;
  camp.Y -= 2;
  Ref<KingdomCellObjectRpc> standing;
  Server().Run([&](sandbox::SandboxWorld& world) { standing = world.Kingdom().ObjectAt(camp.X, camp.Y); });
  ASSERT_TRUE(standing && standing->ObjectType == static_cast<std::int32_t>(KingdomCellObjectType::NPC_Orcs));
  const auto kind = Game::Data().GetMonsterDescriptor(standing->MonsterKindId, standing->ObjectLevel);
  ASSERT_TRUE(kind) << "the camp's kind is in the game data";
  const auto learned = kind->Health * static_cast<std::uint64_t>(kind->XpPerHp);
  const auto xp = Game::State().Inventory().XP();
  const auto before = xp ? xp->Count : 0;
  auto army = MakeRef<ArmyState>();
  for (const auto& troop : Game::State().UserArmy().CityArmy())
    if (troop && troop->Amount > 0) army->Troops.push_back(MakeRef<Troop>(*troop));
  Game::State().MapManager().Context().UserMarches().StartMarch(MarchKind::ArmyMarch, army,
                                                                MakeRef<KingdomLocation>(camp), true, {});
  player.Frames(3);
  WaitForArrival(player, camp);
  player.Frames(kSettle);
  ASSERT_TRUE(Game::State().Inventory().XP());
  EXPECT_EQ(Game::State().Inventory().XP()->Count, before + learned);
  Server().Run([&](sandbox::SandboxWorld& world) {
    const auto left = world.Kingdom().ObjectAt(camp.X, camp.Y);
    EXPECT_TRUE(!left || left->ObjectType == 0) << "the beaten camp has left its cell";
  });
  ASSERT_TRUE(player.Sees("Level up!"));
  player.Tap("Splendid");
  player.Frames(kSettle);

  player.Tap("Mail");
  player.Frames(kSettle);
  OpenNewest(player);
  ASSERT_EQ(View(player)->ActiveReport()->Report->ReportKind,
            static_cast<std::int32_t>(ReportKind::NPCSiegeReportKind));
  const auto hero = player.Stage().FindObjectOfType<PersonalReportHeroInfoShort>();
  ASSERT_TRUE(hero);
  EXPECT_NE(hero->ExperienceText().find("(+" + DataFormatEx::ToCommaString(learned) + ")"), std::string::npos)
      << hero->ExperienceText();
  const auto panels = player.Stage().FindObjectsOfType<PersonalReportLossTroops>();
  EXPECT_TRUE(std::ranges::any_of(panels, [](const auto& panel) { return panel->Loss() == 1.0f; }))
      << "the camp's whole guard fell";
  // The camp's picture stands in the middle of its frame, where its tents stood low in an empty map cell.
  const engine::SceneObject* defence = nullptr;
  for (const auto& side : player.Stage().FindObjectsOfType<PersonalReportNpcInfo>())
    if (side->Object().ActiveInHierarchy())
      if (const auto icon = side->GetComponentInChildren<Icon>()) defence = &icon->Object();
  ASSERT_TRUE(defence);
  const DrawnBox drawn = DrawnBoxOf(player, *defence);
  EXPECT_NEAR(drawn.Centre().y, 0.5f, 0.1f)
      << "the camp's drawing stands from " << drawn.top << " to " << drawn.bottom << " of its frame's height";
  player.Picture("BattleReportCampBeatenWithTheHero");
}

// A lord's city some eight cells away, attacked with one unit: the attacker lost and cannot know the defender's total.
TEST_P(BattleReportJourney, ALostSiegeShowsTheDefendersTotalAsUnknown) {
  Player player = SignIn(GetParam());
  player.ShowKingdom();
  KingdomLocation at = *Game::State().MapManager().Context().User().Location();
  at.X += 6;
  at.Y += 6;
  auto city = MakeRef<KingdomCellObjectRpc>();
  city->ObjectType = static_cast<std::int32_t>(KingdomCellObjectType::UserCity);
  city->ObjectLevel = 3;
  city->CityName = "Thornwall";
  Server().Run([&](sandbox::SandboxWorld& world) { world.Kingdom().SetObject(at.X, at.Y, city); });
  SendOneUnit(player, at);
  WaitForArrival(player, at);
  ASSERT_EQ(Game::State().ReportsManager().UnreadReports(), 1u);

  player.Tap("Mail");
  player.Frames(kSettle);
  OpenNewest(player);
  EXPECT_EQ(Shown<PersonalReportUserInfo>(player), 2) << "the player and the lord";
  EXPECT_EQ(ExpectFlagsInTheirColours(player), 2);
  EXPECT_TRUE(player.Sees("Thornwall"));
  EXPECT_TRUE(player.Sees("Losses"));
  const auto panels = player.Stage().FindObjectsOfType<PersonalReportLossTroops>();
  ASSERT_EQ(panels.size(), 2u);
  EXPECT_TRUE(std::ranges::any_of(panels, [](const auto& panel) { return panel->LossText().ends_with("?</color>"); }))
      << "the winner's total is not known to the loser";
  EXPECT_TRUE(std::ranges::any_of(panels, [](const auto& panel) { return panel->Loss() == 0.0f; }));
  player.Picture("BattleReportSiegeLost");
  // The paging row stands as tall as its buttons, as every report view's does, where a battle report's stood 104
  // units high against the others' 96.
  ExpectRowAsTallAsItsButton(player, "ReportDelete");

  // Delete takes the report away and goes back to the list.
  player.Tap("ReportDelete");
  player.Frames(kSettle);
  EXPECT_EQ(player.CallsOf("DeleteReport"), 1);
  EXPECT_FALSE(View(player));
  EXPECT_TRUE(player.Sees("No reports yet.")) << ::testing::PrintToString(player.Screen());
}

// Scouts sent to a lord's city: too few for its guard, they come back with a report of the failed scouting.
TEST_P(BattleReportJourney, AScoutingIsReported) {
  Player player = SignIn(GetParam());
  player.ShowKingdom();
  KingdomLocation at = *Game::State().MapManager().Context().User().Location();
  at.X += 6;
  at.Y += 6;
  auto city = MakeRef<KingdomCellObjectRpc>();
  city->ObjectType = static_cast<std::int32_t>(KingdomCellObjectType::UserCity);
  city->ObjectLevel = 3;
  city->CityName = "Thornwall";
  Server().Run([&](sandbox::SandboxWorld& world) { world.Kingdom().SetObject(at.X, at.Y, city); });
  auto army = MakeRef<ArmyState>();
  for (const auto& troop : Game::State().UserArmy().CityArmy()) {
    if (!troop || troop->Amount == 0) continue;
    army->Troops.push_back(MakeRef<Troop>(*troop));
    army->Troops.back()->Amount = 1;
    break;
  }
  Game::State().MapManager().Context().UserMarches().StartMarch(MarchKind::SpyMarch, army, MakeRef<KingdomLocation>(at),
                                                                false, {});
  player.Frames(3);
  EXPECT_EQ(player.CallsOf("StartEspionageMarch"), 1);
  WaitForArrival(player, at);
  ASSERT_EQ(Game::State().ReportsManager().UnreadReports(), 1u) << ::testing::PrintToString(player.Calls());

  player.Tap("Mail");
  player.Frames(kSettle);
  OpenNewest(player);
  ASSERT_EQ(View(player)->ActiveReport()->Report->ReportKind,
            static_cast<std::int32_t>(ReportKind::EspionageReportKind));
  EXPECT_TRUE(player.Sees("Failed scouting"));
  EXPECT_TRUE(player.Sees("Thornwall"));
  EXPECT_EQ(Shown<PersonalReportArmyInfo>(player), 0) << "nothing found";
  player.Picture("BattleReportScoutingFailed");
}

// One report of each kind, newest first: the view steps through them all with next, each stacking its blocks.
TEST_P(BattleReportJourney, EveryKindStacksItsBlocks) {
  Player player = SignIn(GetParam());
  player.WaitUntil([] { return Game::State().Schedule().AllInitialized(); });
  std::vector<Case> cases;
  const auto topLevel = Game::Data().GetHeroMaxLevel();
  OnServer(Server(), player, [&](sandbox::SandboxWorld& world, sandbox::Player& owner, sandbox::Outbox& pushes) {
    cases = EveryKind(owner.State->UserInfo, static_cast<std::uint32_t>(topLevel));
    sandbox::Outbox quiet;
    // The first of the table last, so that the list, newest first, shows them in the table's order.
    for (std::size_t i = cases.size(); i-- > 0;) {
      cases[i].report.UtcTicks = world.Now().Ticks() - static_cast<std::int64_t>(i) * 60 * 10'000'000;
      sandbox::ReportStore::Add(owner, cases[i].report, quiet);
    }
    pushes.Push<sandbox::push::ReportsCountUpdated>(sandbox::ReportStore::UnreadCounts(owner));
  });
  player.Frames(kSettle);
  // The list pages 20; the rest come with the next page.
  player.Tap("Mail");
  player.Frames(kSettle);
  auto list = ShownScreen<MailsReportsTab>(player);
  ASSERT_TRUE(list);
  while (list->Items().size() < cases.size()) {
    list->_infiniteScroll->GoToListItem(static_cast<int>(list->Items().size()) - 1);
    player.Frames(4);
    player.Tap("MailMore");
    player.Frames(kSettle);
  }
  list->_infiniteScroll->GoToListItem(0);
  player.Frames(4);
  OpenNewest(player);
  auto view = View(player);
  ASSERT_TRUE(view);
  EXPECT_FALSE(view->CanMoveBack()) << "the newest has no previous";

  for (std::size_t i = 0; i < cases.size(); ++i) {
    SCOPED_TRACE(cases[i].name);
    ASSERT_EQ(view->ActiveReport()->Report->ReportKind, cases[i].report.ReportKind);
    const Blocks shown = ShownBlocks(player);
    for (const auto& monster : player.Stage().FindObjectsOfType<PersonalReportMonsterInfo>()) {
      EXPECT_EQ(monster->HasHealth(), cases[i].report.MonsterBattleReport->MonsterLevel != 99)
          << "no health bar without the monster's data";
    }
    for (const auto& hero : player.Stage().FindObjectsOfType<PersonalReportHeroInfo>()) {
      if (cases[i].report.MonsterBattleReport->MonsterLevel == 99) EXPECT_EQ(hero->Experience(), 1.0f);
    }
    const Blocks& wanted = cases[i].blocks;
    EXPECT_EQ(shown.users, wanted.users);
    EXPECT_EQ(shown.npcs, wanted.npcs);
    EXPECT_EQ(shown.halls, wanted.halls);
    EXPECT_EQ(shown.resources, wanted.resources);
    EXPECT_EQ(shown.troopPanels, wanted.troopPanels);
    EXPECT_EQ(shown.other, wanted.other);
    EXPECT_EQ(shown.heroes, wanted.heroes);
    // A convoy reads from the lord who sent it to the one who got it; a reinforcement names the lord who got it first.
    if (cases[i].firstLord != 0) {
      const auto lords = player.Stage().FindObjectsOfType<PersonalReportUserInfo>();
      const auto first =
          std::ranges::min_element(lords, {}, [](const auto& lord) { return lord->Object().SiblingIndex(); });
      ASSERT_NE(first, lords.end());
      ASSERT_TRUE((*first)->UserInfo && (*first)->UserInfo->UserId);
      EXPECT_EQ((*first)->UserInfo->UserId->Id, cases[i].firstLord) << (*first)->Name() << " is shown first";
    }
    // A hero of a battle between players stands taller, for its ranking points.
    for (const auto& hero : player.Stage().FindObjectsOfType<PersonalReportHeroInfoShort>()) {
      ASSERT_TRUE(hero->_element);
      EXPECT_EQ(hero->_element->PreferredHeight(), static_cast<float>(hero->forRankingSize));
      EXPECT_TRUE(hero->ShowRanking());
    }
    // An alliance shows with its banner; a hall nobody holds, with none. Each lord shows with his picture.
    for (const auto& user : player.Stage().FindObjectsOfType<PersonalReportUserInfo>()) {
      if (user->Object().ActiveInHierarchy()) EXPECT_TRUE(user->Avatar()) << "a lord without his picture";
      ASSERT_TRUE(user->_allianceBanner);
      EXPECT_EQ(user->_allianceBanner->Object().ActiveInHierarchy(), user->IsInAlliance());
      if (user->IsInAlliance()) EXPECT_TRUE(user->_allianceBanner->Banner());
    }
    for (const auto& hall : player.Stage().FindObjectsOfType<PersonalReportAHInfo>()) {
      ASSERT_TRUE(hall->_allianceBanner);
      EXPECT_EQ(hall->_allianceBanner->Object().ActiveSelf(), hall->HasOwner());
    }
    // A spying's line of what there is to take, and how long it takes, keeps each text to its own box in its card.
    for (const auto& special : player.Stage().FindObjectsOfType<PersonalReportResourceInfoItem>()) {
      if (!special->Object().ActiveInHierarchy()) continue;
      const Rect card = special->Object().Transform().WorldRect();
      for (const auto& label : special->Object().GetComponentsInChildren<engine::ui::Text>()) {
        if (!label->Object().ActiveInHierarchy() || label->GetText().empty()) continue;
        SCOPED_TRACE(label->GetText());
        ExpectTextKeepsToItsBox(*label, "the text keeps to its box", true);
        ExpectWithinTheHeightOf(label->Object().Transform().WorldRect(), card, "the text keeps inside its card");
      }
    }
    // Every block keeps to the view's column: none runs past its right edge.
    const auto mask = view->Object().GetComponentInChildren<engine::ui::Mask>();
    ASSERT_TRUE(mask);
    const Rect column = mask->Object().Transform().WorldRect();
    for (const auto& block : view->_content->Children()) {
      if (!block->ActiveInHierarchy()) continue;
      EXPECT_LE(block->Transform().WorldRect().Right(), column.Right() + 0.5f)
          << block->Path() << " runs past the column";
    }
    // Every titled row has its title: a monster hunt's hero row stood untitled without the hero's name. Its blocks
    // fill its width from its left edge, where they stood in its middle with an empty space before the hero.
    for (const auto& row : player.Stage().FindObjectsOfType<PersonalReportHorizontalBlock>()) {
      if (!row->Object().ActiveInHierarchy() || !row->Container()) continue;
      EXPECT_NE(row->Header(), "") << row->Object().Path();
      const Rect outer = row->Object().Transform().WorldRect();
      const Rect blocks = row->Container()->Transform().WorldRect();
      EXPECT_NEAR(blocks.x - outer.x, outer.Right() - blocks.Right(), 0.5f) << row->Object().Path();
      EXPECT_LE(blocks.x - outer.x, 16.5f) << row->Object().Path() << ": its blocks start past its padding";
    }
    // A hunt without a hero says so beside its hits, where a hero block stood blank.
    if (const auto& monster = cases[i].report.MonsterBattleReport) {
      const bool withHero = monster->PlayerInfo->UserReportInfo && monster->PlayerInfo->UserReportInfo->HeroInfo;
      bool noHero = false;
      for (const auto& label : view->_content->GetComponentsInChildren<engine::ui::Text>())
        noHero = noHero || (label->Object().ActiveInHierarchy() && label->GetText() == "No hero");
      EXPECT_EQ(noHero, !withHero);
    }
    EXPECT_FALSE(player.Sees("{0}"));
    EXPECT_EQ(Describe(PicturesOutOfShape(player.Stage())), "") << "pictures drawn out of their shape";
    player.Picture(std::string("BattleReport_") + cases[i].name);
    if (i + 1 < cases.size()) {
      player.Tap("ReportNext");
      player.Frames(kSettle);
    }
  }
  EXPECT_FALSE(view->CanMoveNext()) << "the oldest has no next";

  // The older record was brought up to the current sides, in the cache itself.
  for (const auto& cached : Game::State().ReportsManager().PersonalReportsCache()) {
    if (const auto& siege = cached->Report->SiegeBattleReport; siege && siege->ObsoleteAttackerInfo) {
      EXPECT_TRUE(siege->AttackerInfo && siege->DefenderInfo);
      EXPECT_TRUE(LootBagEx::IsEmpty(siege->PVPReward)) << "the reward went into the trophies";
      EXPECT_EQ(siege->StolenLoot->Items.size(), 2u) << "each bag's item a card of its own";
    }
  }
}

// On a PC the newest report opens beside the list. Deleting the one shown at index 3 shows the next newer; at index 0
// the view hides until the list comes back without it; a bulk delete shows the first report left, and hides the view
// when none is left.
TEST_P(BattleReportJourney, OnAPcDeletingStepsBesideTheList) {
  if (GetParam() != BuildKind::Pc) GTEST_SKIP() << "the report stands beside the list on a PC only";
  Player player = SignIn(GetParam());
  player.WaitUntil([] { return Game::State().Schedule().AllInitialized(); });
  OnServer(Server(), player, [&](sandbox::SandboxWorld& world, sandbox::Player& owner, sandbox::Outbox& pushes) {
    sandbox::Outbox quiet;
    for (int i = 0; i < 5; ++i) sandbox::ReportStore::Add(owner, Gathering(i, world.Now().Ticks()), quiet);
    pushes.Push<sandbox::push::ReportsCountUpdated>(sandbox::ReportStore::UnreadCounts(owner));
  });
  player.Frames(kSettle);
  player.Tap("Mail");
  player.Frames(kSettle);
  auto list = ShownScreen<MailsReportsStandaloneTab>(player);
  ASSERT_TRUE(list);
  auto view = View(player);
  ASSERT_TRUE(view) << "the newest opens beside the list";
  const auto shownId = [&] { return view->ActiveReport() ? view->ActiveReport()->ReportId : 0u; };
  const auto cached = [](std::uint64_t id) {
    return std::ranges::any_of(Game::State().ReportsManager().PersonalReportsCache(),
                               [id](const auto& report) { return report->ReportId == id; });
  };
  EXPECT_EQ(shownId(), 5u);
  EXPECT_EQ(list->CurrentActiveItemIndex(), 0);
  EXPECT_TRUE(view->ActiveReport()->IsRead) << "the report shown is read";
  player.Picture("MailReportsBesideTheList");

  player.Tap(RowOf(1));
  player.Frames(kSettle);
  ASSERT_EQ(shownId(), 2u);
  EXPECT_EQ(list->CurrentActiveItemIndex(), 3);
  // Only the row of the report shown is highlighted.
  const auto rows = player.Stage().FindObjectsOfType<ReportItem>();
  EXPECT_EQ(std::ranges::count_if(rows, [](const auto& row) { return row->IsActive(); }), 1);
  for (const auto& row : rows) EXPECT_EQ(row->_animationImage->Object().ActiveSelf(), row->IsActive());
  player.Tap("ReportDelete");
  player.Frames(kSettle);
  EXPECT_FALSE(cached(2));
  EXPECT_EQ(shownId(), 3u) << "the next newer one";
  EXPECT_EQ(list->CurrentActiveItemIndex(), 2);
  EXPECT_FALSE(player.Sees(RowOf(1)));

  // Nothing is newer than the top: the view hides, and the list, reloaded without the report, shows its new newest.
  player.Tap(RowOf(4));
  player.Frames(kSettle);
  ASSERT_EQ(shownId(), 5u);
  EXPECT_EQ(list->CurrentActiveItemIndex(), 0);
  Server().Delay("DeleteReport");
  player.Tap("ReportDelete");
  player.Frames(kSettle);
  EXPECT_FALSE(View(player)) << "hidden at once";
  EXPECT_FALSE(list->StoredReport());
  Server().Release("DeleteReport");
  player.Frames(kSettle);
  EXPECT_FALSE(cached(5));
  EXPECT_EQ(list->Items().size(), 3u);
  ASSERT_TRUE(View(player));
  EXPECT_EQ(shownId(), 4u);
  EXPECT_EQ(list->CurrentActiveItemIndex(), 0);

  player.TapBeside(RowOf(2), "CheckReport");
  player.Frames(kSettle);
  player.Tap("MailRemove");
  player.Frames(kSettle);
  EXPECT_FALSE(cached(3));
  ASSERT_TRUE(View(player)) << "the first report left";
  EXPECT_EQ(shownId(), 4u);

  player.Tap("CheckAll");
  player.Frames(kSettle);
  player.Tap("MailRemove");
  player.Frames(kSettle);
  EXPECT_TRUE(Game::State().ReportsManager().PersonalReportsCache().empty());
  EXPECT_FALSE(View(player)) << "none left to show";
  EXPECT_FALSE(list->StoredReport());
  EXPECT_TRUE(player.Sees("No reports yet."));
  player.Picture("MailReportsBesideTheListEmpty");
}

ORBISK_JOURNEY_KINDS(BattleReportJourney);

}  // namespace
}  // namespace orbisk::journeys
