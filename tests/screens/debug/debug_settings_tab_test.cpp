/*
 * Presses the debug tab's buttons by calling its methods and checks which requests reach the
 * client. The fixture puts the tab on a scene object and gives it a recording client and a manual
 * clock, so names, order and contents of the requests can be compared exactly. Typed tiers pass
 * through the tab's text fields, and unusable text must stop before the client. The last test
 * takes the client away and expects a warning in its place.
 */
#include "screens/debug/debug_settings_tab.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/mock_dispatcher.h"
#include "core/wall_clock.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/stage.h"
#include "net/action_service_client.h"
#include "protocol/messages.h"
#include "support/log_capture.h"

namespace orbisk {
namespace {

// Keeps every request, answers none.
class RecordingRpc final : public ActionServiceClient {
 public:
  RecordingRpc() : ActionServiceClient(_inline) {}
  struct Call {
    std::string name;
    ProtocolValue request;
  };
  std::vector<Call> calls;
  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    names.reserve(calls.size());
    for (const auto& call : calls) names.push_back(call.name);
    return names;
  }

 protected:
  // Copies the name into a string of its own, since a string_view doesn't keep its text alive
  // until the test reads the calls. The reply is dropped, so code that waits for an answer never
  // goes on.
  void Send(std::string_view methodName, const ProtocolValue& request, PendingReply) override {
    calls.push_back({std::string(methodName), request});
  }

 private:
  MockDispatcher _inline;
};

class DebugSettingsTabTest : public ::testing::Test {
 protected:
  // The client is handed over as a function, which lets a test replace it later, as the one
  // without a connection does. The members below are already built when this body runs, so tab can
  // be used here.
  DebugSettingsTabTest() {
    tab->rpc = [this] { return &rpc; };
    tab->clock = &clock;
  }

  LogCapture log;
  engine::Stage stage;
  // The tab is added to this object, so the object has to be declared before it.
  engine::Handle<engine::SceneObject> object = engine::SceneObject::Create("tab");
  engine::Handle<DebugSettingsTab> tab = object->AddComponent<DebugSettingsTab>();
  RecordingRpc rpc;
  ManualWallClock clock{DateTime(2026, 6, 1, 8, 0, 0)};
};

TEST_F(DebugSettingsTabTest, EachButtonSendsItsCheatUnderItsWireName) {
  tab->AddHeroSkillPoints();
  tab->AHShieldOff();
  tab->KillKingdom();
  tab->GenerateLadders();
  // The braces look like a format placeholder. The text must arrive unchanged, which the last
  // check of this test confirms.
  tab->ConsoleCommand = "spawn {0}";
  tab->DoConsoleAction();
  tab->SendAllPushs();
  // One press of GenerateLadders sends two requests, so the ladders are calls 3 and 4 and the
  // console command is call 5.
  EXPECT_EQ(rpc.Names(),
            (std::vector<std::string>{"Cheat_AddToInventory", "Cheat_SetAllianceHallStates", "Cheat_KillKingdom",
                                      "Cheat_RegisterUpcomingLadder", "Cheat_RegisterUpcomingLadder",
                                      "Cheat_ExecuteCommand", "Cheat_SendAllPushes"}));
  EXPECT_EQ(rpc.calls[1].request.As<Cheaty_SetAllianceHallEventStateMsg>()->State, AllianceHallState::ShieldsDown);
  EXPECT_EQ(rpc.calls[2].request.As<KillInfo>()->Reason.Value(), "Client kill kingdom cheat invoke");
  // The start is 08:05 by the test's clock. A real clock could move between the press and this
  // check, and the ticks would differ.
  EXPECT_EQ(rpc.calls[3].request.As<Cheaty_RegisterUpcomingLadderMsg>()->UTCStartTicks,
            (clock.UtcNow() + TimeSpan::FromMinutes(5)).Ticks());
  EXPECT_EQ(rpc.calls[5].request.As<TextCommand>()->Text.Value(), "spawn {0}");
}

TEST_F(DebugSettingsTabTest, TypedTiersAreClampedAndOtherTextSendsNothing) {
  tab->BuildCity("abc");
  tab->TrainArmy("");
  EXPECT_TRUE(rpc.calls.empty());
  // The two fields have different caps: 250 is cut to 100 for the city, and 9 to 5 for the army.
  tab->CityTier = "250";
  tab->BuildTypedCity();
  tab->ArmyTier = "9";
  tab->TrainTypedArmy();
  ASSERT_EQ(rpc.calls.size(), 2u);
  EXPECT_EQ(rpc.calls[0].request.As<TierRequest>()->Tier, 100);
  EXPECT_EQ(rpc.calls[1].name, "Cheat_TrainArmy");
  EXPECT_EQ(rpc.calls[1].request.As<TierRequest>()->Tier, 5);
}

TEST_F(DebugSettingsTabTest, WithoutAConnectionNothingIsSentAndTheLogSaysSo) {
  // The function itself is still set but returns null, so the tab has to check its result on each
  // press.
  tab->rpc = [] { return nullptr; };
  tab->KillAlliance();
  EXPECT_TRUE(rpc.calls.empty());
  ASSERT_EQ(log.Warnings().size(), 1u);
  EXPECT_NE(log.Warnings()[0].find("not sent"), std::string::npos);
}

}  // namespace
}  // namespace orbisk
