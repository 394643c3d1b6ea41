// The joint attacks' count and change stamps: the snapshot's tips, the state and rank pushes delivered as bytes
// through the push dispatcher, and the rank push that re-reads the count from the server.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "connected_game.h"
#include "core/monotonic_clock.h"
#include "protocol/our_serializer.h"

namespace orbisk {
namespace {

// The attacks in these tests differ by user id alone. Each call makes a new object, so a lookup
// that finds an earlier stamp must compare values and not references.
Ref<MarchId> March(std::int64_t user) {
  auto id = MakeRef<MarchId>();
  id->UserId = MakeRef<UserId>();
  id->UserId->Id = user;
  return id;
}

Bytes StatePush(std::int32_t count, std::int64_t user) {
  JointAttackStateChangedNotification push;
  push.CurrentNumberOfAttacks = count;
  push.JointAttackId = March(user);
  return OurSerializer::Serialize(push);
}

Bytes RankPush(AllianceMemberRank rank) {
  AllianceMemberStatusNotification push;
  push.NewRank = rank;
  return OurSerializer::Serialize(push);
}

struct JointAttacks : ::testing::Test, ConnectedGame {
  JointAttacks() {
    auto snapshot = MakeRef<UserFullState>();
    snapshot->UserInfo = MakeRef<UserInfoCropped>();
    snapshot->AllianceNumberTips = MakeRef<AllianceNumberTips>();
    snapshot->AllianceNumberTips->NumberOfActiveJointAttacks = 4;
    state.Load(snapshot, pushes);
    // The listener asks for the count while it is being called. The recorded text thus shows that
    // the manager sets the new count before it fires, an order that listeners may lean on.
    Manager().ListernJointAttackStateChange(game.Lifetime(), [this](const Ref<MarchId>& id) {
      events.push_back((id ? "attack " + std::to_string(id->UserId->Id) : std::string("none")) + " count " +
                       std::to_string(Manager().JointAttackCount()));
    });
  }
  ClientJointAttackManager& Manager() { return state.JointAttackManager(); }

  std::vector<std::string> events;
};

TEST_F(JointAttacks, StatePushesSetTheCountAndStampTheAttackInWholeSeconds) {
  EXPECT_EQ(Manager().JointAttackCount(), 4) << "from the snapshot";
  EXPECT_EQ(Manager().GetLastTimeChanged(*March(1)), 0) << "never pushed";

  // The clock reads 86400.9 seconds and the stamp 86400; rounding to the nearest would give 86401.
  // The next push comes at 86400.95, still within the same second.
  now = TicksPerSecond * 86400 + TicksPerSecond * 9 / 10;
  pushes.Process("JointAttackStateChanged", StatePush(5, 1));
  EXPECT_EQ(Manager().GetLastTimeChanged(*March(1)), 86400) << "the fraction is dropped";
  now += TicksPerSecond / 20;
  pushes.Process("JointAttackStateChanged", StatePush(6, 1));
  EXPECT_EQ(Manager().GetLastTimeChanged(*March(1)), 86400) << "a second push within the second";
  now = TicksPerSecond * 90000;
  // The count stays 6, but the push names another attack, so it is stamped and told all the same.
  pushes.Process("JointAttackStateChanged", StatePush(6, 2));
  EXPECT_EQ(Manager().GetLastTimeChanged(*March(2)), 90000);
  EXPECT_EQ(Manager().GetLastTimeChanged(*March(1)), 86400) << "stamps are kept per attack, by value";
  EXPECT_EQ(events, (std::vector<std::string>{"attack 1 count 5", "attack 1 count 6", "attack 2 count 6"}));
  EXPECT_TRUE(rpc.Sent.empty());
}

TEST_F(JointAttacks, RankPushesClearTheCountOrReReadItFromTheServer) {
  struct Case {
    AllianceMemberRank rank;
    bool asks;
  };
  for (auto [rank, asks] : {Case{AllianceMemberRank::UndefinedRank, false}, Case{AllianceMemberRank::NotAMember, false},
                            Case{AllianceMemberRank::Warrior, true}}) {
    SCOPED_TRACE(std::string(EnumName(rank)));
    // Sets the count to 3 before each rank, so the 0 or 2 seen later must come from the rank push.
    // The events and requests of this step are then cleared.
    pushes.Process("JointAttackStateChanged", StatePush(3, 1));
    events.clear();
    rpc.Sent.clear();
    pushes.Process("AllianceRankChanged", RankPush(rank));
    if (!asks) {
      // Without an alliance the count drops to 0 at once. The event carries a null id because no
      // single attack changed, and listeners have to allow for that.
      EXPECT_EQ(events, (std::vector<std::string>{"none count 0"}));
      EXPECT_TRUE(rpc.Sent.empty());
      continue;
    }
    EXPECT_EQ(rpc.Sent, (std::vector<std::string>{"GetAllJointAttacks"}));
    EXPECT_TRUE(events.empty()) << "nothing fires before the reply";
    auto list = MakeRef<JointAttacksList>();
    // The new count is the number of entries in the list, two here; their contents are left empty.
    list->Infos = {MakeRef<JointAttackInfo>(), MakeRef<JointAttackInfo>()};
    rpc.Answer(list);
    dispatcher.PumpActionQueue();
    EXPECT_EQ(events, (std::vector<std::string>{"none count 2"}));
  }
}

TEST_F(JointAttacks, AFailingListenerIsLoggedWithItsEventsTextAndTheNextStillRuns) {
  log.ExpectErrors(2);
  // Runs between the fixture's listener and the counting one below. Two pushes give two errors,
  // while both neighbours are still called twice.
  Manager().ListernJointAttackStateChange(game.Lifetime(), [](const Ref<MarchId>&) { throw DataError("bad"); });
  int after = 0;
  Manager().ListernJointAttackStateChange(game.Lifetime(), [&](const Ref<MarchId>&) { ++after; });
  pushes.Process("JointAttackStateChanged", StatePush(1, 1));
  pushes.Process("AllianceRankChanged", RankPush(AllianceMemberRank::NotAMember));
  EXPECT_EQ(after, 2);
  EXPECT_EQ(events.size(), 2u);
  std::string texts;
  for (const auto& record : log.Errors()) texts += record + "\n";
  // The same listeners serve both pushes, yet the logged text names the cause: a changed count in
  // one record and a changed rank in the other.
  EXPECT_NE(texts.find("ClientJointAttackManager->JointAttackNumberChanged"), std::string::npos) << texts;
  EXPECT_NE(texts.find("ClientJointAttackManager->AllianceMemberRankChanged"), std::string::npos) << texts;
}

}  // namespace
}  // namespace orbisk
