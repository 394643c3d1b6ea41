// The login screen's pieces on a stage of their own: the turning hint on the action timeline, the reply popup's
// choice of view and its maintenance time.
#include <gtest/gtest.h>

#include <memory>

#include "core/random.h"
#include "core/wall_clock.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/stage.h"
#include "model/localization/localization_service.h"
#include "model/localization/localization_terms.h"
#include "screens/login/load_screen_panel.h"
#include "screens/login/login_response_content.h"
#include "screens/login/login_services.h"
#include "state/action_timeline.h"
#include "support/build_paths.h"
#include "support/log_capture.h"

namespace orbisk {
namespace {

// Members are built in this order and destroyed in reverse, and later ones lean on earlier ones:
// the texts on the test's lifetime, the scope on the texts, the timeline on the stage's clock.
// Keep the order when adding a member.
struct LoginScreen : ::testing::Test {
  LogCapture log;
  engine::Stage stage;
  LifetimeDefinition test = Lifetimes::Define(Lifetime::Eternal(), "Test");
  std::unique_ptr<LocalizationService> texts = LocalizationService::Load(test.Lifetime(), test_paths::TextsDir());
  LocalizationService::CurrentScope scope{*texts};
  ActionTimeline timeline{stage.Clock(), 20};
  // The hints 7, then 7 again, then 15.
  ScriptedRandom random = ScriptedRandom::FromDoubles({6.5 / 15, 6.5 / 15, 14.5 / 15});
  // Moves only when a test calls Advance, so the maintenance end can be passed at an exact moment.
  ManualWallClock wall{DateTime(2026, 12, 1)};

  // LoginServices is shared by the whole program and gets plain pointers to this fixture's
  // members.
  LoginScreen() { LoginServices::Install({.timeline = &timeline, .random = &random, .clock = &wall}); }
  // The services are reset first, so that nothing reaches these members through them while the
  // fixture is taken down.
  ~LoginScreen() override {
    LoginServices::Install({});
    test.Terminate();
  }

  template <class T>
  engine::Handle<T> Make() {
    return engine::SceneObject::CreateRect("Piece")->AddComponent<T>();
  }
  // Advances in quarter seconds, moving the stage's clock before the timeline runs, because the
  // timeline reads its time from that clock. Seconds(4) makes 16 such steps.
  void Seconds(double seconds) {
    for (int step = 0; step < seconds * 4; ++step) {
      stage.Step(0.25);
      timeline.Update();
    }
  }
};

// Follows one start through two draws, then starts again without a stop in between to show that
// the starts pile up on the timeline and a single stop removes them all.
TEST_F(LoginScreen, TheHintTurnsEveryFourSecondsAndOneStopEndsEveryStart) {
  auto panel = Make<LoadScreenPanel>();
  panel->StartHintsRoutine();
  EXPECT_FLOAT_EQ(panel->Progress(), 0.01f);
  EXPECT_EQ(panel->Status(), LocalizationTerms::Get("UnpackingResources"));
  EXPECT_TRUE(panel->Hint().empty()) << "the first hint comes with the timeline's next run";
  Seconds(0.25);
  // The first scripted draw, 6.5 / 15, falls in the seventh of fifteen equal parts, hence hint 7.
  // The second is the same, so the text looks unchanged after the turn.
  EXPECT_EQ(panel->Hint(), LocalizationTerms::Get("ConnectionProgressHint_7"));
  Seconds(4);
  EXPECT_EQ(panel->Hint(), LocalizationTerms::Get("ConnectionProgressHint_7")) << "a hint may follow itself";

  panel->StartHintsRoutine();
  // The second start adds its own action and does not replace the first.
  EXPECT_EQ(timeline.Count(), 2u);
  panel->StopHintsRoutine();
  EXPECT_EQ(timeline.Count(), 0u);
  EXPECT_TRUE(panel->Hint().empty());
  // Eight seconds are two full turns, enough for a surviving action to write a hint again.
  Seconds(8);
  EXPECT_TRUE(panel->Hint().empty());
}

// ViewOf needs only the reply, so no popup is built here. Several errors share a view, and an
// error without a view of its own falls to CommonError. The last row shows the order of the
// checks: a suggested update wins even over a ban.
TEST_F(LoginScreen, AReplyChoosesItsView) {
  struct Case {
    ErrorMessageId error;
    bool suggestUpdate;
    ResponseContentType view;
  };
  const Case cases[] = {
      {ErrorMessageId::UserIsBanned, false, ResponseContentType::UserIsBannedOrOffline},
      {ErrorMessageId::UserIsOffline, false, ResponseContentType::UserIsBannedOrOffline},
      {ErrorMessageId::UnsupportedApiVersion, false, ResponseContentType::UnsupportedVersion},
      {ErrorMessageId::UnsupportedClientVersion, false, ResponseContentType::UnsupportedVersion},
      {ErrorMessageId::ServerMaintenance, false, ResponseContentType::ServerMaintenance},
      {ErrorMessageId::ServerIsUnreachable, false, ResponseContentType::CommonError},
      {ErrorMessageId::UserIsBanned, true, ResponseContentType::NewClientVersionAvailable},
  };
  for (const Case& c : cases) {
    LoginResponse reply;
    reply.LoginResult = MakeRef<BoolAck>();
    reply.LoginResult->ErrorMessageId = c.error;
    reply.SuggestUpdateClient = c.suggestUpdate;
    EXPECT_EQ(LoginResponseContent::ViewOf(reply), c.view) << EnumName(c.error) << " " << c.suggestUpdate;
  }
}

TEST_F(LoginScreen, TheMaintenancesTimeLeftShowsUntilItsEndHasPassed) {
  auto popup = Make<LoginResponseContent>();
  auto reply = MakeRef<LoginResponse>();
  reply->LoginResult = MakeRef<BoolAck>();
  reply->LoginResult->ErrorMessageId = ErrorMessageId::ServerMaintenance;
  // The end is sent as UTC ticks and measured against the installed wall clock, so it is derived
  // from the same clock: 90 minutes ahead now, one minute past after the advance of 91 below.
  reply->ServerMaintenanceEndTicksUtc = (wall.UtcNow() + TimeSpan::FromMinutes(90)).Ticks();
  popup->Open(reply);
  EXPECT_EQ(popup->ResponseContent(), ResponseContentType::ServerMaintenance);
  EXPECT_TRUE(popup->ShowServerMaintenanceTime());
  EXPECT_FALSE(popup->ServerStandUpTime().empty());
  // The reply names no user, and the popup then gives an empty text.
  EXPECT_EQ(popup->UserID(), "");

  // The popup is not opened again: both getters compare the end with the clock on every call, so
  // the time line vanishes by itself.
  wall.Advance(TimeSpan::FromMinutes(91));
  EXPECT_EQ(popup->ServerStandUpTime(), "");
  EXPECT_FALSE(popup->ShowServerMaintenanceTime()) << "a past end hides the time line";
}

TEST_F(LoginScreen, AnErrorIdAloneIsShownAsARefusalThatCarriesIt) {
  auto popup = Make<LoginResponseContent>();
  // This overload takes no reply, yet the popup must answer the same questions as after a full
  // one. With no maintenance end to count down to, the time line stays hidden, while the reason
  // text is still filled.
  popup->Open(ErrorMessageId::ServerIsUnreachable);
  EXPECT_EQ(popup->Error(), ErrorMessageId::ServerIsUnreachable);
  EXPECT_EQ(popup->ResponseContent(), ResponseContentType::CommonError);
  EXPECT_FALSE(popup->ShowServerMaintenanceTime());
  EXPECT_FALSE(popup->ReasonText().empty());
}

}  // namespace
}  // namespace orbisk
