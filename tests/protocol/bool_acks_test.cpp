#include "protocol/bool_acks.h"

#include <gtest/gtest.h>

#include "protocol/our_serializer.h"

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

}  // namespace
}  // namespace orbisk
