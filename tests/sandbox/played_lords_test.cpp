// The lords that the sandbox plays: their cities on the map, their turns on the seeded schedule (an attack that the
// player sees coming, a reinforcement, resources, a gathering beside the city), and the switch that stops them.
#include <algorithm>
#include <map>
#include <optional>
#include <set>
#include <vector>

#include "sandbox/account_store.h"
#include "sandbox/alliance_book.h"
#include "sandbox/inventory.h"
#include "sandbox/played_lords.h"
#include "sandbox/sandbox_fixture.h"

namespace orbisk::sandbox::testing {
namespace {

class PlayedLordsTest : public SignedInTest {
 protected:
  // The lords' marches under way, by kind.
  std::multiset<std::int32_t> LordMarches() {
    std::multiset<std::int32_t> kinds;
    server->Run([&](SandboxWorld& world) {
      for (const auto& flight : world.Kingdom().Flights())
        if (flight.Owner >= PlayedLords::kFirstLord) kinds.insert(flight.Info->MarchKind);
    });
    return kinds;
  }

  // The lords play, and the player founds Wolf Riders [WLF], which a lord then joins.
  void FoundWithLords() {
    server->PlayLords(schedule);
    auto params = MakeRef<CreateAllianceParams>();
    params->AllianceName = "Wolf Riders";
    params->AllianceTag = "WLF";
    const auto created = Await(client->CreateAlliance(params));
    ASSERT_TRUE(created && created->Response && created->Response->Result);
    server->Tick();
  }

  // The kingdom's room, page by page from the newest line back (at most twenty pages).
  std::vector<Ref<ChatMessageEntry>> KingdomRoom() {
    std::vector<Ref<ChatMessageEntry>> lines;
    std::int64_t before = 0;
    for (int page = 0; page < 20; ++page) {
      auto request = MakeRef<KingdomChatRequest>();
      request->BeforeTicks = before;
      const auto reply = Await(client->GetKingdomChat2(request));
      if (!reply || reply->Messages.empty()) break;
      lines.insert(lines.end(), reply->Messages.begin(), reply->Messages.end());
      before = reply->Messages.front()->TimeUtcTicks;
    }
    return lines;
  }

  // The lord in the player's alliance, and his card, which names it.
  void FindAlly(std::int64_t& ally, Ref<UserInfoCropped>& card) {
    server->Run([&](SandboxWorld& world) {
      const auto* own = world.Alliances().OfMember(AccountStore::FirstId);
      ASSERT_NE(own, nullptr);
      for (const auto member : own->Members)
        if (member >= PlayedLords::kFirstLord && member < PlayedLords::kFirstLord + PlayedLords::kLords) ally = member;
    });
    ASSERT_NE(ally, 0) << "no lord joined the player's alliance";
    auto id = MakeRef<UserId>();
    id->Id = ally;
    card = Await(client->GetUserInfo(id));
    ASSERT_TRUE(card && card->AllianceInfo);
  }

  PlayedLords::Schedule schedule{7, TimeSpan::FromMinutes(10)};
  void JoinALordsJointAttack();
};

TEST_F(PlayedLordsTest, TheLordsTakeTheirTurnsOnTheSeededScheduleAndAnAttackIsSeenComing) {
  server->PlayLords(schedule);
  server->Tick();
  const auto lord = Await(client->GetSingleObject([] {
    auto cell = MakeRef<KingdomLocation>();
    cell->X = 130;
    cell->Y = 126;
    return cell;
  }()));
  ASSERT_TRUE(lord);
  EXPECT_EQ(lord->ObjectType, static_cast<std::int32_t>(KingdomCellObjectType::UserCity));
  EXPECT_EQ(lord->CityName, "Lord Varric");

  std::set<PlayedLords::Turn> seen;
  std::set<std::int32_t> kinds;
  bool attackSeen = false;
  std::int64_t turns = 0;
  for (int step = 0; step < 80 && !(attackSeen && seen.size() == 4); ++step) {
    clock.Advance(TimeSpan::FromMinutes(5));
    server->Tick();
    server->Run([&](SandboxWorld& world) {
      for (; turns < world.Counter("lords.turns");) seen.insert(PlayedLords::TurnOf(schedule, ++turns));
    });
    for (const auto kind : LordMarches()) kinds.insert(kind);
    const auto incoming = Await(client->GetIncomingMarches(kVoid));
    if (incoming && !incoming->IncomingAttacks.empty()) attackSeen = true;
  }
  EXPECT_TRUE(attackSeen) << "a lord marched on the player's city";
  EXPECT_EQ(seen.size(), 4u) << "every kind of turn came";
  EXPECT_FALSE(kinds.contains(static_cast<std::int32_t>(MarchKind::ReinforcingMarch)))
      << "a lord reinforced a player of no alliance of his";
  EXPECT_TRUE(kinds.contains(static_cast<std::int32_t>(MarchKind::TradeConvoyMarch)));
}

// The lord who joins a player's alliance asks for help on an upgrade of his own, as the members of the sandbox's
// alliances do, and asks again now and then once the player has helped him.
TEST_F(PlayedLordsTest, ALordInThePlayersAllianceAsksForHelpNowAndThen) {
  ASSERT_NO_FATAL_FAILURE(FoundWithLords());
  const auto open = [&] {
    const auto list = Await(client->GetAvailableAllianceHelpsList(kVoid));
    return list ? list->HelpRequests : std::vector<Ref<AllianceHelpEntry>>{};
  };
  auto requests = open();
  ASSERT_EQ(requests.size(), 1u) << "the lord who joined asks for help";
  const auto asked = requests[0];
  ASSERT_TRUE(asked->HelpId && asked->HelpId->UserId && asked->Building);
  EXPECT_GE(asked->HelpId->UserId->Id, PlayedLords::kFirstLord);
  EXPECT_LT(asked->HelpId->UserId->Id, PlayedLords::kFirstLord + PlayedLords::kLords);
  ASSERT_TRUE(Await(client->HelpAllianceMember(asked->HelpId))->Result);
  EXPECT_TRUE(open().empty()) << "helped, and not asked again at once";
  clock.Advance(TimeSpan::FromMinutes(31));
  requests = open();
  ASSERT_EQ(requests.size(), 1u) << "half an hour on, the lord asks again";
  EXPECT_EQ(requests[0]->HelpId->UserId->Id, asked->HelpId->UserId->Id);
  EXPECT_FALSE(*requests[0]->HelpId == *asked->HelpId);
}

// A player who founds an alliance finds a lord joining it, and that lord's reinforcements come; none of the
// lords reinforces anyone outside his own alliance, and none marches on his ally.
TEST_F(PlayedLordsTest, ALordJoinsThePlayersAllianceAndOnlyAlliesReinforceIt) {
  ASSERT_NO_FATAL_FAILURE(FoundWithLords());
  std::int64_t ally = 0;
  Ref<UserInfoCropped> card;
  ASSERT_NO_FATAL_FAILURE(FindAlly(ally, card));
  EXPECT_EQ(card->AllianceInfo->AllianceTag.Value(), "WLF") << "the lord's card names the alliance";

  bool reinforced = false;
  for (int step = 0; step < 120 && !reinforced; ++step) {
    clock.Advance(TimeSpan::FromMinutes(5));
    server->Tick();
    server->Run([&](SandboxWorld& world) {
      for (const auto& flight : world.Kingdom().Flights()) {
        // The player is the only one a lord turns to.
        if (flight.Owner < PlayedLords::kFirstLord) continue;
        const auto kind = static_cast<MarchKind>(flight.Info->MarchKind);
        if (kind == MarchKind::ReinforcingMarch) {
          EXPECT_EQ(flight.Owner, ally) << "a stranger's reinforcement";
          reinforced = true;
        }
        if (kind == MarchKind::ArmyMarch && flight.Target != 0) EXPECT_NE(flight.Owner, ally) << "the ally attacked";
      }
    });
  }
  EXPECT_TRUE(reinforced) << "the allied lord never reinforced the player";
}

// A lord who has joined the player's alliance speaks in the kingdom's room as a member: with the rank his card holds,
// and never asking for an alliance, in the lines the room began with and in those he says as the hours go by.
TEST_F(PlayedLordsTest, ALordInAnAllianceSpeaksAsItsMember) {
  ASSERT_NO_FATAL_FAILURE(FoundWithLords());
  std::int64_t ally = 0;
  Ref<UserInfoCropped> card;
  ASSERT_NO_FATAL_FAILURE(FindAlly(ally, card));
  for (int talk = 0; talk < 40; ++talk) {
    clock.Advance(TimeSpan::FromMinutes(2));
    server->Tick();
  }
  int said = 0;
  for (const auto& line : KingdomRoom()) {
    if (line->UserId->Id != ally) continue;
    ++said;
    EXPECT_EQ(line->MemberRank, card->Rank) << line->Text.Value();
    EXPECT_EQ(line->Text.Value().find("alliance recruiting"), std::string::npos) << line->Text.Value();
  }
  EXPECT_GT(said, 20);
}

// The lords' cards are their own, neither a new player's power nor his portrait; and every line of the kingdom's
// room carries the rank its speaker's card holds, the lords' none, the ranked members' theirs.
TEST_F(PlayedLordsTest, TheLordsCardsAreTheirOwnAndTheRoomsRanksAgreeWithTheCards) {
  server->PlayLords(schedule);
  server->Tick();
  const auto own = Await(client->GetFullState(kVoid))->UserInfo;
  std::set<std::uint32_t> portraits;
  for (int n = 0; n < PlayedLords::kLords; ++n) {
    auto id = MakeRef<UserId>();
    id->Id = PlayedLords::kFirstLord + n;
    const auto card = Await(client->GetUserInfo(id));
    ASSERT_TRUE(card && card->UserAvatarInfo) << id->Id;
    EXPECT_NE(card->Influence, own->Influence) << card->UserName.Value();
    EXPECT_NE(card->UserAvatarInfo->Avatar, own->UserAvatarInfo->Avatar) << card->UserName.Value();
    portraits.insert(card->UserAvatarInfo->Avatar);
  }
  EXPECT_EQ(portraits.size(), static_cast<std::size_t>(PlayedLords::kLords)) << "each lord his own portrait";

  std::map<std::int64_t, AllianceMemberRank> ranks;
  int ranked = 0, lines = 0;
  for (const auto& line : KingdomRoom()) {
    ++lines;
    const auto speaker = line->UserId->Id;
    if (!ranks.contains(speaker)) {
      const auto card = Await(client->GetUserInfo(line->UserId));
      ASSERT_TRUE(card && card->UserId) << line->UserName.Value() << " has no card";
      ranks[speaker] = card->AllianceInfo ? card->Rank : AllianceMemberRank::NotAMember;
    }
    EXPECT_EQ(line->MemberRank, ranks[speaker]) << line->UserName.Value() << ": " << line->Text.Value();
    ranked += line->MemberRank != AllianceMemberRank::NotAMember ? 1 : 0;
  }
  EXPECT_GT(lines, 40);
  EXPECT_GT(ranked, 5) << "alliance members speak in the room with their ranks";
}

// Now and then a lord of the player's alliance prepares a joint attack on a target of the map, to set off within
// twenty minutes; the player joins it, and so does a second lord of the alliance; it sets off at its start time, fights
// as one band and every army's lord gets its report.
// A lord of the player's alliance prepares a joint attack, which the player and a fellow lord join; it sets off at
// its start time with all three, and each of them gets its report.
void PlayedLordsTest::JoinALordsJointAttack() {
  ASSERT_NO_FATAL_FAILURE(FoundWithLords());
  server->Run([&](SandboxWorld& world) {
    auto* riders = world.Alliances().OfMember(AccountStore::FirstId);
    for (int i = 0; i < PlayedLords::kLords; ++i) {
      auto* lord = world.FindPlayer(PlayedLords::kFirstLord + i);
      if (world.Alliances().OfMember(lord->Account.Id)) continue;
      world.Alliances().AddMember(*riders, lord->Account.Id);
      Outbox dropped;
      AllianceBook::SetStanding(*lord, riders->Info, AllianceMemberRank::Rookie, {}, dropped);
      break;
    }
  });
  Ref<JointAttackInfo> attack;
  for (int step = 0; step < 24 && !attack; ++step) {
    clock.Advance(TimeSpan::FromMinutes(5));
    server->Tick();
    const auto list = Await(client->GetAllJointAttacks(kVoid));
    if (list && !list->Infos.empty()) attack = list->Infos.front();
  }
  ASSERT_TRUE(attack) << "no lord prepared a joint attack in two hours";
  const auto initiator = attack->InitiatorInfo->UserId->Id;
  EXPECT_GE(initiator, PlayedLords::kFirstLord);
  EXPECT_LT(initiator, PlayedLords::kFirstLord + PlayedLords::kLords);
  const auto wait = TimeSpan::FromTicks(attack->TimerInfo->FinishTime - attack->TimerInfo->StartTime);
  EXPECT_GE(wait, TimeSpan::FromMinutes(10));
  EXPECT_LE(wait, TimeSpan::FromMinutes(20));
  ASSERT_EQ(attack->TargetInfo->MarchTargetKind, static_cast<std::int32_t>(MarchTargetKind::UserTargetKind))
      << "the city of the lord outside the alliance";
  const auto defender = attack->TargetInfo->UserInfo->UserId->Id;
  EXPECT_GE(defender, PlayedLords::kFirstLord);
  server->Run([&](SandboxWorld& world) {
    EXPECT_EQ(world.Alliances().OfMember(defender), nullptr) << "a lord's joint attack on his own alliance";
  });

  const auto state = Await(client->GetFullState(kVoid));
  auto join = MakeRef<JointAttackParticipantCharacteristics>();
  join->JointAttackId = attack->JointAttackId;
  join->Army = MakeRef<ArmyState>();
  auto troop = MakeRef<Troop>(*state->UserArmy->CityTroops.front());
  troop->Amount = 50;
  join->Army->Troops.push_back(troop);
  ASSERT_TRUE(Await(client->ParticipateInJointAttack(join))->Result);

  // The fellow lord joins a minute on, and the attack sets off at its start time and strikes.
  std::size_t most = 0;
  bool over = false;
  for (int step = 0; step < 120 && !over; ++step) {
    clock.Advance(TimeSpan::FromMinutes(1));
    server->Tick();
    const auto now = Await(client->GetJointAttackInfo(attack->JointAttackId));
    over = now && !now->JointAttackId;
    if (!over) most = std::max(most, now->Participants.size());
  }
  EXPECT_EQ(most, 3u) << "the initiator, the player and the fellow lord";
  ASSERT_TRUE(over) << "the attack is not over in two hours";
  server->Run([&](SandboxWorld& world) {
    for (const auto account : {AccountStore::FirstId, initiator, defender}) {
      const auto& reports = world.FindPlayer(account)->Reports;
      const auto found = std::ranges::find_if(reports, [&](const auto& kept) {
        return kept->Report->ReportKind == static_cast<std::int32_t>(ReportKind::JointAttackReportKind);
      });
      ASSERT_NE(found, reports.end()) << account << " has no report of the joint attack";
      const auto& battle = (*found)->Report->JointAttackReport;
      ASSERT_TRUE(battle);
      EXPECT_EQ(battle->AttackersAmount, 3);
      EXPECT_EQ(battle->AttackerInfo->UserReportInfo->UserInfo->UserId->Id, initiator);
    }
  });
}

TEST_F(PlayedLordsTest, ALordOfThePlayersAlliancePreparesJointAttacksThatThePlayerAndAFellowJoin) {
  JoinALordsJointAttack();
}

// However short the lords' waits, a lord's army that has joined an attack stays in it until it sets off: it is not
// called home as a reinforcement would be.
TEST_F(PlayedLordsTest, ALordsArmyInAJointAttackStaysUntilItSetsOffHoweverShortTheLordsWaits) {
  schedule = PlayedLords::Schedule{7, TimeSpan::FromMinutes(3)};
  JoinALordsJointAttack();
}

// A lord who lost his army trains it again, a barracks' batch at a time, the row furthest short first and paid from
// his stores, and goes on marching on the player once it stands.
TEST_F(PlayedLordsTest, ALordWhoLostHisArmyTrainsItAgainAndGoesOnAttacking) {
  server->PlayLords(schedule);
  server->Tick();
  std::uint64_t food = 0;
  server->Run([&](SandboxWorld& world) {
    auto& lord = *world.FindPlayer(PlayedLords::kFirstLord);
    std::erase_if(lord.State->UserArmy->CityTroops, [](const Ref<Troop>& troop) {
      return troop->CombatUnitType->Kind != CombatUnitKind::Spies;  // lost in battle
    });
    food = InventoryCount(lord, "Food");
  });
  const auto rows = [&](SandboxWorld& world) {
    std::map<CombatUnitKind, std::uint64_t> rows;
    for (const auto& troop : world.FindPlayer(PlayedLords::kFirstLord)->State->UserArmy->CityTroops)
      if (troop->CombatUnitType->Kind != CombatUnitKind::Spies) rows[troop->CombatUnitType->Kind] += troop->Amount;
    return rows;
  };

  std::optional<int> grown;
  bool attacked = false;
  std::uint64_t batch = 0;
  for (int step = 0; step < 96 && !attacked; ++step) {
    clock.Advance(TimeSpan::FromMinutes(5));
    server->Tick();
    server->Run([&](SandboxWorld& world) {
      auto& lord = *world.FindPlayer(PlayedLords::kFirstLord);
      for (const auto& troop : lord.State->UserArmy->TrainQueue) batch = std::max(batch, troop->Amount);
      const auto now = rows(world);
      if (!grown && now.size() == 3 && std::ranges::all_of(now, [](const auto& row) { return row.second >= 100; }))
        grown = step;
      for (const auto& flight : world.Kingdom().Flights())
        if (grown && flight.Owner == PlayedLords::kFirstLord && flight.Target == AccountStore::FirstId &&
            flight.Info->MarchKind == static_cast<std::int32_t>(MarchKind::ArmyMarch))
          attacked = true;
    });
  }
  ASSERT_TRUE(grown) << "the lord's army never grew back in eight hours";
  EXPECT_GE(*grown, 2) << "trained back at once, beyond what the barracks train at a time";
  EXPECT_GT(batch, 0u);
  server->Run([&](SandboxWorld& world) {
    std::uint64_t capacity = 0;
    for (const auto& boost : world.FindPlayer(PlayedLords::kFirstLord)->State->Boosts->Boosts)
      if (boost->BoostWithProvider->BoostKind == BoostKind::TrainCapacityValue) capacity += boost->Value;
    EXPECT_LE(batch, capacity) << "a batch beyond what the barracks train at once";
  });
  EXPECT_TRUE(attacked) << "the lord never marched on the player again";
  server->Run([&](SandboxWorld& world) {
    EXPECT_LT(InventoryCount(*world.FindPlayer(PlayedLords::kFirstLord), "Food"), food) << "the training was free";
    for (const auto& [kind, amount] : rows(world)) EXPECT_LE(amount, 200u) << "trained beyond the row's full count";
  });
}

// A lord who lost his army and all his stores has it whole again within a session: his farms and sawmills feed it
// while it grows, and his food still grows with the army at home.
TEST_F(PlayedLordsTest, ALordWhoLostEverythingHasHisArmyBackWithinASession) {
  server->PlayLords(schedule);
  server->Tick();
  server->Run([&](SandboxWorld& world) {
    auto& lord = *world.FindPlayer(PlayedLords::kFirstLord);
    std::erase_if(lord.State->UserArmy->CityTroops,
                  [](const Ref<Troop>& troop) { return troop->CombatUnitType->Kind != CombatUnitKind::Spies; });
    for (const auto& item : lord.State->Inventory->Items) {
      if (item->Itemid.Value() == "Food" || item->Itemid.Value() == "Wood") {
        item->Count = 0;
        item->LastUpdate = world.Now().Ticks();
      }
    }
  });
  std::uint64_t fighting = 0;
  int minutes = 0;
  for (; minutes < 8 * 60 && fighting < 600; minutes += 5) {
    clock.Advance(TimeSpan::FromMinutes(5));
    server->Tick();
    server->Run([&](SandboxWorld& world) {
      fighting = 0;
      for (const auto& troop : world.FindPlayer(PlayedLords::kFirstLord)->State->UserArmy->CityTroops)
        if (troop->CombatUnitType->Kind != CombatUnitKind::Spies) fighting += troop->Amount;
    });
  }
  EXPECT_GE(fighting, 600u) << "the lord has " << fighting << " of his 600 after eight hours";
  EXPECT_LE(minutes, 3 * 60) << "the lord's army took " << minutes << " minutes to grow back";
  server->Run([&](SandboxWorld& world) {
    for (const auto& item : world.FindPlayer(PlayedLords::kFirstLord)->State->Inventory->Items)
      if (item->Itemid.Value() == "Food")
        EXPECT_GT(item->Delta, 0.0) << "the lord's army eats more than his farms yield";
  });
}

TEST_F(PlayedLordsTest, TheSameSeedGivesTheSameTurnsAndTheSwitchStopsThem) {
  std::vector<PlayedLords::Turn> first, again;
  for (int n = 1; n <= 8; ++n) {
    first.push_back(PlayedLords::TurnOf(schedule, n));
    again.push_back(PlayedLords::TurnOf(schedule, n));
  }
  EXPECT_EQ(first, again);

  server->PlayLords(schedule);
  server->Tick();
  server->PlayLords(std::nullopt);
  for (int step = 0; step < 10; ++step) {
    clock.Advance(TimeSpan::FromMinutes(10));
    server->Tick();
  }
  EXPECT_TRUE(LordMarches().empty()) << "switched off, no lord sets out";
}

}  // namespace
}  // namespace orbisk::sandbox::testing
