// The lords that the sandbox plays: their cities on the map, their turns on the seeded schedule (an attack that the
// player sees coming, a reinforcement, resources, a gathering beside the city), and the switch that stops them.
#include <set>

#include "sandbox/played_lords.h"
#include "sandbox/sandbox_fixture.h"

namespace orbisk::sandbox::testing {
namespace {

const auto kVoid = MakeRef<Void>();

class PlayedLordsTest : public SandboxTest {
 protected:
  void SetUp() override {
    const auto login = SignIn();
    ASSERT_TRUE(login && login->LoginResult && login->LoginResult->Result);
    ASSERT_TRUE(Await(client->GetFullState(kVoid)));
  }

  // The lords' marches under way, by kind.
  std::multiset<std::int32_t> LordMarches() {
    std::multiset<std::int32_t> kinds;
    server->Run([&](SandboxWorld& world) {
      for (const auto& flight : world.Kingdom().Flights())
        if (flight.Owner >= PlayedLords::kFirstLord) kinds.insert(flight.Info->MarchKind);
    });
    return kinds;
  }

  const PlayedLords::Schedule schedule{7, TimeSpan::FromMinutes(10)};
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
  EXPECT_TRUE(kinds.contains(static_cast<std::int32_t>(MarchKind::ReinforcingMarch)));
  EXPECT_TRUE(kinds.contains(static_cast<std::int32_t>(MarchKind::TradeConvoyMarch)));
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
