/*
 * Pins down exact results for scalar math, tolerant comparison, replacing vector components and
 * tweening over time. Most checks are independent calls with literal inputs compared exactly, so a
 * change in rounding, overflow handling or float width shows up at once. The first tween test
 * instead carries one object through advancing, setting the time, refused resets and an accepted
 * one, so its steps depend on their order.
 */
#include "core/math2.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <limits>

#include "core/errors.h"
#include "core/nearly_equal.h"
#include "core/tween.h"
#include "core/vector_extension.h"

namespace orbisk {
namespace {

TEST(Math2, AnglesClampsAndRanges) {
  EXPECT_EQ(Math2::DegToRad(180.0), 3.141592653589793);
  EXPECT_EQ(Math2::RadToDeg(3.141592653589793), 180.0);
  EXPECT_EQ(Math2::DegToRad(180.f), 3.1415927f);
  EXPECT_EQ(Math2::CeilToInt(2.0000001), 3);
  EXPECT_EQ(Math2::CeilToInt(-2.5), -2);
  // Out-of-range input saturates: 1e12 is far above INT32_MAX. NaN has no nearest integer and
  // gives 0.
  EXPECT_EQ(Math2::CeilToInt(1e12), INT32_MAX);
  EXPECT_EQ(Math2::CeilToInt(std::nan("")), 0);
  // 65536 squared is 2^32, whose low 32 bits are all zero, so the product wraps instead of
  // saturating.
  EXPECT_EQ(Math2::Sqr(65536), 0);
  // Bounds in reverse order, 10 above 0, are refused rather than swapped.
  EXPECT_THROW(Math2::Clamp(5, 10, 0), ArgumentError);
  EXPECT_THROW(Math2::EnsureRange(5, 10, 0), ArgumentError);
  EXPECT_EQ(Math2::Clamp(5, 0, 10), 5);
  EXPECT_EQ(Math2::Clamp(-1, 0, 10), 0);
  EXPECT_EQ(Math2::Clamp(11, 0, 10), 10);
  EXPECT_TRUE(Math2::InRange(10, 0, 10));
  EXPECT_EQ(Math2::Clamp01(-0.5), 0.0);
  EXPECT_EQ(Math2::Clamp01(1.5), 1.0);
  EXPECT_TRUE(std::isnan(Math2::Clamp01(std::nan(""))));
  EXPECT_EQ(Math2::Remap(5, 0, 10, 100, 200), 150.f);
  EXPECT_EQ(Math2::Remap01(15, 10, 20), 0.5f);
  // Remap extrapolates: 15 lies one and a half source ranges from 0, so the result leaves the
  // target range 0 to 1.
  EXPECT_EQ(Math2::Remap(15, 0, 10, 0, 1), 1.5f);
}

TEST(Math2, TolerantComparisons) {
  EXPECT_TRUE(Math2::Equals(0.5f, 0.5f));
  EXPECT_TRUE(Math2::Equals(0.5f, 0.5f, 0));
  EXPECT_FALSE(Math2::Equals(0.5f, 0.50001f, 0));
  EXPECT_TRUE(Math2::Equals(0.5f, 0.50001f, 0.001f));
  Color a{1, 0, 0, 1}, b{1, 0, 0, 0.5f};
  // The colours differ in alpha alone, so the last argument decides: passing true leaves alpha out
  // of the comparison.
  EXPECT_FALSE(Math2::Equals(a, b));
  EXPECT_TRUE(Math2::Equals(a, b, Math2::kEpsilon, true));

  // The tolerance is not a fixed amount: 1e-300 beside 0 counts as different, while 1e-7 beside 1
  // does not.
  EXPECT_FALSE(Math::NearlyEqual(0, 1e-300));
  EXPECT_TRUE(Math::NearlyEqual(1, 1.0000001));
  EXPECT_FALSE(Math::NearlyEqual(1, 1.00001));
  EXPECT_TRUE(Math::NearlyEqual(0, 0));
}

TEST(VectorExtension, WorldPositionsKeepTheirOtherComponentsBitForBit) {
  // Floats near 1e10 are 1024 apart, so y would visibly change if the untouched components passed
  // through single precision.
  DVector3 position{0.1, 1e10 + 0.3, -7.25};
  DVector3 moved = Vector3Extension::SetX(position, 2.1f);
  EXPECT_EQ(std::bit_cast<uint64_t>(moved.y), std::bit_cast<uint64_t>(position.y));
  EXPECT_EQ(moved.z, position.z);
  EXPECT_EQ(moved.x, static_cast<double>(2.1f));
  EXPECT_EQ(Vector3Extension::ToVector2FromXZ(position), (Vector2{0.1f, -7.25f}));
  EXPECT_EQ(Vector2Extension::ToVector3ToXZ({1, 2}), (Vector3{1, 0, 2}));
  EXPECT_EQ(Vector3Extension::Mult({1, 2, 3}, {4, 5, 6}), (Vector3{4, 10, 18}));
}

TEST(Tween, AdvancesToItsEndAndStaysThere) {
  Tween tween(2, 4, 2, TweenTransitions::Linear);
  tween.AdvanceTime(1);
  // Half the duration has passed, so the value is 2 + (4 - 2) * 0.5 = 3.
  EXPECT_EQ(tween.Value(), 3);
  EXPECT_FALSE(tween.IsComplete());
  tween.AdvanceTime(5);
  // 1 + 5 would be 6, but the passed time stops at the duration of 2.
  EXPECT_EQ(tween.PassedTime(), 2);
  EXPECT_EQ(tween.Value(), 4);
  EXPECT_TRUE(tween.IsComplete());

  tween.SetPassedTime(-3);
  EXPECT_EQ(tween.PassedTime(), 0);
  tween.SetPassedTime(4);
  EXPECT_EQ(tween.PassedTime(), 2);

  EXPECT_THROW(tween.Reset(0, 1, -1, TweenTransitions::Linear), ArgumentError);
  // A refused reset must leave the tween as it was; the arguments are checked before anything is
  // stored.
  EXPECT_EQ(tween.From(), 2);
  EXPECT_EQ(tween.Duration(), 2);
  EXPECT_EQ(tween.PassedTime(), 2);
  EXPECT_THROW(tween.Reset(0, 1, 1, nullptr), ArgumentNullError);

  // With a zero duration there is no progress ratio to compute, so the tween is complete at once
  // and reads its end value.
  tween.Reset(10, 20, 0, TweenTransitions::EaseOutBack);
  EXPECT_TRUE(tween.IsComplete());
  EXPECT_EQ(tween.Value(), 20);
}

TEST(Tween, EasingsAtStartMiddleAndEnd) {
  struct Case {
    float (*easing)(float);
    float atStart, atMiddle, atEnd;
  };
  for (auto [easing, atStart, atMiddle, atEnd] :
       {Case{TweenTransitions::Linear, 0, 0.5f, 1}, Case{TweenTransitions::EaseOutBack, 0, 1.0876975f, 1}}) {
    // The constants of the overshoot do not cancel exactly in binary: the start is off by about 2e-16.
    EXPECT_NEAR(easing(0), atStart, 1e-7);
    EXPECT_NEAR(easing(0.5f), atMiddle, 1e-7);
    EXPECT_NEAR(easing(1), atEnd, 1e-7);
  }
  // This easing runs past its target before settling, so callers must accept values above 1.
  EXPECT_GT(TweenTransitions::EaseOutBack(0.6f), 1.09f);
}

}  // namespace
}  // namespace orbisk
