#include <gtest/gtest.h>

#include <cmath>

#include "gamedata/geometry/dvector3_ex.h"
#include "gamedata/geometry/map_background_converter.h"
#include "gamedata/geometry/map_converter.h"
#include "gamedata/geometry/point_f.h"
#include "gamedata/geometry/point_vectors.h"

namespace orbisk {
namespace {

TEST(MapConverter, CellCentres) {
  const MapConverter converter(2.0f);
  const std::pair<MapPoint, DVector3> cases[] = {{{0, 0}, {0, 0, -1}},
                                                 {{1, 0}, {1, 0, -2}},
                                                 {{0, 1}, {0, 0, -3}},
                                                 {{511, 1023}, {511, 0, -2048}},
                                                 {{-1, 0}, {-1, 0, -2}}};  // a negative column is odd too
  for (const auto& [cell, world] : cases) EXPECT_EQ(converter.MapToWorld(cell), world) << cell.ToString();
}

TEST(MapConverter, EveryPointOfEveryCellOfTheMapFindsItsCell) {
  const MapConverter converter(2.0f);
  const double offsets[][2] = {{0, 0}, {0.49, 0}, {-0.49, 0}, {0, 0.49}, {0, -0.49}, {0.3, 0.19}, {-0.2, -0.29}};
  int wrong = 0;
  for (std::int32_t x = 0; x < 512; ++x) {
    for (std::int32_t y = 0; y < 1024; ++y) {
      const auto centre = converter.MapToWorld(MapPoint(x, y));
      for (const auto& [dx, dz] : offsets) {
        MapPoint found;
        const bool onMap = converter.WorldToMap(DVector3Ex::Add(centre, DVector3{dx, 0, dz}), found);
        if (!onMap || found != MapPoint(x, y)) ++wrong;
      }
    }
  }
  EXPECT_EQ(wrong, 0);
  MapPoint off;
  EXPECT_FALSE(converter.WorldToMap(DVector3{-20000, 0, 0}, off));
}

TEST(MapConverter, Footprints) {
  std::vector<Point> result;
  const Point both[] = {{1, 0}, {0, 0}};
  EXPECT_EQ(MapConverter::GetPositions({3, 5}, both, result), (std::vector<Point>{{4, 6}, {3, 5}}));
  result.clear();
  const Point one[] = {{1, 0}};
  EXPECT_EQ(MapConverter::GetPositions({3, 5}, one, result), (std::vector<Point>{{4, 6}, {3, 5}}));
  EXPECT_EQ(MapConverter::GetPositions({2, 5}, one, result).size(), 4u);  // appended, not cleared
  EXPECT_EQ(result[2], (Point{3, 5}));
}

TEST(MapConverter, PathEndsMoveTowardsEachOther) {
  const MapConverter converter(2.0f);
  const auto plain = converter.MapToWorldPath({4, 2}, {4, 6}, false);
  const auto moved = converter.MapToWorldPath({4, 2}, {4, 6}, true);
  EXPECT_NEAR(plain.From.z - moved.From.z, 0.6f, 1e-5f);
  EXPECT_NEAR(moved.To.z - plain.To.z, 0.6f, 1e-5f);
  EXPECT_NEAR(moved.From.x, plain.From.x, 1e-5f);
}

TEST(MapViewport, ExpandAndHashes) {
  MapViewport view{0, 0, 10, 10};
  EXPECT_EQ(view.Expand(1, MapSize{512, 1024}), (MapViewport{0, 0, 12, 12}));
  MapViewport other{5, 5, 10, 10};
  EXPECT_EQ(other.Expand(3), (MapViewport{2, 2, 13, 13}));
  EXPECT_EQ((MapArea{1, 2, 3, 4}.HashCode()), 397 ^ 2 ^ 1191 ^ 4);
  EXPECT_EQ((MapViewport{1, 2, 3, 4}.HashCode()), ((397 ^ 2) * 397 ^ 3) * 397 ^ 4);
  EXPECT_EQ((MapPoint{2, 3}.HashCode()), 2 * 397 ^ 3);
  EXPECT_TRUE((MapWorldViewport{1, 2, 3, 4}.Equals(MapViewport{1, 2, 3, 4})));
  EXPECT_TRUE((MapViewport{0, 0, 2, 2}.Contains({1, 1})));
  EXPECT_FALSE((MapViewport{0, 0, 2, 2}.Contains({2, 1})));
}

TEST(MapWorldViewport, ClipsLines) {
  const MapWorldViewport rect{0, 0, 10, 10};
  MapWorldLine result;
  const MapWorldLine inside{{1, 1}, {5, 5}};
  ASSERT_TRUE(MapWorldViewport::Intersect(rect, inside, result));
  EXPECT_EQ(result, inside);

  ASSERT_TRUE(MapWorldViewport::Intersect(rect, {{-5, 5}, {5, 5}}, result));
  EXPECT_EQ(result, (MapWorldLine{{0, 5}, {5, 5}}));

  ASSERT_TRUE(MapWorldViewport::Intersect(rect, {{5, -5}, {-5, 5}}, result));  // crosses top, then left
  EXPECT_EQ(result, (MapWorldLine{{0, 0}, {0, 0}}));                           // through the corner: two hits

  ASSERT_TRUE(MapWorldViewport::Intersect(rect, {{-5, 2}, {15, 2}}, result));
  EXPECT_EQ(result, (MapWorldLine{{0, 2}, {10, 2}}));  // left first, then right

  EXPECT_FALSE(MapWorldViewport::Intersect(rect, {{20, 20}, {30, 30}}, result));
  EXPECT_EQ(result, MapWorldLine{});
  EXPECT_FALSE(MapWorldViewport::Intersect(rect, {{-5, -5}, {15, 15}}, result));  // two opposite corners
}

TEST(MapBackgroundConverter, Tiles) {
  EXPECT_EQ(MapBackgroundConverter::ToWorld({1, 1}), (Vector3{0, 0, 0}));
  EXPECT_EQ(MapBackgroundConverter::ToWorld({3, 2}), (Vector3{200, 0, -100}));
  EXPECT_EQ(MapBackgroundConverter::ToMap({250, 0, -150}), (Point{3, 2}));
  EXPECT_EQ(MapBackgroundConverter::CountFromWorldLine(0, 250), 3);
  EXPECT_TRUE(MapBackgroundConverter::InViewport({2, 2}, RegionF{200, 100, 50, 50}));  // touches the edge
  EXPECT_FALSE(MapBackgroundConverter::InViewport({2, 2}, RegionF{201, 100, 50, 50}));
}

TEST(PlaneTypes, PointArithmetic) {
  EXPECT_EQ((Point{7, -7} / 2), (Point{3, -3}));
  EXPECT_EQ((Point{7, 5} / Point{0, 5}), (Point{0, 1}));
  EXPECT_EQ((Point{7, 5} * 0.5f), (Point{3, 2}));
  EXPECT_EQ((Point{7, 5} / 0), (Point{0, 0}));
  EXPECT_EQ((Point{3, 4}.CompareTo(Point{4, 3})), -1);
  EXPECT_EQ((Point{4, 3}.CompareTo(Point{3, 4})), -1);
  EXPECT_EQ((Point{3, 4}.ToString("<{x}:{y}>")), "<3:4>");
  EXPECT_FLOAT_EQ((Point{3, 4}.Length()), 5.0f);
  EXPECT_EQ(PointEx::FromVector2({2.9f, -2.9f}), (Point{2, -2}));
  EXPECT_EQ(PointEx::ToVector2(Point{-3, 4}), (Vector2{-3, 4}));
  EXPECT_FLOAT_EQ(PointEx::Angle(Point{1, 1}, Vector2{1, 3}), PointEx::Angle(Vector2{0, 0}, Point{0, 2}));
  EXPECT_FLOAT_EQ(PointEx::Angle(Point{1, 1}, Vector2{1, 3}), Point::Angle(Point{0, 0}, Point{0, 2}));
}

TEST(PlaneTypes, PointF) {
  const float nan = std::nanf("");
  EXPECT_EQ((PointF{nan, 1}), (PointF{nan, 1}));
  EXPECT_NE((PointF{nan, 1}), (PointF{0, 1}));
  EXPECT_TRUE((PointF{1, 1}.Equals({1.05f, 0.95f}, -0.1f)));
  EXPECT_EQ((PointF{2.9f, -2.9f}.ToPoint()), (Point{2, -2}));
  EXPECT_EQ(PointF::FromVector2({2.9f, -2.9f}), (PointF{2, -2}));
  EXPECT_FLOAT_EQ(PointF::Distance({0, 0}, {3, 4}), 5.0f);
  EXPECT_EQ((PointF{3, 4}.CompareTo({4, 3})), -1);
}

TEST(PlaneTypes, Regions) {
  EXPECT_EQ((Region{0, 0, 0, 0}.MaxX()), 0);
  EXPECT_EQ((Region{2, 3, 4, 5}.MaxX()), 5);
  EXPECT_EQ((Region{2, 3, 4, 5}.MaxY()), 7);
  EXPECT_EQ(Region::Intersect({0, 0, 2, 2}, {2, 0, 2, 2}), (Region{2, 0, 0, 2}));
  EXPECT_EQ(Region::Intersect({0, 0, 2, 2}, {3, 0, 2, 2}), (Region{}));
  EXPECT_EQ(Region::Union({0, 0, 2, 2}, {3, 1, 2, 2}), (Region{0, 0, 5, 3}));
  EXPECT_TRUE((RegionF{0, 0, 1, 1}.IsIntersect({1, 0, 1, 1}, true)));
  EXPECT_FALSE((RegionF{0, 0, 1, 1}.IsIntersect({1, 0, 1, 1}, false)));
  EXPECT_EQ((Region{1, 2, 3, 4}.ToJson()), "{x:1, y:2, width:3, height:4}");
}

TEST(PlaneTypes, DVector3) {
  EXPECT_EQ(DVector3Ex::AsDecimal(DVector3{-1.25, 2.5, 0}), (DVector3{-0.25, 0.5, 0}));
  EXPECT_EQ(DVector3Ex::Lerp({0, 0, 0}, {2, 4, 6}, 2), (DVector3{2, 4, 6}));
  EXPECT_EQ(DVector3Ex::Lerp({0, 0, 0}, {2, 4, 6}, 0.5), (DVector3{1, 2, 3}));
}

}  // namespace
}  // namespace orbisk
