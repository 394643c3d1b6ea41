// The camera's view of the ground, and the cells it covers.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "map/view/world_viewport.h"

namespace orbisk {
namespace {

// A view of the ground from x 10 to 30 (narrower near the camera) and z −20 to −40.
WorldViewport Trapezoid() { return {{10, 0, -20}, {30, 0, -20}, {14, 0, -40}, {26, 0, -40}}; }

TEST(WorldViewport, MeasuresItsRegionAndEdges) {
  const auto view = Trapezoid();
  EXPECT_FALSE(view.IsEmpty());
  EXPECT_TRUE(WorldViewport::Empty().IsEmpty());
  // A coordinate of 1e-6 still counts as empty, so the emptiness check has a tolerance, unlike
  // Equals below.
  EXPECT_TRUE((WorldViewport{{1e-6f, 0, 0}, {}, {}, {}}).IsEmpty());
  EXPECT_EQ(view.MaxWidth(), 20);
  EXPECT_EQ(view.MinWidth(), 12);
  EXPECT_EQ(view.Height(), 20);
  const auto region = view.Region();
  EXPECT_EQ(region.x, 10);
  // The region starts at the larger z, −20, and its height of 20 runs down to −40.
  EXPECT_EQ(region.y, -20);
  EXPECT_EQ(region.width, 20);
  EXPECT_EQ(region.height, 20);

  // Regions that only touch intersect.
  auto beside = view;
  // Moving by the full width of 20 puts the copy at x 30 to 50, sharing only x = 30 with the
  // original.
  for (auto* corner : {&beside.TopLeft, &beside.TopRight, &beside.BottomLeft, &beside.BottomRight}) corner->x += 20;
  EXPECT_TRUE(view.IsIntersect(beside));
  // One more unit leaves a gap between 30 and 31.
  for (auto* corner : {&beside.TopLeft, &beside.TopRight, &beside.BottomLeft, &beside.BottomRight}) corner->x += 1;
  EXPECT_FALSE(view.IsIntersect(beside));
}

TEST(WorldViewport, EqualsExactlyWithNaNEqualToNaN) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  auto a = Trapezoid(), b = Trapezoid();
  EXPECT_TRUE(a.Equals(b));
  EXPECT_EQ(a.HashCode(), b.HashCode());
  // The smallest possible float step must already break equality.
  b.BottomRight.z = std::nextafter(b.BottomRight.z, 0.0f);
  EXPECT_FALSE(a.Equals(b));
  // Copying a also undoes the step in b, leaving NaN, which == would reject, as the only obstacle.
  a.TopLeft.y = nan, b = a;
  EXPECT_TRUE(a.Equals(b));
}

TEST(WorldViewport, CellsFromThreeCornersWithTheMapsConversion) {
  const MapConverter converter(2.0f);
  const WorldViewport view{DVector3Ex::ToVector3(converter.MapToWorld(MapPoint{10, 20})),
                           DVector3Ex::ToVector3(converter.MapToWorld(MapPoint{40, 20})),
                           DVector3Ex::ToVector3(converter.MapToWorld(MapPoint{10, 45})),
                           {999, 0, 999}};
  // Width is 40 − 10 and height 45 − 20; the 999 corner must not affect the result.
  EXPECT_EQ(view.ToMap(converter), (MapViewport{10, 20, 30, 25}));
}

}  // namespace
}  // namespace orbisk
