// The daily quests over their pushes and the timer list, and the arithmetic of the PvP leagues.
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "core/time_span.h"
#include "model/format/data_format_ex.h"
#include "state/client_daily_quests_manager.h"
#include "state/pvp_ranking_manager.h"
#include "state/requesting_state_test.h"

namespace orbisk {
namespace {

Ref<DailyQuestInfo> Quest(std::string id, DailyQuestKind kind, DailyQuestState state, std::string timer = {}) {
  auto quest = MakeRef<DailyQuestInfo>();
  quest->QuestId = MakeRef<DailyQuestId>();
  quest->QuestId->Id = std::move(id);
  quest->QuestKind = kind;
  quest->QuestState = state;
  // Without a timer id TimerId stays null, as for a quest that is not running against a clock.
  if (!timer.empty()) {
    quest->TimerId = MakeRef<TimerId>();
    quest->TimerId->Id = std::move(timer);
  }
  return quest;
}

using enum DailyQuestState;
using enum DailyQuestKind;

struct DailyQuests : RequestingStateTest {
  DailyQuests() {
    // An empty snapshot is enough to connect the pushes. The listeners are added after it, so
    // `events` holds just what a test itself causes.
    state.Load(MakeRef<UserFullState>(), pushes);
    auto& daily = state.DailyQuests();
    daily.ListenQuestsListRefreshed(game.Lifetime(), [this] { events.emplace_back("refreshed"); });
    daily.ListenQuestStatusChange(game.Lifetime(), [this](const Ref<DailyQuestInfo>& quest) {
      events.push_back("status " + quest->QuestId->Id.Value());
    });
  }
  // Writes id and state number for each quest, grouped by kind in this fixed order. In the results
  // below 1 is available, 2 is started and 3 is completed; each entry ends in a space, including
  // the last.
  std::string Quests() const {
    std::string text;
    for (auto kind : {UserQuest, AllianceQuest, PremiumQuest}) {
      for (const auto& quest : state.DailyQuests().GetDailyQuests(kind)) {
        text += quest->QuestId->Id.Value() + ":" + std::to_string(static_cast<int>(quest->QuestState)) + " ";
      }
    }
    return text;
  }
  // Adds to the fixture's timer list, whose order matters to the choice of the active timer.
  // `finish` is an absolute time in ticks, not a remaining duration.
  void AddTimer(std::string id, TimerKind kind, std::int64_t finish) {
    auto timer = MakeRef<TimerInfo>();
    timer->Id = MakeRef<TimerId>();
    timer->Id->Id = std::move(id);
    timer->TimerKind = kind;
    timer->FinishTime = finish;
    timers.push_back(timer);
  }
  std::vector<std::string> events;
};

TEST_F(DailyQuests, BeforeAnyListEveryQueryIsEmptyAndAStatusPushStillFires) {
  auto& daily = state.DailyQuests();
  EXPECT_EQ(daily.ResetTime(), 0);
  EXPECT_EQ(daily.TotalCountQuests(), 0);
  EXPECT_FALSE(daily.HaveQuestsByKind(UserQuest));
  EXPECT_TRUE(daily.GetDailyQuests(UserQuest).empty());
  EXPECT_EQ(daily.ActiveTimer(), "");
  wall.Set(DateTime(2026, 3, 1));
  EXPECT_EQ(daily.GetLastChanges(UserQuest), DateTime(2026, 3, 1).Ticks() / kTicksPerSecond) << "now, unchanged";
  // The listeners hear about the quest although no list has arrived, but the push does not create
  // an entry for it.
  pushes.Process("DailyQuestStatusChanged", OurSerializer::Serialize(*Quest("a", UserQuest, QuestStartedState)));
  EXPECT_EQ(events, std::vector<std::string>{"status a"});
  EXPECT_TRUE(daily.GetDailyQuests(UserQuest).empty()) << "a quest not held is not added";
}

TEST_F(DailyQuests, StatusPushesEditTheListInPlace) {
  auto& daily = state.DailyQuests();
  auto container = MakeRef<DailyQuestContainer>();
  // The id "a" occurs twice, under two kinds, to show below how a status push finds its quest.
  container->Quests = {Quest("a", UserQuest, QuestAvailableState), Quest("b", UserQuest, QuestAvailableState),
                       Quest("c", AllianceQuest, QuestCompletedState, "tc"),
                       Quest("a", PremiumQuest, QuestAvailableState)};
  wall.Set(DateTime(2026, 3, 1));
  pushes.Process("DailyQuestsRefreshed", OurSerializer::Serialize(*container));
  EXPECT_EQ(events, std::vector<std::string>{"refreshed"});
  // Four quests are held but the total is 3: two user quests and one alliance quest. The premium
  // quest is left out of it.
  EXPECT_EQ(daily.TotalCountQuests(), 3);
  EXPECT_EQ(daily.TotalCountCompletedQuests(), 1);
  EXPECT_EQ(daily.GetCountCompletedQuestsByKind(AllianceQuest), 1);
  EXPECT_EQ(daily.GetCountQuestsByKind(UserQuest), 2);
  // A separate record with the same text as the quest's timer id, so a lookup that compared
  // references would find nothing.
  auto otherRecord = MakeRef<TimerId>();
  otherRecord->Id = std::string("tc");
  EXPECT_EQ(daily.GetQuestByTimer(otherRecord)->QuestId->Id.Value(), "c") << "found by the id's text";

  // The clock moves on a day so that the last check can tell the time of a status change from the
  // time the list arrived.
  wall.Set(DateTime(2026, 3, 2));
  struct Case {
    Ref<DailyQuestInfo> push;
    std::string quests;
  };
  // The rows build on each other, so their order matters. A started quest is updated in its place,
  // while collected and expired ones leave the list. The second push is for user quest "a" and
  // removes the premium "a" as well, so the match is by id alone, without the kind.
  const Case cases[] = {
      {Quest("b", UserQuest, QuestStartedState), "a:1 b:2 c:3 a:1 "},
      {Quest("a", UserQuest, QuestCollectedState), "b:2 c:3 "},
      {Quest("c", AllianceQuest, QuestExpiredState), "b:2 "},
  };
  for (const auto& c : cases) {
    pushes.Process("DailyQuestStatusChanged", OurSerializer::Serialize(*c.push));
    EXPECT_EQ(Quests(), c.quests) << c.push->QuestId->Id.Value();
  }
  EXPECT_TRUE(daily.HaveActiveQuestForKind(UserQuest));
  EXPECT_FALSE(daily.HaveQuestsByKind(PremiumQuest));
  EXPECT_EQ(daily.GetLastChanges(UserQuest), DateTime(2026, 3, 2).Ticks() / kTicksPerSecond);
}

TEST_F(DailyQuests, TheHudCountsDownTheEarliestQuestTimerOrTheReset) {
  auto& daily = state.DailyQuests();
  auto container = MakeRef<DailyQuestContainer>();
  now = 1000 * kTicksPerSecond;
  // Five seconds before now, so the difference is -5 seconds and has to be shown as 0.
  container->ResetTime = now - 5 * kTicksPerSecond;
  daily.QuestsListRefreshed(container);
  EXPECT_EQ(daily.ActiveTimer(), DataFormatEx::ToTimerStr(0)) << "a reset already past reads as zero";
  // The manager holds this same container, so changing its reset time here is seen at the next
  // query without another refresh.
  container->ResetTime = now + 90 * kTicksPerSecond;
  EXPECT_EQ(daily.ActiveTimer(), DataFormatEx::ToTimerStr(90));
  // With a positive `now`, subtracting it from the smallest value would overflow, so the countdown
  // cannot be a plain difference. At the largest value below, the same subtraction still fits.
  container->ResetTime = std::numeric_limits<std::int64_t>::min();
  EXPECT_EQ(daily.ActiveTimer(), DataFormatEx::ToTimerStr(0)) << "a reset at the range's start is long past";
  container->ResetTime = std::numeric_limits<std::int64_t>::max();
  EXPECT_EQ(daily.ActiveTimer(), DataFormatEx::ToTimerStr((container->ResetTime - now) / kTicksPerSecond));

  struct Case {
    const char* what;
    std::vector<std::tuple<const char*, TimerKind, std::int64_t>> timers;
    std::string active;
  };
  using enum TimerKind;
  // In the first row "refresh" is taken first, "q50" replaces it because it ends sooner, and "q80"
  // does not. The third row shows that the kinds differ: "r10" ends sooner than "q80" but, coming
  // later in the list, does not take its place.
  const Case cases[] = {
      {"a later quest timer ending earlier wins",
       {{"refresh", DailyQuestRefresh, 100}, {"q50", DailyQuestTimer, 50}, {"q80", DailyQuestTimer, 80}},
       "q50"},
      {"the refresh timer stays first", {{"refresh", DailyQuestRefresh, 50}, {"q80", DailyQuestTimer, 80}}, "refresh"},
      {"a later refresh timer never replaces", {{"q80", DailyQuestTimer, 80}, {"r10", DailyQuestRefresh, 10}}, "q80"},
      {"other timers do not count", {{"build", BuildTimer, 1}}, ""},
  };
  for (const auto& c : cases) {
    timers.clear();
    for (const auto& [id, kind, finish] : c.timers) AddTimer(id, kind, now + finish * kTicksPerSecond);
    const auto active = daily.GetCurrentActiveTimer();
    EXPECT_EQ(active ? active->Id.Value() : "", c.active) << c.what;
  }
  timers.clear();
  AddTimer("q", TimerKind::DailyQuestTimer, now + 30 * kTicksPerSecond);
  // The container's reset time is still set, far in the future; a running quest timer takes
  // precedence over it.
  EXPECT_EQ(daily.ActiveTimer(), DataFormatEx::ToTimerStr(30));
}

TEST_F(DailyQuests, StartUpFetchesTheList) {
  routines.StartRoutine(state.Schedule().Initialize());
  // Start-up first waits for the campaign state, and the daily quests are requested once that is
  // answered. The steps that follow give the routine frames in which to resume, as a reply alone
  // does not carry it on to the next request.
  rpc.Reply(MakeRef<CampaignState>());
  for (int i = 0; i < 3; ++i) stage.Step(1.0 / 30);
  ASSERT_EQ(rpc.Sent(), std::vector<std::string>{"GetAllDailyQuests"});
  auto container = MakeRef<DailyQuestContainer>();
  container->ResetTime = 77;
  rpc.Reply(container);
  for (int i = 0; i < 3; ++i) stage.Step(1.0 / 30);
  EXPECT_TRUE(state.DailyQuests().IsInited());
  EXPECT_EQ(state.DailyQuests().ResetTime(), 77);
  EXPECT_EQ(events, std::vector<std::string>{"refreshed"});
}

TEST(PvpLeagues, LeaguesRangesAndProgress) {
  struct Case {
    int score, league;
    bool top;
    float progress;
  };
  // A league spans 500 points and counts from 1: 1200 / 500 is 2, so league 3, and from 9500 on it
  // is league 20. Progress divides by 499, the distance from a league's first to its last score,
  // so 499 gives exactly 1. A score of -1 stays in league 1 with progress -1/499, and the top
  // league always reads as full.
  const Case cases[] = {
      {0, 1, false, 0.0f},    {499, 1, false, 1.0f},  {500, 2, false, 0.0f},
      {1000, 3, false, 0.0f}, {1499, 3, false, 1.0f}, {9499, 19, false, 1.0f},
      {9500, 20, true, 1.0f}, {9999, 20, true, 1.0f}, {-1, 1, false, -1.0f / 499.0f},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(PVPRankingManager::GetLeaguteOfScore(c.score), c.league) << c.score;
    EXPECT_EQ(PVPRankingManager::IsTopLeague(c.score), c.top) << c.score;
    EXPECT_FLOAT_EQ(PVPRankingManager::GetDeltaForNextRanking(c.score), c.progress) << c.score;
  }
  EXPECT_EQ(PVPRankingManager::GetLeagueRange(1), "0-499");
  EXPECT_EQ(PVPRankingManager::GetLeagueRange(3), "1000-1499");
  EXPECT_EQ(PVPRankingManager::GetLeagueRange(20), "9500+");
  // The top league has no upper bound as a ranking, which the largest int expresses, but for its
  // maximum score it answers 9999. The two calls are not interchangeable there.
  EXPECT_EQ(PVPRankingManager::MaxRankingOfLeague(20), 2147483647);
  EXPECT_EQ(PVPRankingManager::MaxRankingOfLeague(19), 9499);
  EXPECT_EQ(PVPRankingManager::GetMaxScoreOfLeague(20), 9999);
  EXPECT_EQ(PVPRankingManager::GetMaxScoreInLegueOfScore(1200), 1499);
  EXPECT_EQ(PVPRankingManager::rewardOfleague[19], 500);
}

// Has no picture; notes every name asked for.
struct NamedSprites final : ISpriteSource {
  // Mutable because HasSprite is const and still has to note the name.
  mutable std::vector<std::string> asked;
  bool HasSprite(const std::string& name) const override {
    asked.push_back(name);
    return false;
  }
  // Should not be reached, since HasSprite denies every name; a fetch made regardless would fail
  // the test by throwing.
  assets::AsyncSprite& GetSprite(const std::string& name) override { throw KeyNotFoundError(name); }
};

TEST(PvpLeagues, IconsAreNamedByTheClampedLeague) {
  NamedSprites sprites;
  IconPreloader icons(sprites);
  auto player = MakeRef<UserInfoCropped>();
  player->PVPRanking = 1200;
  PVPRankingManager leagues([&] { return player; }, [&] { return &icons; });
  // The second argument shifts the league before it is limited. 100 is league 1, and -1 makes it
  // 0, which is allowed; 9600 is league 20, and +1 would make 21 but is held at 20. The player's
  // own 1200 gives 3 without a shift.
  leagues.GetIcoLegueOfScore(100, -1);
  leagues.GetIcoLegueOfScore(9600, 1);
  leagues.CurrentPlayerLeagueIco();
  EXPECT_EQ(sprites.asked, (std::vector<std::string>{"league_ico_0", "league_ico_20", "league_ico_3"}));
  // With no icon source at all the answer is null instead of a call through the empty function.
  PVPRankingManager withoutIcons([&] { return player; }, {});
  EXPECT_EQ(withoutIcons.CurrentPlayerLeagueIco(), nullptr);
}

}  // namespace
}  // namespace orbisk
