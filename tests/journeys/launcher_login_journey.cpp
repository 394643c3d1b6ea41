// The PC client that the publisher's launcher starts signs in with the launcher's identity.
#include <algorithm>

#include "journeys/support/journey.h"

namespace orbisk::journeys {
namespace {

class LauncherLoginJourney : public Journey {
 protected:
  static long Count(const std::vector<std::string>& calls, std::string_view method) {
    return std::ranges::count(calls, method);
  }
};

TEST_P(LauncherLoginJourney, TheFirstStartSignsInByTheLauncherAndALaterOneWithTheIssuedToken) {
  Player player = SignIn(GetParam(), {"--tq_pers_id=cn-42", "--tq_token=one-time"});
  ASSERT_TRUE(player.SignedIn());
  EXPECT_EQ(Count(player.Calls(), "LoginWithCnClient"), 1);
  EXPECT_EQ(Count(player.Calls(), "Register"), 0);
  EXPECT_EQ(Count(player.Calls(), "Login"), 0);

  player.Restart();
  ASSERT_TRUE(player.SignedIn());
  EXPECT_EQ(Count(player.Calls(), "LoginWithCnClient"), 1);
  EXPECT_EQ(Count(player.Calls(), "Login"), 1) << "the token that the launcher login issued logs in";
  EXPECT_EQ(Count(player.Calls(), "Register"), 0);
}

INSTANTIATE_TEST_SUITE_P(, LauncherLoginJourney, ::testing::Values(::orbisk::BuildKind::Pc),
                         ::orbisk::journeys::JourneyKindName);

}  // namespace
}  // namespace orbisk::journeys
