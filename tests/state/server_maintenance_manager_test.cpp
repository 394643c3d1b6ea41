/*
 * Checks when a maintenance announcement opens its popup, using a clock set by hand and an opener
 * that can report that no UI exists. An announcement arrives as a push or with the snapshot, and
 * the manager keeps it either way. A push tries the popup at once, while a snapshot's waits for
 * Initialize. If the opener answers false, the popup stays pending until ShowPending is called.
 */
#include "state/server_maintenance_manager.h"

#include <gtest/gtest.h>

#include "core/wall_clock.h"
#include "protocol/messages.h"
#include "support/state_stage.h"

namespace orbisk {
namespace {

struct ServerMaintenanceTest : ::testing::Test, testing::StateStage {
  ~ServerMaintenanceTest() override { game.Terminate(); }

  // The start is counted from the clock's present time, so a negative span gives a maintenance
  // that has already begun.
  Ref<MaintenanceNotification> In(TimeSpan ahead) const {
    auto notification = MakeRef<MaintenanceNotification>();
    notification->MaintenanceStartTimeTicks = (clock.UtcNow() + ahead).Ticks();
    return notification;
  }

  ManualWallClock clock{DateTime(2026, 5, 1, 12, 0, 0)};
  bool uiExists = true;
  int opened = 0;
  // The opener's answer tells the manager whether the popup was really shown. The clock and both
  // values it uses are declared above the manager, so they exist before it and outlive it.
  ServerMaintenanceManager manager{game.Lifetime(), clock, [this] {
                                     if (uiExists) ++opened;
                                     return uiExists;
                                   }};
};

TEST_F(ServerMaintenanceTest, APushShowsThePopupOnlyWhileTheBeginningLiesAhead) {
  // The limit itself is excluded: a start exactly now counts as begun.
  const struct {
    TimeSpan ahead;
    int opened;
  } cases[] = {{TimeSpan::FromSeconds(1), 1}, {TimeSpan(0), 0}, {TimeSpan::FromSeconds(-30), 0}};
  for (const auto& c : cases) {
    opened = 0;
    manager.ListenStateChanged(In(c.ahead));
    EXPECT_EQ(opened, c.opened) << c.ahead.Ticks();
    EXPECT_TRUE(manager.GetState());
  }
  // A null push is accepted, opens nothing and leaves no time to wait.
  manager.ListenStateChanged(nullptr);
  EXPECT_EQ(opened, 0);
  EXPECT_EQ(manager.TimeLeft().Ticks(), 0);
}

TEST_F(ServerMaintenanceTest, ALaterAnnouncementReplacesTheEarlierAndAClockAheadHidesIt) {
  manager.ListenStateChanged(In(TimeSpan::FromMinutes(5)));
  manager.ListenStateChanged(In(TimeSpan::FromMinutes(20)));
  EXPECT_EQ(manager.TimeLeft(), TimeSpan::FromMinutes(20));
  // The later start was 20 minutes ahead, so 25 minutes on the time left is minus 5. It is not cut
  // off at zero.
  clock.Advance(TimeSpan::FromMinutes(25));
  opened = 0;
  manager.CheckAndShowPopup();
  EXPECT_EQ(opened, 0);
  EXPECT_LT(manager.TimeLeft().Ticks(), 0);
}

TEST_F(ServerMaintenanceTest, APushBeforeTheUiIsStoredAndShownWhenTheUiComes) {
  uiExists = false;
  manager.ListenStateChanged(In(TimeSpan::FromMinutes(5)));
  EXPECT_TRUE(manager.HasPending());
  uiExists = true;
  manager.ShowPending();
  EXPECT_EQ(opened, 1);
  EXPECT_FALSE(manager.HasPending());
  manager.ShowPending();
  EXPECT_EQ(opened, 1) << "shown once";

  uiExists = false;
  manager.ListenStateChanged(In(TimeSpan::FromSeconds(10)));
  // One second past the start of the pending announcement. The count stays at 1 from the first
  // half of the test.
  clock.Advance(TimeSpan::FromSeconds(11));
  uiExists = true;
  manager.ShowPending();
  EXPECT_EQ(opened, 1) << "a pending popup whose beginning has passed is not shown";
}

TEST_F(ServerMaintenanceTest, TheSnapshotsAnnouncementShowsAtStartUpOnly) {
  manager.SetState(In(TimeSpan::FromHours(1)));
  EXPECT_EQ(opened, 0);
  routines.StartRoutine(manager.Initialize());
  EXPECT_EQ(opened, 1);
  stage.Step(1.0 / 30);
}

// An announcement pushed during the login opens once: when the UI comes, or at once, but not again at start-up.
TEST_F(ServerMaintenanceTest, AnAnnouncementShownDuringTheLoginDoesNotOpenAgainAtStartUp) {
  // In the first round ShowPending opens the popup, in the second the push does. The clock stands
  // still, so both rounds announce the same start time, and the second must open all the same.
  for (const bool pending : {true, false}) {
    opened = 0;
    uiExists = !pending;
    manager.ListenStateChanged(In(TimeSpan::FromHours(1)));
    uiExists = true;
    manager.ShowPending();
    routines.StartRoutine(manager.Initialize());
    EXPECT_EQ(opened, 1) << (pending ? "pending for the UI" : "shown at once");
    stage.Step(1.0 / 30);
  }
  opened = 0;
  manager.ListenStateChanged(In(TimeSpan::FromHours(2)));
  EXPECT_EQ(opened, 1) << "a new announcement still opens";
}

}  // namespace
}  // namespace orbisk
