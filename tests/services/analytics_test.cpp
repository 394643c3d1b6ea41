/*
 * Checks the path of an event from the Analytics catalogue through AnalyticsContext to the
 * backends, and the meters and observer around it. The fixture installs a fake host and recording
 * backends into the shared context and uninstalls them afterwards; a test changes the host's
 * state, logs an event and reads what the recorders received. An event's own parameters are joined
 * with a form of common ones taken from the host. The tracker and the meters are tested by
 * themselves, with clocks, time steps and platforms passed in, except for one ping over a real
 * loopback socket.
 */
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "engine/prefs/preference_store.h"
#include "services/analytics/analytics.h"
#include "services/analytics/analytics_context.h"
#include "services/analytics/connection_observer.h"
#include "services/analytics/fps_meter.h"
#include "services/analytics/log_analytics.h"
#include "services/analytics/ping_meter.h"
#include "services/analytics/socket_ping.h"
#include "services/analytics/tracker_analytics.h"
#include "support/log_capture.h"

namespace orbisk {
namespace {

struct FakePlayer final : IAnalyticsPlayer {
  std::optional<int64_t> id = 42;
  std::optional<int32_t> citadel = 7, kingdom = 3, alliance;
  std::optional<Vip> vip;
  std::optional<int64_t> UserId() const override { return id; }
  std::optional<int32_t> CitadelLevel() const override { return citadel; }
  std::optional<int32_t> KingdomId() const override { return kingdom; }
  std::optional<int32_t> AllianceId() const override { return alliance; }
  std::optional<Vip> VipState() const override { return vip; }
};

struct Host final : IAnalyticsHost {
  explicit Host(const std::filesystem::path& folder) : prefs(folder) {}
  FakePlayer player;
  bool hasState = true, disabled = false;
  std::string hostname = "node1.example:4000";
  std::vector<std::string> metersStarted;
  engine::PreferenceStore prefs;
  const IAnalyticsPlayer* Player() const override { return hasState ? &player : nullptr; }
  std::string ServerHostname() const override { return hostname; }
  bool AnalyticsDisabled() const override { return disabled; }
  DateTime GameNow() const override { return DateTime(2026, 12, 28, 12, 0, 0); }
  engine::PreferenceStore& Preferences() override { return prefs; }
  void StartMeters(const std::string& host) override { metersStarted.push_back(host); }
};

// Records what reaches it; throws from LogEvent when told to.
struct Recorder : IAnalytics {
  // debug makes the recorder count as a development backend, the kind that still receives events
  // when analytics is disabled.
  bool debug = false, throws = false;
  std::vector<std::string> calls;
  std::vector<std::pair<std::string, AnalyticsParams>> events;
  bool IsDebug() const override { return debug; }
  void Init() override { calls.push_back("Init"); }
  void SetUserId(const std::string& id) override { calls.push_back("SetUserId " + id); }
  void LogEvent(const std::string& name, const AnalyticsParams& data) override {
    if (throws) throw std::runtime_error("backend down");
    events.emplace_back(name, data);
  }
};
// Adds only a type of its own: the except and only lists choose backends by type, and two plain
// Recorders could not be told apart.
struct OtherRecorder final : Recorder {};

struct Milestones final : IMilestoneAnalytics, ITrackerAnalytics {
  std::vector<std::string> calls;
  void LogTutorialStep(int32_t step) override { calls.push_back("step " + std::to_string(step)); }
  void LogHeroLevelUp(uint64_t level) override { calls.push_back("fb level " + std::to_string(level)); }
  void HeroLevelUp(uint32_t level) override { calls.push_back("tracker level " + std::to_string(level)); }
};

class AnalyticsTest : public ::testing::Test {
 protected:
  // The process id keeps test processes running side by side out of each other's folders. folder
  // is declared before host, which needs it for its store.
  AnalyticsTest()
      : folder(std::filesystem::temp_directory_path() / ("analytics_" + std::to_string(getpid()))), host(folder) {
    first = std::make_shared<Recorder>();
    second = std::make_shared<OtherRecorder>();
    milestones = std::make_shared<Milestones>();
    AnalyticsContext::Install(host, {{first, second}, milestones, milestones});
  }
  // The context was given host by reference, so it is uninstalled before the members are
  // destroyed.
  ~AnalyticsTest() override {
    AnalyticsContext::Uninstall();
    std::filesystem::remove_all(folder);
  }
  // Needs at least one recorded event. The reference points into the vector and may dangle after
  // the next event, so it has to be read before anything else is logged.
  const AnalyticsParams& Last() { return first->events.back().second; }

  LogCapture log;
  std::filesystem::path folder;
  Host host;
  std::shared_ptr<Recorder> first;
  std::shared_ptr<OtherRecorder> second;
  std::shared_ptr<Milestones> milestones;
};

// The user id is "node:42": the first four characters of the host name, a colon and the player id.
TEST_F(AnalyticsTest, LoginStartsBackendsAndRecordsItsEventsWithTheirParameters) {
  AnalyticsContext::Init();
  EXPECT_EQ(host.metersStarted, std::vector<std::string>{"node1.example:4000"});
  EXPECT_EQ(first->calls, (std::vector<std::string>{"Init", "SetUserId node:42"}));
  EXPECT_EQ(second->calls, first->calls);

  Analytics::LogSignInSuccessful();
  Analytics::LogBuildStarted(BuildingType::Farm, 1, 30, false);
  ASSERT_EQ(first->events.size(), 2u);
  EXPECT_EQ(first->events[0].first, "sign_in_successful");
  const auto& build = Last();
  EXPECT_EQ(first->events[1].first, "building_start");
  EXPECT_EQ(build.Get<std::string>("building_type"), "Farm");
  EXPECT_EQ(build.Get<int32_t>("cellId"), 30);
  EXPECT_EQ(build.Get<bool>("for_gold"), false);
  EXPECT_EQ(build.Get<std::string>("user_id"), "node:42");
  EXPECT_EQ(build.Get<int32_t>("level_citadel"), 7);
  // No alliance is sent as -1, while missing VIP state leaves its key out altogether.
  EXPECT_EQ(build.Get<int32_t>("alliance_id"), -1);
  EXPECT_EQ(build.Find("premium_active"), nullptr);
  EXPECT_EQ(build.Get<int64_t>("client_time"), DateTime(2026, 12, 28, 12, 0, 0).Ticks());
  // The form is not changed by an event's own keys.
  Analytics::LogJoinAlliance("77");
  EXPECT_EQ(Last().Get<std::string>("alliance_id"), "77");
  EXPECT_EQ(AnalyticsContext::GetForm().Get<int32_t>("alliance_id"), -1);
}

TEST_F(AnalyticsTest, ShortHostNamesAndMissingStateDoNotBreakTheStart) {
  // The tag ends at the port's colon or after four characters, whichever comes first: "abc:99"
  // gives "abc:", "localhost" gives "loca:", and an empty name leaves just the colon.
  for (const auto& [hostname, tag] : std::vector<std::pair<std::string, std::string>>{
           {"ab", "ab:"}, {"", ":"}, {"abc:99", "abc:"}, {"localhost", "loca:"}}) {
    host.hostname = hostname;
    AnalyticsContext::Init();
    EXPECT_EQ(AnalyticsContext::ServerTag(), tag) << hostname;
  }
  EXPECT_EQ(AnalyticsContext::CurrentUserId(), "loca:42");
  // Without a player id the start is logged as one error and the game goes on.
  host.player.id.reset();
  log.ExpectErrors(1);
  AnalyticsContext::Init();
  EXPECT_EQ(log.Errors().size(), 1u);
}

TEST_F(AnalyticsTest, AFailingBackendHarmsNeitherTheOthersNorTheCaller) {
  first->throws = true;
  // first stands before second in the backend list, so its exception must be caught for each
  // backend separately if second is to get the event.
  EXPECT_NO_THROW(Analytics::LogPing(31));
  ASSERT_EQ(second->events.size(), 1u);
  EXPECT_EQ(second->events[0].second.Get<int32_t>("ping"), 31);
  EXPECT_TRUE(log.Errors().empty());
}

// "a" skips second, "b" goes to second alone, and "c" skips first, which is exactly a Recorder,
// but still reaches second.
TEST_F(AnalyticsTest, ExceptAndOnlyChooseByExactType) {
  AnalyticsContext::LogEvent("a", {}, {AnalyticsContext::Type<OtherRecorder>()});
  AnalyticsContext::LogEventOnly("b", {}, {AnalyticsContext::Type<OtherRecorder>()});
  // A subclass of a listed type is not skipped.
  AnalyticsContext::LogEvent("c", {}, {AnalyticsContext::Type<Recorder>()});
  ASSERT_EQ(first->events.size(), 1u);
  EXPECT_EQ(first->events[0].first, "a");
  ASSERT_EQ(second->events.size(), 2u);
  EXPECT_EQ(second->events[0].first, "b");
  EXPECT_EQ(second->events[1].first, "c");
}

TEST_F(AnalyticsTest, OnceOnlyEventsAreRememberedInThePreferences) {
  AnalyticsContext::LogEventOnce("first_city", {});
  AnalyticsContext::LogEventOnce("first_city", {});
  EXPECT_EQ(first->events.size(), 1u);
  EXPECT_EQ(host.prefs.GetString("first_city"), "first_city has been triggered already");
  // Opened while the first store is still alive, so the key must already be on disk.
  engine::PreferenceStore reopened(folder);
  EXPECT_TRUE(reopened.HasKey("first_city"));
}

TEST_F(AnalyticsTest, DisabledAnalyticsReachesOnlyDevelopmentBackends) {
  host.disabled = true;
  second->debug = true;
  AnalyticsContext::Init();
  Analytics::LogPing(5);
  EXPECT_TRUE(first->calls.empty());
  EXPECT_TRUE(first->events.empty());
  EXPECT_EQ(second->events.size(), 1u);
  // Without a player the start is logged as one error, as when enabled, and the caller goes on.
  host.hasState = false;
  // Cleared so the check below sees the second start alone: Init arrives and SetUserId does not,
  // because the player is missing.
  second->calls.clear();
  log.ExpectErrors(1);
  EXPECT_NO_THROW(AnalyticsContext::Init());
  EXPECT_EQ(log.Errors().size(), 1u);
  EXPECT_EQ(second->calls, std::vector<std::string>{"Init"});
}

TEST_F(AnalyticsTest, CommonParametersFollowTheState) {
  host.player.alliance = 12;
  host.player.vip = IAnalyticsPlayer::Vip{true, 350};
  Analytics::LogQuestComplited("q1");
  EXPECT_EQ(Last().Get<int32_t>("alliance_id"), 12);
  EXPECT_EQ(Last().Get<int32_t>("premium_active"), 1);
  EXPECT_EQ(Last().Get<uint64_t>("premium_level"), 350u);
  // The VIP state goes missing: its keys keep their values. Leaving the alliance: -1 again.
  host.player.vip.reset();
  host.player.alliance.reset();
  Analytics::LogQuestComplited("q2");
  EXPECT_EQ(Last().Get<uint64_t>("premium_level"), 350u);
  EXPECT_EQ(Last().Get<int32_t>("alliance_id"), -1);
  // Before the state exists, the start-up events carry only their own parameters.
  AnalyticsContext::Uninstall();
  AnalyticsContext::Install(host, {{first}, nullptr, nullptr});
  host.hasState = false;
  Analytics::LogErrorAppStart("Connecting", "refused");
  // The comparison takes the whole parameter set, so a stray common parameter would fail it.
  // user_id is the number -1 here and not a tagged string.
  EXPECT_EQ(Last(),
            (AnalyticsParams{
                {"step", std::string("Connecting")}, {"user_id", int64_t{-1}}, {"error", std::string("refused")}}));
}

TEST_F(AnalyticsTest, CatalogueRules) {
  Analytics::LogErrorBuyItem("Shield", 3, "Gold", 50, "g-1", "NotEnoughGold");
  // A failed purchase reports the total, 3 times 50 = 150, while the click on buy reports the unit
  // price of 50.
  EXPECT_EQ(Last().Get<int32_t>("price"), 150);
  EXPECT_EQ(Last().Get<std::string>("error_info"), "NotEnoughGold");
  Analytics::LogClickBuy("Shield", 3, "Gold", 50, "g-1");
  EXPECT_EQ(Last().Get<int32_t>("price"), 50);
  // Without an item the shield is "free" and its time is one day, 86400 seconds, sent as text.
  Analytics::LogActivatedShield(std::nullopt);
  EXPECT_EQ(Last().Get<std::string>("shield_type"), "free");
  EXPECT_EQ(Last().Get<std::string>("time_work"), "86400");
  Analytics::LogActivatedShield("Shield_8h", 28800);
  EXPECT_EQ(Last().Get<std::string>("time_work"), "28800");
  Analytics::LogBuildCanceled(BuildingType::Farm, 2, 30);
  EXPECT_EQ(Last().Get<int32_t>("cell_id"), 30);
  // The march goes out as one JSON string: the distance is rounded to two decimals, 7.126 to 7.13,
  // and the time is cut to a whole number, 95.9 to 95.
  Analytics::LogMarchStartedEvent({{"Archer", 10}}, KingdomCellObjectType{}, 2, 7.126, 95.9);
  const auto march = Last().Get<std::string>("march");
  EXPECT_NE(march.find("\"distance\":7.13"), std::string::npos) << march;
  EXPECT_NE(march.find("\"time\":95,"), std::string::npos) << march;
  EXPECT_NE(march.find("\"troop\":[{\"id\":\"Archer\",\"amount\":10}]"), std::string::npos) << march;

  // One change gives two events in a fixed order: inactive to active logs vip_activated, then the
  // rise from 1 to 3 logs vip_increase with 3 - 1 = 2.
  Analytics::LogVipStatusChangedEvent({1, false, 0}, {3, true, 3600});
  ASSERT_GE(first->events.size(), 2u);
  EXPECT_EQ(first->events[first->events.size() - 2].first, "vip_activated");
  EXPECT_EQ(first->events.back().first, "vip_increase");
  EXPECT_EQ(Last().Get<uint32_t>("vip_increasePoints"), 2u);

  // The index counts from zero and the reported day from one, so index 9 is day 10.
  EXPECT_EQ(Analytics::DailyBonusIndex(3, 2), 9);
  Analytics::LogDailyBonusCollectedEvent(3, 2, {{"Gold_5", 5}});
  EXPECT_EQ(Last().Get<int32_t>("day"), 10);
  EXPECT_EQ(Last().Get<std::string>("reward"), R"({"items":[{"id":"Gold_5","amount":5}]})");

  // One hour in ticks. Gold grows by 100 an hour up to 1000: half an hour gives 50, and thirty
  // hours would give 3000 but stop at 1000. A start of 0 gives no gold whatever the time, so the
  // other cases start at 1.
  const int64_t hour = DateTime(2026, 1, 1, 1, 0, 0).Ticks() - DateTime(2026, 1, 1).Ticks();
  EXPECT_EQ(Analytics::CollectedSatelliteGold(0, hour, 100, 1000), 0);
  EXPECT_EQ(Analytics::CollectedSatelliteGold(1, 1 + 30 * hour, 100, 1000), 1000);
  EXPECT_EQ(Analytics::CollectedSatelliteGold(1, 1 + hour / 2, 100, 1000), 50);
}

TEST_F(AnalyticsTest, MilestonesFollowTheirEvents) {
  Analytics::LogTutorialProgressEvent(9);
  Analytics::LogHeroLevelChangedEvent(8, 1, 0);
  EXPECT_EQ(milestones->calls, (std::vector<std::string>{"step 9", "fb level 8", "tracker level 8"}));
}

TEST_F(AnalyticsTest, ErrorsDuringTheConnectSequenceNameTheirStep) {
  host.hasState = false;
  auto& observer = ConnectionObserver::Instance();
  observer.Start();
  // A second Start must not hook in again, or the error would be reported and passed on twice.
  observer.Start();
  observer.SetState("Connecting to the server");
  log.ExpectErrors(1);
  Log::Warning("slow");
  Log::Error("refused");
  observer.Stop();
  Log::Message("after");
  ASSERT_EQ(first->events.size(), 1u);
  // The text holds the error alone, closed by a newline; the warning logged before it is left out.
  // The step is the state set before the error.
  EXPECT_EQ(Last(), (AnalyticsParams{{"step", std::string("Connecting to the server")},
                                     {"user_id", int64_t{-1}},
                                     {"error", std::string("refused\n")}}));
  // Everything still reached the handler behind it, once.
  EXPECT_EQ(log.Errors(), std::vector<std::string>{"refused"});
  EXPECT_EQ(log.Messages().back(), "after");
}

TEST_F(AnalyticsTest, TheLogBackendWritesALoginsEvents) {
  AnalyticsContext::Uninstall();
  AnalyticsContext::Install(host, {{std::make_shared<LogAnalytics>()}, nullptr, nullptr});
  AnalyticsContext::Init();
  Analytics::LogSignInSuccessful();
  Analytics::LogClickBuy("Shield", 1, "Gold", 50, "6f1c");
  const auto lines = log.Messages();
  // Compares whole lines, so the order of the parameters counts too: the common ones first, then
  // the event's own.
  const auto has = [&](const std::string& line) { return std::ranges::find(lines, line) != lines.end(); };
  const std::string form = "user_id=node:42, level_citadel=7, kingdom_id=3, alliance_id=-1, client_time=" +
                           std::to_string(DateTime(2026, 12, 28, 12, 0, 0).Ticks());
  EXPECT_TRUE(has("Analytics user node:42"));
  EXPECT_TRUE(has("Analytics event sign_in_successful: " + form));
  EXPECT_TRUE(has("Analytics event click_buy: " + form +
                  ", item_id=Shield, item_amount=1, money_type=Gold, price=50, guid=6f1c"));
}

TEST(LogAnalyticsTest, WritesEventsToTheLog) {
  LogCapture log;
  LogAnalytics backend;
  // The value "{0}" looks like a format placeholder and must come out as it is, not be filled in
  // by the log.
  backend.LogEvent("ping", {{"ping", int32_t{12}}, {"who", std::string("{0}")}});
  EXPECT_EQ(log.Messages().back(), "Analytics event ping: ping=12, who={0}");
}

TEST(TrackerAnalyticsTest, HeroMilestonesWithinDaysOfRegistration) {
  LogCapture log;
  const auto folder = std::filesystem::temp_directory_path() / ("tracker_" + std::to_string(getpid()));
  engine::PreferenceStore prefs(folder);
  ManualWallClock clock(DateTime(2026, 3, 1, 10, 0, 0));
  FixedTimeZone zone(TimeSpan::FromHours(2));
  std::vector<std::string> reported;
  TrackerAnalytics tracker(prefs, clock, zone, [&](const std::string& name) { reported.push_back(name); });
  tracker.Init();
  // 10:00 on the manual clock plus the zone's two hours gives 12:00, so the registration time is
  // kept as local time, month first.
  EXPECT_EQ(prefs.GetString("TIME_REGISTRATION"), "03/01/2026 12:00:00");
  EXPECT_EQ(reported, std::vector<std::string>{"login"});

  clock.Advance(TimeSpan::FromHours(36));
  tracker.HeroLevelUp(8);
  tracker.HeroLevelUp(9);
  tracker.HeroLevelUp(13);
  clock.Advance(TimeSpan::FromHours(24));
  // Now 60 hours after registration: the same call that was reported at 36 hours adds nothing.
  tracker.HeroLevelUp(8);
  EXPECT_EQ(reported, (std::vector<std::string>{"login", "Level_8_Reached", "Level_13_Reached"}));

  // A registration time that does not read reports nothing and throws nothing.
  for (const char* bad : {"garbage", "13/45/2026 12:00:00", "2026-03-01 12:00:00"}) {
    prefs.SetString("TIME_REGISTRATION", bad);
    EXPECT_NO_THROW(tracker.HeroLevelUp(13)) << bad;
  }
  EXPECT_EQ(reported.size(), 3u);
  // One warning for each unreadable value: no date at all, a month 13, and year-first order.
  EXPECT_EQ(log.Warnings().size(), 3u);
  std::filesystem::remove_all(folder);
}

TEST(FpsMeterTest, ReportsTheMinuteAverageAndCountsStallsAsFrames) {
  // Frames of 1/64 s, exact in binary, so the average is exactly 64; one stall of half a second among them counts
  // as an ordinary frame.
  std::vector<int32_t> reports;
  FpsMeter meter([&](int32_t fps) { reports.push_back(fps); });
  constexpr float kFrame = 1.0f / 64;
  // 3840 steps of 1/64 s make exactly 60 seconds. Frame 1000 passes a delta of 0.5 while the
  // running time goes on evenly, so 3840 frames over 60 seconds still give 64.
  for (int i = 1; i <= 64 * 60; ++i) meter.Frame(i == 1000 ? 0.5f : kFrame, static_cast<float>(i) * kFrame);
  ASSERT_EQ(reports, std::vector<int32_t>{64});
  for (int i = 1; i <= 64 * 30; ++i) meter.Frame(kFrame, 60 + static_cast<float>(i) * kFrame);
  EXPECT_EQ(reports.size(), 1u);
}

struct FakePing final : IPingPlatform {
  struct Ping final : IPing {
    // Points at the platform's answered flag, so a test can let a ping finish after it has
    // started; the platform has to outlive the ping.
    bool* done;
    bool Done() const override { return *done; }
    int32_t Milliseconds() const override { return 23; }
  };
  bool answered = false;
  std::vector<std::string> resolved, pinged;
  std::optional<std::string> Resolve(const std::string& host) override {
    resolved.push_back(host);
    return host == "nowhere" ? std::nullopt : std::optional<std::string>("10.0.0.1");
  }
  std::unique_ptr<IPing> Start(const std::string& address) override {
    pinged.push_back(address);
    auto ping = std::make_unique<Ping>();
    ping->done = &answered;
    return ping;
  }
};

TEST(PingMeterTest, WaitsPingsReportsAndGivesUp) {
  LogCapture log;
  FakePing platform;
  std::vector<int32_t> reports;
  // The last argument is the delay in seconds: nothing happens at 4.9, and the step to 5.1
  // resolves the host and starts the ping.
  PingMeter meter(
      platform, "game.example:4000", [&](int32_t ms) { reports.push_back(ms); }, 5);
  meter.Update(4.9);
  EXPECT_TRUE(platform.resolved.empty());
  meter.Update(0.2);
  EXPECT_EQ(platform.resolved, std::vector<std::string>{"game.example"});
  platform.answered = true;
  meter.Update(0.016);
  EXPECT_EQ(reports, std::vector<int32_t>{23});
  EXPECT_TRUE(meter.Finished());

  // More than one colon marks an IPv6 address, so nothing is cut off as a port.
  EXPECT_EQ(PingMeter::HostOf("fe80::1"), "fe80::1");
  FakePing silent;
  PingMeter unanswered(
      silent, "host", [&](int32_t ms) { reports.push_back(ms); }, 0);
  // A thousand steps of 0.016 make 16 simulated seconds, within which a ping without an answer has
  // to be given up. The bound keeps the loop finite if it is not.
  for (int i = 0; i < 1000 && !unanswered.Finished(); ++i) unanswered.Update(0.016);
  EXPECT_TRUE(unanswered.Finished());
  // reports is shared by both meters, so the one entry is the first meter's and giving up reports
  // nothing.
  EXPECT_EQ(reports.size(), 1u);
}

TEST(PingMeterTest, TheMachinesPingAnswersFromALocalServer) {
  EXPECT_EQ(SocketPingPlatform::PortOf("game.example:4000"), 4000);
  // 443 is used when there is no port, when it is not a number, and when the text is a bare IPv6
  // address.
  EXPECT_EQ(SocketPingPlatform::PortOf("game.example"), 443);
  EXPECT_EQ(SocketPingPlatform::PortOf("game.example:port"), 443);
  EXPECT_EQ(SocketPingPlatform::PortOf("fe80::1"), 443);

  // A listening port on the loopback: where the system refuses an echo, the connection's opening is timed.
  const int listener = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  // sin_port stays 0, so the system picks a free port, and getsockname reads it back.
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  ASSERT_EQ(::bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
  ASSERT_EQ(::listen(listener, 1), 0);
  socklen_t size = sizeof address;
  ::getsockname(listener, reinterpret_cast<sockaddr*>(&address), &size);

  SocketPingPlatform platform(ntohs(address.sin_port));
  EXPECT_FALSE(platform.Resolve(""));
  const auto resolved = platform.Resolve("127.0.0.1");
  ASSERT_TRUE(resolved);
  EXPECT_EQ(*resolved, "127.0.0.1");
  auto ping = platform.Start(*resolved);
  for (int i = 0; i < 500 && !ping->Done(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  EXPECT_TRUE(ping->Done());
  // Zero is allowed, because a loopback answer can take less than a millisecond.
  EXPECT_GE(ping->Milliseconds(), 0);
  ::close(listener);
}

}  // namespace
}  // namespace orbisk
