/*
 * Checks when the game asks the player for a rating and what each answer leads to. Events go into
 * the service either as direct calls or as whole battle reports; the service consults its stored
 * preferences and the clock, then calls a view that records prompts, store pages and tickets. The
 * fixture counts two sessions first, because the first connection does not prompt. The table tests
 * reset the stored state between cases so that each case is judged alone.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/prefs/preference_store.h"
#include "protocol/messages.h"
#include "services/support/rate_app_service.h"
#include "support/log_capture.h"

namespace orbisk {
namespace {

// Records the service's calls in order, so a test can tell a missing prompt from a repeated one
// and see which way an answer led.
struct View final : IRateAppView {
  std::vector<RateMessageType> prompts;
  std::vector<std::string> stores;
  std::vector<int32_t> tickets;
  void OpenRatePrompt(RateMessageType type) override { prompts.push_back(type); }
  void OpenStorePage(const std::string& url) override { stores.push_back(url); }
  void OpenRateTicket(int32_t stars) override { tickets.push_back(stars); }
};

class RateAppTest : public ::testing::Test {
 protected:
  // The body runs after the members below are built, so the service is ready here. Two session
  // starts move it past the first connection, on which triggers are ignored.
  RateAppTest() {
    service.LogSessionStart();
    service.LogSessionStart();
  }
  ~RateAppTest() override { std::filesystem::remove_all(folder); }

  LogCapture log;
  std::filesystem::path folder = std::filesystem::temp_directory_path() / ("rate_" + std::to_string(getpid()));
  // Declaration order matters from here on: the store needs the folder, and the service is built
  // from the store, the clock and the view.
  engine::PreferenceStore prefs{folder};
  ManualWallClock clock{DateTime(2026, 6, 1, 12, 0, 0)};
  View view;
  RateAppService service{prefs, clock, view, "org.orbisk.game"};
};

TEST_F(RateAppTest, NotOnTheFirstConnection) {
  // The fixture's own store has already counted two sessions, so this test needs a separate, empty
  // store in a subfolder.
  std::filesystem::remove_all(folder / "first");
  engine::PreferenceStore fresh(folder / "first");
  RateAppService first(fresh, clock, view, "x");
  first.LogSessionStart();
  first.BuildingChanged(true, 5);
  EXPECT_TRUE(view.prompts.empty());
  // The second session start is the only difference between the two identical building events, so
  // it alone accounts for the prompt.
  first.LogSessionStart();
  first.BuildingChanged(true, 5);
  EXPECT_EQ(view.prompts.size(), 1u);
}

TEST_F(RateAppTest, CooldownsAndAnswers) {
  service.BuildingChanged(true, 5);
  // The level-up comes at the same clock time as the building prompt, and the list must still hold
  // just that one prompt.
  service.HeroLevelUp(9);
  EXPECT_EQ(view.prompts, std::vector<RateMessageType>{RateMessageType::Building});

  // "Later" within the prompt's own cool-down does not use the trigger up; 48 hours pass before the next prompt.
  service.Answered(RateMessageType::Building, 0, RateAppService::Answer::Late);
  EXPECT_FALSE(service.IsShowedMessage(RateMessageType::Building));
  // At 47 hours the event is still held back; two more hours make 49, past the 48-hour limit, and
  // the same event prompts.
  clock.Advance(TimeSpan::FromHours(47));
  service.BuildingChanged(true, 6);
  EXPECT_EQ(view.prompts.size(), 1u);
  clock.Advance(TimeSpan::FromHours(2));
  service.BuildingChanged(true, 6);
  EXPECT_EQ(view.prompts.size(), 2u);

  // "Later" after the cool-down has run out uses the trigger up.
  clock.Advance(TimeSpan::FromMinutes(6));
  // The first "Later" came at the very moment of its prompt, this one six minutes after the second
  // prompt. The answer is the same, so the elapsed time alone decides whether the trigger is used
  // up.
  service.Answered(RateMessageType::Building, 0, RateAppService::Answer::Late);
  EXPECT_TRUE(service.IsShowedMessage(RateMessageType::Building));
  // Three days exceed the 48 hours, so the missing prompt below comes from the used-up trigger and
  // not from the cool-down.
  clock.Advance(TimeSpan::FromDays(3));
  service.BuildingChanged(true, 7);
  EXPECT_EQ(view.prompts.size(), 2u);

  // Fewer than five stars lead to a ticket; five to the store and never again.
  service.Answered(RateMessageType::LevelUp, 3, RateAppService::Answer::Rate);
  EXPECT_EQ(view.tickets, std::vector<int32_t>{3});
  service.Answered(RateMessageType::LevelUp, 5, RateAppService::Answer::Rate);
  EXPECT_EQ(view.stores, std::vector<std::string>{"market://details?id=org.orbisk.game"});
  EXPECT_TRUE(service.IsForeverDisabled());
  // The last prompt is over 72 hours old by now, so the general cool-down no longer holds this
  // event back.
  service.HeroLevelUp(9);
  EXPECT_EQ(view.prompts.size(), 2u);
  // A new store opened on the same folder shows that the flag was written out and is not just held
  // in memory.
  EXPECT_EQ(engine::PreferenceStore(folder).GetInt("isForeverDisableRate"), 1);
}

TEST_F(RateAppTest, TriggerConditions) {
  struct Case {
    const char* what;
    std::function<void()> fire;
    bool prompts;
  };
  // The pairs sit on both sides of each limit. A siege that loses 10 of 10 + 90 troops is at 10
  // percent and prompts; 11 of 100 does not. With no troops at all there is no share to work out,
  // and no prompt. Training needs 100 troops of a single type, so 500 of two types fail. A hit of
  // 49.5 on 50 health counts as a kill although half a point remains.
  const std::vector<Case> cases{
      {"level 5 built", [&] { service.BuildingChanged(true, 5); }, true},
      {"level 4 built", [&] { service.BuildingChanged(true, 4); }, false},
      {"100 trained", [&] { service.CityArmyChanged(true, 1, 100); }, true},
      {"99 trained", [&] { service.CityArmyChanged(true, 1, 99); }, false},
      {"two troop types", [&] { service.CityArmyChanged(true, 2, 500); }, false},
      {"siege 10 lost of 100", [&] { service.SiegeReport(true, true, 10, 90); }, true},
      {"siege 11 lost of 100", [&] { service.SiegeReport(true, true, 11, 89); }, false},
      {"own city lost", [&] { service.SiegeReport(false, true, 0, 100); }, false},
      {"siege without troops", [&] { service.SiegeReport(true, true, 0, 0); }, false},
      {"monster killed", [&] { service.MonsterReport(50, 49.5); }, true},
      {"monster hurt", [&] { service.MonsterReport(50, 40); }, false},
      {"gem level 3", [&] { service.GemFuseQueueChanged(true, 3, false); }, true},
      {"gem without level", [&] { service.GemFuseQueueChanged(true, std::nullopt, false); }, false},
      {"crafting still running", [&] { service.CraftQueueChanged(true, true); }, false},
      {"rare quest", [&] { service.DailyQuestStatusChanged(true, 3); }, true},
  };
  for (const auto& [what, fire, prompts] : cases) {
    view.prompts.clear();
    // The clock stands still in this loop, so without removing the stored cool-down a prompt in
    // one case would silence the cases after it.
    prefs.DeleteKey("rateTimeCD");
    fire();
    EXPECT_EQ(!view.prompts.empty(), prompts) << what;
    // Removes the stored mark for each type value from 0 to 9, so a trigger used in one case is
    // fresh in the next.
    for (int type = 0; type < 10; ++type)
      prefs.DeleteKey("Rate_" + std::string(RateMessageTypeName(RateMessageType(type))));
  }
}

// The reports fetched after their pushes: the player's cheap siege and a monster's kill prompt, read from the
// report's own records; a siege that another player led, and other kinds, do not.
TEST_F(RateAppTest, ReportsReachTheirChecks) {
  constexpr int64_t kOwn = 42;
  // Builds a won siege led by the given player. Losses are stored as negative changes per troop,
  // survivors as positive amounts, so the service has to combine the two to get the share lost.
  const auto siege = [](int64_t attacker, int64_t lost, uint64_t survived) {
    auto report = MakeRef<ReportWrapperWithId>();
    report->Report = MakeRef<ReportWrapper>();
    report->Report->ReportKind = static_cast<int32_t>(ReportKind::SiegeReportKind);
    // The reference is bound to the report's own field, so the lines below fill in the report
    // itself.
    auto& battle = report->Report->SiegeBattleReport = MakeRef<SiegeBattleReport>();
    battle->BattleResult = BattleResult::AttackerWon;
    battle->AttackerId = MakeRef<ReportIdContainer>();
    battle->AttackerId->UserId = MakeRef<UserId>();
    battle->AttackerId->UserId->Id = attacker;
    battle->AttackerLosses = MakeRef<ArmyDelta>();
    // Splitting the loss over two records makes a check that reads just the first one fail: 11
    // becomes 5 and 6. Subtracting the half keeps the odd unit.
    for (const int64_t part : {lost / 2, lost - lost / 2}) {
      auto troop = MakeRef<TroopDelta>();
      troop->Delta = -part;
      battle->AttackerLosses->Troops.push_back(troop);
    }
    battle->SurvivedAttackerArmy = MakeRef<ArmyState>();
    auto alive = MakeRef<Troop>();
    alive->Amount = survived;
    battle->SurvivedAttackerArmy->Troops.push_back(alive);
    return report;
  };
  // The change is given as a positive number of health points taken: 30 of 30 is a kill, 20 of 30
  // leaves 10.
  const auto monster = [](int64_t before, int64_t delta) {
    auto report = MakeRef<ReportWrapperWithId>();
    report->Report = MakeRef<ReportWrapper>();
    report->Report->ReportKind = static_cast<int32_t>(ReportKind::MonsterReportKind);
    report->Report->MonsterBattleReport = MakeRef<MonsterBattleReport>();
    report->Report->MonsterBattleReport->MonsterHealthBeforeHit = before;
    report->Report->MonsterBattleReport->MonsterHealthDelta = delta;
    return report;
  };
  auto fieldBattle = MakeRef<ReportWrapperWithId>();
  fieldBattle->Report = MakeRef<ReportWrapper>();
  fieldBattle->Report->ReportKind = static_cast<int32_t>(ReportKind::FieldReportKind);
  struct Case {
    const char* what;
    Ref<ReportWrapperWithId> report;
    bool prompts;
  };
  // The other player's siege has no losses at all, so only its leader's id can keep it from
  // prompting. The field battle carries a kind but no battle record, and a null report must be
  // tolerated.
  const std::vector<Case> cases{
      {"own siege, 10 lost of 100", siege(kOwn, 10, 90), true},
      {"own siege, 11 lost of 100", siege(kOwn, 11, 89), false},
      {"another's siege", siege(7, 0, 100), false},
      {"monster killed", monster(30, 30), true},
      {"monster hurt", monster(30, 20), false},
      {"field battle", fieldBattle, false},
      {"no report", nullptr, false},
  };
  for (const auto& [what, report, prompts] : cases) {
    view.prompts.clear();
    prefs.DeleteKey("rateTimeCD");
    for (int type = 0; type < 10; ++type)
      prefs.DeleteKey("Rate_" + std::string(RateMessageTypeName(RateMessageType(type))));
    service.ParseNewReport(report, kOwn);
    EXPECT_EQ(!view.prompts.empty(), prompts) << what;
  }
}

}  // namespace
}  // namespace orbisk
