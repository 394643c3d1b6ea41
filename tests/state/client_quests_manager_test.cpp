// The suggested quests: the snapshot's part, the two pushes delivered as bytes through the player state, the list
// reply and the claim, against a small table of game-data quests.
#include "state/client_quests_manager.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "state/requesting_state_test.h"

namespace orbisk {
namespace {

// The lists use numbers where the game data uses names: number 7 here is the quest known as
// "Quest7".
Ref<SuggestedQuestId> Id(int number) {
  auto id = MakeRef<SuggestedQuestId>();
  id->Id = number;
  return id;
}

Ref<AllSuggestedQuests> All(const std::vector<int>& completed, const std::vector<int>& suggested,
                            std::optional<int> recommended) {
  auto all = MakeRef<AllSuggestedQuests>();
  for (int number : completed) all->CompletedQuestIds.push_back(Id(number));
  for (int number : suggested) all->SuggestedQuestIds.push_back(Id(number));
  // Left null when there is no recommendation, which is how a reply says nothing about the
  // recommended quest.
  if (recommended) all->Recommended = Id(*recommended);
  return all;
}

// Joins the ids with single spaces in list order, so one comparison checks content, order and
// length together.
std::string Names(const std::vector<Ref<QuestDescriptor>>& quests) {
  std::string text;
  for (const auto& quest : quests) text += (text.empty() ? "" : " ") + quest->Id.Value();
  return text;
}

struct QuestsTest : ::testing::Test {
  QuestsTest() {
    // Quest1 to Quest9 exist; Quest99 does not.
    for (int i = 1; i <= 9; ++i) {
      auto quest = MakeRef<QuestDescriptor>();
      quest->Id = "Quest" + std::to_string(i);
      known[quest->Id.Value()] = quest;
    }
    // The three listeners write to one list, so a test sees which events fired, how often, and in
    // which order relative to each other.
    quests.ListenCompletedCountChanged(game.Lifetime(),
                                       [this](int count) { events.push_back("count " + std::to_string(count)); });
    quests.ListenRecommendedQuestChanged(game.Lifetime(), [this](const Ref<QuestDescriptor>& quest) {
      events.push_back("recommended " + quest->Id.Value());
    });
    // Records how many ids the event carries, not how many of them are known quests.
    quests.ListenQuestComplete(game.Lifetime(), [this](const ClientQuestsManager::QuestIds& ids) {
      events.push_back("complete " + std::to_string(ids.size()));
    });
  }
  ~QuestsTest() override { game.Terminate(); }

  LogCapture log;
  LifetimeDefinition game = Lifetimes::Define(Lifetime::Eternal(), "Game");
  ScriptedRpc rpc;
  // The transparent comparison lets the lookup below search with a string_view without building a
  // string first.
  std::map<std::string, Ref<QuestDescriptor>, std::less<>> known;
  std::vector<std::string> claimed;
  std::vector<std::string> events;
  // The manager gets its surroundings as callbacks: the connection, asked for through a function
  // so that it may be absent; the quest lookup, which answers null for an unknown id; and the
  // report of an accepted claim.
  ClientQuestsManager quests{game.Lifetime(), [this] { return &rpc; },
                             [this](std::string_view id) {
                               auto it = known.find(id);
                               return it == known.end() ? Ref<QuestDescriptor>() : it->second;
                             },
                             [this](const std::string& id) { claimed.push_back(id); }};
};

TEST_F(QuestsTest, TheListReplyFillsTheListsInOrderAndSkipsUnknownIds) {
  ASSERT_TRUE(quests.GetAllSuggestedQuests());
  // Eight completed ids arrive, one of them unknown. The event passes on all eight, while the list
  // for display skips 99 and stops after Quest5. Quest7 lies beyond that limit and still counts as
  // completed, so the limit affects the display and not the stored state.
  rpc.Reply(All({1, 99, 2, 3, 4, 5, 6, 7}, {8, 99, 9}, 9));
  EXPECT_EQ(events, (std::vector<std::string>{"recommended Quest9", "complete 8"}));
  EXPECT_EQ(Names(quests.CompletedQuest()), "Quest1 Quest2 Quest3 Quest4 Quest5") << "five at most";
  EXPECT_EQ(Names(quests.SuggestedQuest()), "Quest8 Quest9");
  EXPECT_TRUE(quests.HaveCompletedQuest("Quest7"));
  EXPECT_FALSE(quests.HaveCompletedQuest("Quest99"));

  quests.GetAllSuggestedQuests();
  // A second reply replaces the completed list instead of adding to it: Quest4 and Quest5 are gone
  // from the result.
  rpc.Reply(All({1, 2, 3}, {}, std::nullopt));
  EXPECT_EQ(Names(quests.CompletedQuest()), "Quest1 Quest2 Quest3");
  EXPECT_EQ(quests.RecommendedQuest()->Id.Value(), "Quest9") << "a reply without a recommended quest keeps it";
}

TEST_F(QuestsTest, TheRecommendedQuestChangesOnlyToAnotherKnownQuest) {
  // Of the three calls just this one raises an event. The second names the quest already
  // recommended, and the third names one the lookup does not know, which must not clear the
  // current one.
  quests.SetRecommededQuest("Quest2");
  quests.SetRecommededQuest("Quest2");
  quests.SetRecommededQuest("Quest99");
  EXPECT_EQ(events, (std::vector<std::string>{"recommended Quest2"}));
  EXPECT_EQ(quests.RecommendedQuest()->Id.Value(), "Quest2");
}

TEST_F(QuestsTest, AnAcceptedClaimRemovesTheQuestAndIsReported) {
  quests.GetAllSuggestedQuests();
  rpc.Reply(All({1, 2}, {}, std::nullopt));
  auto task = quests.ClaimQuest("Quest1");
  // The list request was answered above and no longer appears here, so the claim is the single
  // entry.
  ASSERT_EQ(rpc.Sent(), std::vector<std::string>{"ClaimSuggestedQuest"});
  EXPECT_EQ(rpc.Request<QuestId>()->Id.Value(), "Quest1");
  EXPECT_TRUE(quests.HaveCompletedQuest("Quest1")) << "nothing changes before the server answers";
  auto ack = MakeRef<BoolAck>();
  ack->Result = true;
  // The answer does three things: it removes the quest, reports its id to the claim callback and
  // completes the task with the server's reply.
  rpc.Reply(ack);
  EXPECT_FALSE(quests.HaveCompletedQuest("Quest1"));
  EXPECT_EQ(claimed, std::vector<std::string>{"Quest1"});
  EXPECT_TRUE(task->Result()->Result);
}

TEST_F(QuestsTest, ARefusedClaimKeepsTheQuestClaimableAndReportsNothing) {
  quests.GetAllSuggestedQuests();
  rpc.Reply(All({1, 2}, {}, std::nullopt));
  auto task = quests.ClaimQuest("Quest1");
  // A default BoolAck has a false Result, so this is an answer that says no, not a failed call.
  // The task still completes, and the refusal leaves one warning in the log.
  rpc.Reply(MakeRef<BoolAck>());
  EXPECT_TRUE(quests.HaveCompletedQuest("Quest1"));
  EXPECT_TRUE(claimed.empty());
  EXPECT_FALSE(task->Result()->Result) << "the screen sees the refusal";
  EXPECT_EQ(log.Warnings().size(), 1u);
}

TEST_F(QuestsTest, TheBadgeCountNeverGoesBelowZero) {
  quests.SetCompletedQuestsCount(1);
  quests.OnClaimQuest();
  // The count is already 0 here and stays there, yet the listener is told again, hence the second
  // "count 0".
  quests.OnClaimQuest();
  EXPECT_EQ(quests.CompletedQuestsCount(), 0);
  EXPECT_EQ(events, (std::vector<std::string>{"count 1", "count 0", "count 0"}));
}

TEST_F(QuestsTest, WithoutAConnectionNothingIsSent) {
  // The connection callback answers null, and both calls must then return an empty task. The other
  // two callbacks are left empty because neither call should get as far as needing them.
  ClientQuestsManager offline{game.Lifetime(), [] { return nullptr; }, {}, {}};
  EXPECT_FALSE(offline.GetAllSuggestedQuests());
  EXPECT_FALSE(offline.ClaimQuest("Quest1"));
}

// Through the player state: the snapshot's part and both pushes, with the sample of no game data (no quest is
// known), so only the counts and requests show.
using QuestPushes = RequestingStateTest;

TEST_F(QuestPushes, TheSnapshotAndEachPushReachTheQuests) {
  auto snapshot = MakeRef<UserFullState>();
  snapshot->NumberOfCompletedQuests = 4;
  snapshot->CurrentSuggestedQuest = MakeRef<QuestId>();
  snapshot->CurrentSuggestedQuest->Id = "Quest3";
  state.Load(snapshot, pushes);
  EXPECT_EQ(state.Quests().CompletedQuestsCount(), 4);

  std::vector<int> counts;
  // Attached after Load, so the 4 from the snapshot is not among the recorded counts.
  state.Quests().ListenCompletedCountChanged(game.Lifetime(), [&](int count) { counts.push_back(count); });
  SuggestedQuestCountChangedNotification changed;
  changed.CompletedQuestsCount = 2;  // no recommended quest: it is left as it is
  pushes.Process("SuggestedQuestCountChanged", OurSerializer::Serialize(changed));
  EXPECT_EQ(counts, std::vector<int>{2});
  // A change of the count is complete in itself and must not cause a request, unlike the
  // completion push below.
  EXPECT_TRUE(rpc.Sent().empty());

  SuggestedQuestCompletedNotification completed;
  completed.InnerNotif = MakeRef<SuggestedQuestCountChangedNotification>();
  completed.InnerNotif->CompletedQuestsCount = 3;
  completed.InnerNotif->RecommendedQuest = Id(5);
  // This push does two jobs: its inner record is applied like a plain count change, giving 3, and
  // the lists are then requested because their content has changed too.
  pushes.Process("SuggestedQuestCompleted", OurSerializer::Serialize(completed));
  EXPECT_EQ(counts, (std::vector<int>{2, 3}));
  EXPECT_EQ(rpc.Sent(), std::vector<std::string>{"GetAllSuggestedQuests"});

  pushes.Process("SuggestedQuestCompleted", OurSerializer::Serialize(SuggestedQuestCompletedNotification{}));
  EXPECT_EQ(counts, (std::vector<int>{2, 3})) << "a push without its inner change only asks for the lists";
  // Neither completion push has had its request answered, and the second one asks again instead of
  // relying on the first.
  EXPECT_EQ(rpc.Waiting(), 2u);
}

}  // namespace
}  // namespace orbisk
