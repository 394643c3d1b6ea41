/*
 * Runs the debug login actions against a fake connection and checks what they leave for the next
 * connect: a host, a token, or no token. The fixture puts a made-up deployment in the static
 * settings, and the server switches read their hosts from it. A counter stands in for the login
 * callback, which shows whether an action only saved something or also asked for a login.
 */
#include "game/debug_login_actions.h"

#include <gtest/gtest.h>

#include "game/login_history_tools.h"
#include "game/settings_helper.h"
#include "support/fake_connection.h"

namespace orbisk {
namespace {

struct DebugLoginActionsTest : ::testing::Test {
  DebugLoginActionsTest() {
    connection.token = "stored-secret-token";
    DeploymentSettings deployment;
    deployment.HostProduction = "prod.example";
    deployment.HostStaging = "staging.example";
    deployment.HostDev1 = "dev1.example";
    deployment.HostDev2 = "dev2.example";
    SettingsHelper::SetDeployment(deployment);
    actions.Init([this] { ++logins; });
  }
  // The deployment is static, so emptying it keeps these hosts out of later tests.
  ~DebugLoginActionsTest() override { SettingsHelper::SetDeployment({}); }

  testing::FakeConnection connection;
  DebugLoginActions actions{connection};
  int logins = 0;
};

TEST_F(DebugLoginActionsTest, TheBrowserPrefixGoesOnlyBeforeNamedRemoteHosts) {
  const struct {
    bool web;
    std::string_view host, expected;
  } cases[] = {{true, "game.example", "wggame.example"},
               {true, "localhost", "localhost"},
               {true, "", ""},
               {true, "10.0.0.2", "10.0.0.2"},
               {false, "game.example", "game.example"}};
  for (const auto& c : cases) {
    // With the flag on, "game.example" becomes "wggame.example"; an empty host, "localhost" and a
    // numeric address stay as they are.
    actions.IsWebGLHost = c.web;
    EXPECT_EQ(actions.GetHost(c.host), c.expected) << c.host;
  }
}

TEST_F(DebugLoginActionsTest, TheServerSwitchesSetTheHostWithTheDefaultPort) {
  // "dev3" has no host of its own and falls back to dev1, as does a call without a name.
  const std::pair<std::function<void()>, std::string> cases[] = {
      {[&] { actions.SetServerAsStaging(); }, "staging.example:443"},
      {[&] { actions.SetServerAsProduction(); }, "prod.example:443"},
      {[&] { actions.SetServerAsDev("dev2"); }, "dev2.example:443"},
      {[&] { actions.SetServerAsDev("dev3"); }, "dev1.example:443"},
      {[&] { actions.SetServerAsDev(); }, "dev1.example:443"},
      {[&] { actions.SetServerAsLocalhost(); }, "localhost:443"},
  };
  for (const auto& [select, expected] : cases) {
    select();
    EXPECT_EQ(actions.SavedLoginHostname(), expected);
  }
  // Switching the server saves the host without starting a login.
  EXPECT_EQ(logins, 0);
}

TEST_F(DebugLoginActionsTest, LoginsSetWhatTheNextConnectUsesAndShowNoToken) {
  EXPECT_EQ(actions.MaskedLoginToken().find("stored-secret-token"), std::string::npos);
  actions.Login();
  EXPECT_EQ(connection.token, "stored-secret-token");
  actions.LoginNew();
  EXPECT_EQ(connection.token, std::nullopt);
  actions.OnLoginFromHistory({"old", "history-token", "old.example:443", "2026.01.01 00:00:00"});
  EXPECT_EQ(connection.token, "history-token");
  EXPECT_EQ(connection.host, "old.example:443");
  EXPECT_EQ(logins, 3);

  // This instance never got Init, so its Login has no callback to run and the count stays at 3.
  DebugLoginActions unset(connection);
  unset.Login();
  EXPECT_EQ(logins, 3);
}

}  // namespace
}  // namespace orbisk
