// The stationed reinforcements: fetched by the start-up queue, then kept by the two pushes delivered as bytes
// through the push dispatcher.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "connected_game.h"
#include "protocol/our_serializer.h"

namespace orbisk {
namespace {

// Sets only the first part of the guid, which is enough to tell marches apart. Each call makes a
// new object, so a lookup with it can succeed only by value.
Ref<MarchId> March(std::int64_t guid) {
  auto id = MakeRef<MarchId>();
  id->Id = MakeRef<ProtoGuid>();
  id->Id->FirstPart = guid;
  return id;
}

Ref<ReinforcementEntry> Entry(std::int64_t guid, bool joint = false) {
  auto entry = MakeRef<ReinforcementEntry>();
  entry->ReinforcementId = March(guid);
  entry->IsParticipantOfJointAttack = joint;
  return entry;
}

// The id appears both in the push and in its entry, and the entry is filled for departures too.
// The joint flag travels only inside the entry, so it shows whether the pushed data was taken
// over.
Bytes Push(ReinforcementUpdateActionKind action, std::int64_t guid, bool joint = false) {
  ReinforcementNotification push;
  push.ReinforcementId = March(guid);
  push.Action = action;
  push.Data = Entry(guid, joint);
  return OurSerializer::Serialize(push);
}

struct Reinforcements : ::testing::Test, ConnectedGame {
  Reinforcements() {
    auto snapshot = MakeRef<UserFullState>();
    snapshot->UserInfo = MakeRef<UserInfoCropped>();
    state.Load(snapshot, pushes);
    // Notes the whole list at the moment of firing, so events proves both that the event came and
    // what a listener could already read then.
    Manager().ListenStationedReinforcementsChange(game.Lifetime(), [this] { events.push_back(List()); });
  }
  ReinforcementManager& Manager() { return state.ReinforcementManager(); }
  // Writes the entries in list order, with "j" after those in a joint attack: held marches 2 and
  // 1, the latter joint, give "2 1j ".
  std::string List() {
    std::string text;
    for (const auto& entry : Manager().StationedReinforcementsList()) {
      text += std::to_string(entry->ReinforcementId->Id->FirstPart) + (entry->IsParticipantOfJointAttack ? "j " : " ");
    }
    return text;
  }
  // Steps until a request waits for a reply of that type, answers it and steps once more.
  template <class T>
  void AnswerWhenAsked(const Ref<T>& reply) {
    // Ten frames at most, so a request that never comes cannot hang the test.
    for (int frame = 0; frame < 10 && !rpc.Waits<T>(); ++frame) Step();
    rpc.Answer(reply);
    Step();
  }
  // One frame: queued dispatcher actions run first, then the stage moves on by 0.02.
  void Step() {
    dispatcher.PumpActionQueue();
    stage.Step(0.02f);
  }
  void Answer(std::vector<Ref<ReinforcementEntry>> entries) {
    auto list = MakeRef<ReinforcementsList>();
    list->Reinforcements = std::move(entries);
    rpc.Answer(list);
  }

  std::vector<std::string> events;
};

TEST_F(Reinforcements, StartUpWaitsForTheListThenFinalizes) {
  routines.StartRoutine(state.Schedule().Initialize());
  // The managers queued before it fetch first, one at a time.
  AnswerWhenAsked(MakeRef<CampaignState>());
  AnswerWhenAsked(MakeRef<DailyQuestContainer>());
  AnswerWhenAsked(MakeRef<AllSuggestedQuests>());
  AnswerWhenAsked(MakeRef<NewsList>());
  AnswerWhenAsked(MakeRef<CalendarState>());
  // Waits here instead of using AnswerWhenAsked, because the test has to look at the manager
  // between the request and its reply.
  for (int frame = 0; frame < 10 && !rpc.Waits<ReinforcementsList>(); ++frame) Step();
  ASSERT_EQ(rpc.Sent,
            (std::vector<std::string>{"GetCampaignState", "GetAllDailyQuests", "GetBannedChatUsers", "GetKingdomChat2",
                                      "GetAllianceChat", "GetKingdomChat2", "GetPrivateMailbox", "GetBannedUsers",
                                      "GetFavoriteUsers", "GetAllSuggestedQuests", "GetActiveNews", "GetCalendar",
                                      "GetStationedReinforcements"}));
  EXPECT_FALSE(Manager().IsInited()) << "still waiting for the reply";
  Answer({Entry(1), Entry(2)});
  // The event fires inside the answer, before another frame has run. IsInited is checked only
  // after two more steps, which let the waiting routine go on.
  EXPECT_EQ(events, (std::vector<std::string>{"1 2 "}));
  Step();
  Step();
  EXPECT_TRUE(Manager().IsInited());
  EXPECT_EQ(Manager().StationedReinforcementsCount(), 2);
  EXPECT_TRUE(Same(Manager().GetReinforcementInfo(March(2)), Manager().StationedReinforcementsList()[1]));
  EXPECT_FALSE(Manager().GetReinforcementInfo(March(3)));
}

TEST_F(Reinforcements, EachPushKeepsTheListAndAlwaysFires) {
  // Asks for the list directly, without the start-up queue, so the cases begin with 1 and 2 held.
  Manager().OnAllReinforcementsUdated();
  Answer({Entry(1), Entry(2)});
  events.clear();
  struct Case {
    const char* what;
    ReinforcementUpdateActionKind action;
    std::int64_t guid;
    std::string list;
  };
  using enum ReinforcementUpdateActionKind;
  // The cases share one manager, and each starts from the list the one before left. Updating 1 in
  // "1 2 3 " drops the old entry and appends the pushed one, giving "2 3 1j "; the departure of 3
  // then leaves "2 1j ".
  const std::vector<Case> cases = {
      {"an arrival of one held changes nothing", ReinforcementArrived, 1, "1 2 "},
      {"a new arrival is appended", ReinforcementArrived, 3, "1 2 3 "},
      {"an update moves the entry to the end", ReinforcementUpdated, 1, "2 3 1j "},
      {"an update of one not held changes nothing", ReinforcementUpdated, 9, "2 3 1j "},
      {"a departure removes it", ReinforcemntDeparted, 3, "2 1j "},
      {"a departure of one not held changes nothing", ReinforcemntDeparted, 9, "2 1j "},
  };
  for (const auto& c : cases) {
    events.clear();
    pushes.Process("ReceivedReinforcementUpdated", Push(c.action, c.guid, c.action == ReinforcementUpdated));
    // Comparing with a one-element vector demands exactly one firing per push, also where the list
    // stays as it was.
    EXPECT_EQ(events, std::vector<std::string>{c.list}) << c.what;
  }

  // This push carries no entries; it only makes the manager fetch the list again, and the reply
  // then replaces "2 1j " with "7 ".
  pushes.Process("AllReinforcementsUpdated", OurSerializer::Serialize(Void{}));
  EXPECT_EQ(rpc.Sent.back(), "GetStationedReinforcements");
  events.clear();
  Answer({Entry(7)});
  EXPECT_EQ(events, (std::vector<std::string>{"7 "})) << "the fetched list replaces the held one";
}

TEST_F(Reinforcements, AFailingListenerEndsTheFiringAndReachesTheDispatcher) {
  log.ExpectErrors(1);
  // The fixture's own listener comes first, this one second and the counting one last. The
  // exception leaves the firing and is logged once further out, so the third is never reached.
  Manager().ListenStationedReinforcementsChange(game.Lifetime(), [] { throw DataError("bad"); });
  int after = 0;
  Manager().ListenStationedReinforcementsChange(game.Lifetime(), [&] { ++after; });
  pushes.Process("ReceivedReinforcementUpdated", Push(ReinforcementUpdateActionKind::ReinforcementArrived, 5));
  EXPECT_EQ(after, 0) << "no guard: the later listener does not run";
  EXPECT_EQ(Manager().StationedReinforcementsCount(), 1) << "stored before the event";
}

}  // namespace
}  // namespace orbisk
