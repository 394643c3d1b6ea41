// The PC client that the publisher's launcher starts signs in with the launcher's identity.
#include <algorithm>

#include "journeys/support/journey.h"

namespace orbisk::journeys {
namespace {

class LauncherLoginJourney : public Journey {
 protected:
};

// The call counts run on across the restart, so LoginWithCnClient staying at 1 while Login goes
// from 0 to 1 proves that the second start used the stored token and not the launcher's arguments
// again.
TEST_P(LauncherLoginJourney, TheFirstStartSignsInByTheLauncherAndALaterOneWithTheIssuedToken) {
  Player player = SignIn(GetParam(), {"--tq_pers_id=cn-42", "--tq_token=one-time"});
  ASSERT_TRUE(player.SignedIn());
  EXPECT_EQ(player.CallsOf("LoginWithCnClient"), 1);
  EXPECT_EQ(player.CallsOf("Register"), 0);
  EXPECT_EQ(player.CallsOf("Login"), 0);

  player.Restart();
  ASSERT_TRUE(player.SignedIn());
  EXPECT_EQ(player.CallsOf("LoginWithCnClient"), 1);
  EXPECT_EQ(player.CallsOf("Login"), 1) << "the token that the launcher login issued logs in";
  EXPECT_EQ(player.CallsOf("Register"), 0);
}

// Runs for the PC build alone, since the launcher starts no other; the empty first argument leaves
// the suite's name without a prefix.
INSTANTIATE_TEST_SUITE_P(, LauncherLoginJourney, ::testing::Values(::orbisk::BuildKind::Pc),
                         ::orbisk::journeys::JourneyKindName);

}  // namespace
}  // namespace orbisk::journeys
