// The campaign: its start-up request, the CampaignUpdated push delivered as bytes through the player state, and what
// the counters answer over the current act.
#include "state/campaign_manager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "state/requesting_state_test.h"

namespace orbisk {
namespace {

// Makes a new id object on each call, so acts built with the same text share no id object; the
// tests compare the text inside.
Ref<CampaignActId> ActId(const std::string& id) {
  auto actId = MakeRef<CampaignActId>();
  actId->Id = id;
  return actId;
}

// The quest names its act by its own id, apart from the act that carries it. The push table uses
// this: its act "2" carries a completed quest that belongs to act "1".
Ref<CampaignQuestState> Quest(const std::string& act, std::int64_t id, CampaignItemStatus status) {
  auto quest = MakeRef<CampaignQuestState>();
  quest->QuestId = MakeRef<CampaignQuestId>();
  quest->QuestId->ActId = ActId(act);
  quest->QuestId->Id = id;
  quest->Status = status;
  return quest;
}

// The kind stays 1 unless a test says otherwise; the counters test passes 3 and expects one more
// task in the total.
Ref<CampaignActState> Act(const std::string& id, CampaignItemStatus status, std::vector<Ref<CampaignQuestState>> quests,
                          std::int32_t kind = 1) {
  auto act = MakeRef<CampaignActState>();
  act->ActId = ActId(id);
  act->Status = status;
  act->ActiveQuests = std::move(quests);
  act->Descriptor = MakeRef<CampaignActDescriptor>();
  act->Descriptor->ActKind = kind;
  return act;
}

// A null act is accepted and leaves the chapter without a current act, which is how the claimed
// chapters are made.
Ref<ChapterState> Chapter(Ref<CampaignActState> act) {
  auto chapter = MakeRef<ChapterState>();
  chapter->CurrentAct = std::move(act);
  chapter->Status = CampaignItemStatus::CI_Started;
  return chapter;
}

Ref<CampaignState> Campaign(Ref<CampaignActState> act, int claimedChapters = 0) {
  auto state = MakeRef<CampaignState>();
  // Without an act no current chapter is set at all, so Campaign({}, 3) is a campaign with three
  // claimed chapters and nothing under way.
  if (act) state->CurrentChapter = Chapter(std::move(act));
  // Claimed chapters come before the current one when chapters are numbered: with two claimed,
  // indexes 0 and 1 are theirs and the current chapter answers to 2.
  for (int i = 0; i < claimedChapters; ++i) state->ClaimedChapters.push_back(Chapter({}));
  return state;
}

constexpr auto Started = CampaignItemStatus::CI_Started;
constexpr auto Completed = CampaignItemStatus::CI_Completed;

// Act "1" with quests 1 and 2 started.
Ref<CampaignActState> FirstAct(CampaignItemStatus status = Started, CampaignItemStatus second = Started) {
  return Act("1", status, {Quest("1", 1, Started), Quest("1", 2, second)});
}

// Start drives the real start-up with scripted replies, Push feeds in a server message and Listen
// writes what the manager raises into one list, so a test can compare both the kind and the order
// of the events. A test that needs no start-up reply calls state.Load itself before it pushes.
struct CampaignTest : RequestingStateTest {
  // Loads the player state and runs the campaign's start-up until `state` has been replied.
  void Start(const Ref<CampaignState>& campaign) {
    state.Load(MakeRef<UserFullState>(), pushes);
    routines.StartRoutine(state.Schedule().Initialize());
    // A failed ASSERT returns from Start alone, so the calling test would still go on to its own
    // checks.
    ASSERT_EQ(rpc.Sent(), std::vector<std::string>{"GetCampaignState"});
    // One step without a reply shows that passing time alone does not finish the start-up.
    stage.Step(1.0 / 30);
    EXPECT_FALSE(state.Campaign().IsInited()) << "the start-up waits for its reply";
    rpc.Reply(campaign);
    stage.Step(1.0 / 30);
    stage.Step(1.0 / 30);
    ASSERT_TRUE(state.Campaign().IsInited());
    // The next manager of the start-up queue asks for the daily quests.
    rpc.Reply(MakeRef<DailyQuestContainer>());
    // Reply names no request, so one left waiting here could take the answer that a test means for
    // a later request.
    ASSERT_EQ(rpc.Waiting(), 0u);
  }
  // The handlers append to the same list, so the order of its entries is the order in which the
  // events were raised. Subscriptions last as long as the game's lifetime.
  void Listen() {
    auto& campaign = state.Campaign();
    const Lifetime& life = game.Lifetime();
    campaign.SubscribeOnQuestCompleted(life, [this](const CampaignManager::QuestList& quests) {
      std::string text = "quests";
      for (const auto& quest : quests) text += " " + std::to_string(quest->QuestId->Id);
      events.push_back(text);
    });
    campaign.SubscribeOnActCompleted(life, [this](const Ref<CampaignActState>& act) {
      events.push_back("act completed " + act->ActId->Id.Value());
    });
    campaign.SubscribeOnStateChanged(
        life, [this](const Ref<CampaignState>& s) { events.push_back(std::string("state ") + (s ? "set" : "none")); });
    // The text joins the act handed to the listener with the act that the manager holds at that
    // moment. "act 2 while 1" therefore means that the listeners were told before CurrentAct moved
    // on.
    campaign.SubscribeOnActChanged(life, [this](const Ref<CampaignActState>& act) {
      const auto& current = state.Campaign().CurrentAct();
      events.push_back("act " + act->ActId->Id.Value() + " while " +
                       (current ? current->ActId->Id.Value() : std::string("none")));
    });
    campaign.SubscribeOnChapterCompleted(life, [this] { events.push_back("chapter"); });
  }
  // The message is turned into bytes first, so the manager works on a decoded object and not on
  // the test's own. Tests must compare fields after a push, since identity with the pushed act
  // cannot hold.
  void Push(const Ref<CampaignActState>& act, bool chapterUpdated = false) {
    CampaignUpdatedNotification push;
    push.OptionalCampaignAct = act;
    push.IsChapterUpdated = chapterUpdated;
    pushes.Process("CampaignUpdated", OurSerializer::Serialize(push));
  }

  std::vector<std::string> events;
};

TEST_F(CampaignTest, TheStartUpReplyBecomesTheStateAndFiresNothing) {
  // Listening starts before the start-up, unlike in the other tests, so an event raised by the
  // first reply would be caught here.
  Listen();
  Start(Campaign(FirstAct(), 2));
  EXPECT_TRUE(events.empty());
  const auto& campaign = state.Campaign();
  EXPECT_EQ(campaign.CurrentAct()->ActId->Id.Value(), "1");
  EXPECT_EQ(campaign.GetActNumber(), 1);
  EXPECT_FALSE(campaign.IsCompleted());
  EXPECT_EQ(campaign.CurrentChapterIndex(), 2);
  EXPECT_TRUE(Same(campaign.GetChapter(2), campaign.State()->CurrentChapter));
  // Index 3 lies just past the current chapter and -1 just before the first claimed one; both must
  // answer null instead of reading outside the list.
  EXPECT_FALSE(campaign.GetChapter(3));
  EXPECT_FALSE(campaign.GetChapter(-1));
  EXPECT_TRUE(Same(campaign.GetChapter(1), campaign.State()->ClaimedChapters[1]));
}

// Neither Load nor Start has run, so every query here meets a manager without state or act. The
// act number answers -1, which keeps "no act" apart from a real number.
TEST_F(CampaignTest, BeforeAnyStateTheQueriesAnswerEmpty) {
  const auto& campaign = state.Campaign();
  EXPECT_FALSE(campaign.IsCompleted());
  EXPECT_EQ(campaign.CurrentChapterIndex(), 0);
  EXPECT_FALSE(campaign.GetChapter(0));
  EXPECT_EQ(campaign.GetActNumber(), -1);
  EXPECT_FALSE(campaign.IsCampaignStarted());
  EXPECT_FALSE(campaign.IsTutorialEnabled());
  EXPECT_EQ(campaign.GetCompletedQuestsCount(), 0);
  EXPECT_EQ(campaign.GetActiveQuestsCount(), 0);
  EXPECT_EQ(campaign.GetAllTasksCount(), 0);
}

TEST_F(CampaignTest, EachPushChangesTheActAndRaisesItsEvents) {
  struct Case {
    const char* what;
    Ref<CampaignActState> push;
    bool chapterUpdated;
    std::vector<std::string> events;
    std::vector<std::string> sent;
    std::string currentAct;
  };
  // In the first row only quest 2 differs from the stored act, so quest 1 is not listed. In the
  // third row a completed quest arrives with a different act and raises no quest event: the change
  // of act takes the place of the finer comparisons. In the last row the chapter flag silences the
  // act's events too.
  const std::vector<Case> cases = {
      {"a quest of the current act completed",
       FirstAct(Started, Completed),
       false,
       {"quests 2", "state set", "act 1 while 1"},
       {},
       "1"},
      {"the act itself completed",
       FirstAct(Completed),
       false,
       {"act completed 1", "state set", "act 1 while 1"},
       {},
       "1"},
      {"the next act: the whole state is asked for, listeners still read the previous act",
       Act("2", Started, {Quest("1", 2, Completed)}),
       false,
       {"act 2 while 1"},
       {"GetCampaignState"},
       "2"},
      {"a finished chapter raises only its own event", FirstAct(), true, {"chapter"}, {"GetCampaignState"}, "1"},
  };
  Start(Campaign(FirstAct()));
  Listen();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Back to the first act, with every earlier request answered.
    state.Campaign().RequestCampaignState();
    while (rpc.Waiting() > 0) rpc.Reply(Campaign(FirstAct()));
    events.clear();

    Push(c.push, c.chapterUpdated);

    EXPECT_EQ(events, c.events);
    EXPECT_EQ(rpc.Sent(), c.sent);
    EXPECT_EQ(state.Campaign().CurrentAct()->ActId->Id.Value(), c.currentAct);
    // Rows that send nothing must have written the act into the state already held. In the second
    // row the chapter's act has to read Completed without any reply from the server.
    if (c.sent.empty()) {
      EXPECT_EQ(state.Campaign().State()->CurrentChapter->CurrentAct->Status, c.push->Status)
          << "a push for the same act updates the stored chapter in place";
    }
  }
}

TEST_F(CampaignTest, TheReplyToAFollowUpRequestReplacesTheStateAndFiresStateChanged) {
  Start(Campaign(FirstAct()));
  Listen();
  // The pushed act has no quests while the reply's has one, so the size checked below tells which
  // of the two is held. The push raises only the act event; "state set" waits for the reply.
  Push(Act("2", Started, {}));
  rpc.Reply(Campaign(Act("2", Started, {Quest("2", 5, Started)})));
  EXPECT_EQ(events, (std::vector<std::string>{"act 2 while 1", "state set"}));
  EXPECT_EQ(state.Campaign().CurrentAct()->ActiveQuests.size(), 1u) << "the reply's act is the current one";
}

TEST_F(CampaignTest, APushBeforeAnyStateStoresTheAct) {
  state.Load(MakeRef<UserFullState>(), pushes);
  Listen();
  Push(FirstAct());
  // The state is still null when its event is raised, hence "none", yet the act is already stored
  // when the act event follows. A first act is not treated as a move to another act, so no request
  // is sent.
  EXPECT_EQ(events, (std::vector<std::string>{"state none", "act 1 while 1"}));
  EXPECT_EQ(state.Campaign().GetActNumber(), 1);
  EXPECT_TRUE(rpc.Sent().empty());
}

TEST_F(CampaignTest, TheLastChapterFinishedLeavesTheCampaignCompleted) {
  // Three claimed chapters take indexes 0 to 2. Index 3 would be the current chapter, and there is
  // none.
  Start(Campaign({}, 3));
  EXPECT_TRUE(state.Campaign().IsCompleted());
  EXPECT_FALSE(state.Campaign().CurrentAct());
  EXPECT_FALSE(state.Campaign().GetChapter(3));
}

TEST_F(CampaignTest, CountersFollowTheActAndItsKind) {
  struct Case {
    const char* what;
    Ref<CampaignActState> act;
    int completed, active, all;
  };
  // In the second row kind 3 adds one task to the two started quests, 2 + 1 = 3. In the third the
  // completed quest leaves the total, so 1 remains. In the last the finished act counts as 1, not
  // as act plus quest, and quest 1 is no longer active although its status is still Started.
  const std::vector<Case> cases = {
      {"quests only, two started", FirstAct(), 0, 2, 2},
      {"an own goal besides two started quests", Act("1", Started, {Quest("1", 1, Started), Quest("1", 2, Started)}, 3),
       0, 2, 3},
      {"one quest completed", FirstAct(Started, Completed), 1, 1, 1},
      {"the act completed counts once and leaves nothing to do", FirstAct(Completed, Completed), 1, 0, 0},
  };
  state.Load(MakeRef<UserFullState>(), pushes);
  // The rows share one manager, so each push must fully replace the counts of the row before.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Push(c.act);
    EXPECT_EQ(state.Campaign().GetCompletedQuestsCount(), c.completed);
    EXPECT_EQ(state.Campaign().GetActiveQuestsCount(), c.active);
    EXPECT_EQ(state.Campaign().GetAllTasksCount(), c.all);
  }
}

TEST_F(CampaignTest, StartedMeansPastTheFirstActOrPointsInIt) {
  state.Load(MakeRef<UserFullState>(), pushes);
  auto first = FirstAct();
  Push(first);
  EXPECT_FALSE(state.Campaign().IsCampaignStarted());
  first = FirstAct();
  // Still act "1": a single point is what turns the answer from false to true.
  first->CurrentPoints = 1;
  first->Descriptor->TutorialEnabled = true;
  Push(first);
  EXPECT_TRUE(state.Campaign().IsCampaignStarted());
  EXPECT_TRUE(state.Campaign().IsTutorialEnabled());
}

TEST_F(CampaignTest, AFailingListenerIsLoggedAndTheOthersRun) {
  state.Load(MakeRef<UserFullState>(), pushes);
  log.ExpectErrors(1);
  // Subscribed ahead of Listen, so the recording listener for the same event comes after the one
  // that throws. Its entry in the list shows that the exception did not end the round.
  state.Campaign().SubscribeOnActChanged(game.Lifetime(), [](const auto&) { throw InvalidOperationError("boom"); });
  Listen();
  Push(FirstAct());
  EXPECT_EQ(events, (std::vector<std::string>{"state none", "act 1 while 1"}));
  ASSERT_EQ(log.Errors().size(), 1u);
  // The log entry must name the notifying step, so that a failing listener can be traced to its
  // event.
  EXPECT_NE(log.Errors()[0].find("CampaignManager -> NotifyCampaignActChanged"), std::string::npos);
}

}  // namespace
}  // namespace orbisk
