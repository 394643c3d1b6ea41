/*
 * Checks rounding, narrowing and overflow in number conversions at the values where they are
 * easiest to get wrong. Rounding sends ties to the even side, saturating casts stop at the target
 * type's limits, and wrapping operations keep the low bits.
 */
#include "core/numeric.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

namespace orbisk {
namespace {

TEST(Numeric, RoundHalfEvenSendsHalvesToTheEvenNeighbour) {
  struct Case {
    double value, expected;
  };
  for (auto [value, expected] :
       {Case{0.5, 0}, Case{1.5, 2}, Case{2.5, 2}, Case{-2.5, -2}, Case{-3.5, -4}, Case{2.4999, 2}, Case{2.5001, 3}}) {
    EXPECT_EQ(RoundHalfEven(value), expected) << value;
  }
  EXPECT_EQ(RoundHalfEven(2.5f), 2.f);
  EXPECT_EQ(RoundToInt(3.5), 4);
  // With two decimals, 0.125 scales to 12.5, a tie that goes to the even 12.
  EXPECT_DOUBLE_EQ(RoundHalfEven(0.125, 2), 0.12);
}

TEST(Numeric, SaturatingCastsClampAtTheEdgesAndNaNGivesZero) {
  constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
  constexpr double kInf = std::numeric_limits<double>::infinity();
  struct Case {
    double value;
    int32_t expected;
  };
  // The pairs sit on each limit of int32_t and one step beyond it. Inside the range the fraction
  // is cut towards zero, so -1.9 gives -1.
  for (auto [value, expected] : {Case{2147483647.0, INT32_MAX}, Case{2147483648.0, INT32_MAX},
                                 Case{-2147483648.0, INT32_MIN}, Case{-2147483649.0, INT32_MIN}, Case{kInf, INT32_MAX},
                                 Case{-kInf, INT32_MIN}, Case{kNaN, 0}, Case{-1.9, -1}, Case{1.9, 1}}) {
    EXPECT_EQ(SaturatingCast<int32_t>(value), expected) << value;
  }
  // 2^63 as a float lies one past the largest 64-bit integer.
  EXPECT_EQ(SaturatingCast<int64_t>(9.2233720368547758e18f), INT64_MAX);
  EXPECT_EQ(SaturatingCast<int64_t>(-9.2233720368547758e18), INT64_MIN);
  EXPECT_EQ(SaturatingCast<uint8_t>(-3.0), 0);
  EXPECT_EQ(SaturatingCast<uint8_t>(300.0f), 255);
  EXPECT_EQ(SaturatingCast<int16_t>(int64_t{-70000}), INT16_MIN);
  EXPECT_EQ(CeilToInt(2.0000001), 3);
  // Floor goes down, not towards zero, so -0.5 gives -1.
  EXPECT_EQ(FloorToInt(-0.5), -1);
}

TEST(Numeric, WrappingArithmeticWrapsInTwosComplement) {
  EXPECT_EQ(WrappingAdd(INT32_MAX, 1), INT32_MIN);
  EXPECT_EQ(WrappingSub(INT32_MIN, 1), INT32_MAX);
  EXPECT_EQ(WrappingMul(65536, 65536), 0);
  // 300 * 300 is 90000, and 90000 - 65536 leaves 24464.
  EXPECT_EQ(WrappingMul(int16_t{300}, int16_t{300}), int16_t{24464});
  // Doubling 2^63 - 1 gives 2^64 - 2, whose bits read as -2.
  EXPECT_EQ(WrappingMul(INT64_MAX, int64_t{2}), int64_t{-2});
  // The positive counterpart is one past INT32_MAX, so negation wraps back to the same value.
  EXPECT_EQ(WrappingNeg(INT32_MIN), INT32_MIN);
}

}  // namespace
}  // namespace orbisk
