// MapViewZoom: the camera's zoom as the map's art reads it: its limits, its value and where it lies between them.
#pragma once

#include <algorithm>

#include "map/view/map_view_template.h"

namespace orbisk {

class MapViewZoom {
 public:
  explicit MapViewZoom(MapViewTemplate& view) : _view(view) {}

  float Min() const { return _view.MinZoom(); }
  float Max() const { return _view.MaxZoom(); }
  float Current() const { return _view.Zoom(); }
  // 0 at the nearest, 1 at the farthest; 0 when the limits meet.
  float Normalized() const {
    const float span = Max() - Min();
    return span > 0 ? std::clamp((Current() - Min()) / span, 0.0f, 1.0f) : 0.0f;
  }

 private:
  MapViewTemplate& _view;
};

}  // namespace orbisk
