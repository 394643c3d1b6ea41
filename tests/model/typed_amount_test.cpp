/*
 * Checks how an amount typed by the player becomes a number, first as parsed and then clamped to a
 * maximum.
 */
#include "model/format/typed_amount.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace orbisk {
namespace {

TEST(TypedAmount, TheGroupingThePlayerSeesOrTypesIsDropped) {
  const struct {
    std::string text;
    std::int64_t parsed;
  } cases[] = {
      {"1500", 1500},
      {"1,500", 1500},
      {"1.500", 1500},
      {"1\u2005200", 1200},
      {"1 200", 1200},
      {"1\u00a0200", 1200},
      {"-40", -40},
      {"", 0},
      {"abc", 0},
      {"12a", 0},
      {"99999999999999999999", 0},
  };
  // The dot is a group mark, so "1.500" is 1500. A stray letter or a number past 64 bits gives 0,
  // not a partial value.
  for (const auto& c : cases) EXPECT_EQ(TypedAmount::Parse(c.text), c.parsed) << c.text;
}

TEST(TypedAmount, AClampedAmountStaysWithinZeroAndTheMaximum) {
  EXPECT_EQ(TypedAmount::ParseClamped("1\u2005200", 1500), 1200u);
  EXPECT_EQ(TypedAmount::ParseClamped("99999", 1500), 1500u);
  // A negative amount becomes 0 and does not wrap round to a huge unsigned one.
  EXPECT_EQ(TypedAmount::ParseClamped("-3", 1500), 0u);
  EXPECT_EQ(TypedAmount::ParseClamped("letters", 1500), 0u);
}

}  // namespace
}  // namespace orbisk
