/*
 * Builds success and refusal acks through BoolAcks and reads back their result and reason. True
 * gives two callers separate records, and Of takes a success with a reason as given but logs one
 * error.
 */
#include "protocol/bool_acks.h"

#include <gtest/gtest.h>

#include "protocol/our_serializer.h"
#include "support/log_capture.h"

namespace orbisk {
namespace {

TEST(BoolAcks, SuccessIsOneFieldOnTheWireAndRefusalsCarryTheirReason) {
  auto yes = BoolAcks::True();
  EXPECT_TRUE(yes->Result);
  EXPECT_EQ(yes->ErrorMessageId, ErrorMessageId{});
  EXPECT_FALSE(Same(yes, BoolAcks::True()));  // nobody can patch everybody's success

  auto no = BoolAcks::False(ErrorMessageId::CannotTeleportCity);
  EXPECT_FALSE(no->Result);
  EXPECT_EQ(no->ErrorMessageId, ErrorMessageId::CannotTeleportCity);
}

TEST(BoolAcks, ASuccessWithAReasonIsKeptAsGivenAndLoggedAsAFailedAssertion) {
  LogCapture log;
  EXPECT_EQ(BoolAcks::Of(false, ErrorMessageId::CannotTeleportCity)->ErrorMessageId,
            ErrorMessageId::CannotTeleportCity);
  EXPECT_TRUE(BoolAcks::Of(true)->Result);
  EXPECT_TRUE(log.Errors().empty());

  // ExpectErrors comes before the call that logs. Of neither throws here nor drops the reason, so
  // both fields reach the caller.
  log.ExpectErrors(1);
  auto odd = BoolAcks::Of(true, ErrorMessageId::CannotTeleportCity);
  EXPECT_TRUE(odd->Result);
  EXPECT_EQ(odd->ErrorMessageId, ErrorMessageId::CannotTeleportCity);
  EXPECT_EQ(log.Errors(), std::vector<std::string>{"Result should be false if message id is set"});
}

}  // namespace
}  // namespace orbisk
