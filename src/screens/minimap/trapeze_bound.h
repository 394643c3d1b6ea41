// TrapezeBound: the geometry of the mini-map. The whole kingdom (512 × 1024 cells) is drawn as a trapeze inside the
// mini-map's picture: row 0 on the top side, the last row at the bottom side, and each row's columns spread over the
// trapeze's width at that row. The four corners are markers placed in the template; only the x and y of their local
// positions count. The corners and the box that the forward mapping measures heights in are read once, on first use
// (the box always holds the local origin too): layout may later move the markers' rectangles, never the map.
//
// A point on the bottom or the right side, or beyond, gives the last row or column: never a cell past the map.
#pragma once

#include <optional>

#include "core/rect.h"
#include "core/vectors.h"
#include "engine/members/members.h"
#include "engine/scene/component.h"
#include "protocol/messages.h"

namespace orbisk {

// The corners as plain values, and the mappings over them.
struct Trapeze {
  Vector2 topLeft, topRight, bottomRight, bottomLeft;

  float TopSideLength() const { return topRight.x - topLeft.x; }
  float BottomSideLength() const { return bottomRight.x - bottomLeft.x; }
  // The smallest box around the local origin and the four corners.
  Rect SquareBounds() const;
  // `box` is the cached SquareBounds.
  Vector2 KingdomLocationToLocalPos(const KingdomLocation& location, const Rect& box) const;
  KingdomLocation LocalPosToKingdomLocation(Vector2 point) const;
  float WidthAtHeight(float height) const;

 private:
  // The height of `y` above the bottom side as a fraction of the side's distance.
  float HeightFraction(float y) const;
};

class TrapezeBound : public engine::Component {
 public:
  static void Describe(engine::Members<TrapezeBound>& members);

  engine::Handle<engine::SceneObject> _topLeft, _topRight, _bottomRight, _bottomLeft;

  Vector2 TopLeft() { return Corners().topLeft; }
  Vector2 TopRight() { return Corners().topRight; }
  Vector2 BottomLeft() { return Corners().bottomLeft; }
  Vector2 BottomRight() { return Corners().bottomRight; }
  float TopSideLength() { return Corners().TopSideLength(); }
  float BottomSideLenght() { return Corners().BottomSideLength(); }

  Vector2 KingdomLocationToLocalPos(const KingdomLocation& location);
  KingdomLocation LocalPosToKingdomLocation(Vector2 point) { return Corners().LocalPosToKingdomLocation(point); }
  float GetTrapezeWidthAtGivenHeight(float height) { return Corners().WidthAtHeight(height); }
  void CalculateSquareBounds();

 private:
  static Vector2 Corner(const engine::Handle<engine::SceneObject>& marker);
  const Trapeze& Corners();

  std::optional<Trapeze> _corners;
  std::optional<Rect> _squareBounds;
};

}  // namespace orbisk
