// A saved list position: the first visible item and how far the content stood from placing it at the start edge.
// RefreshContent with it puts that item back on the same spot of the screen.
#pragma once

#include <any>
#include <vector>

namespace orbisk {

struct ScrollPosition {
  int scrolToIndex = 0;
  float contentOffset = 0;
  friend bool operator==(const ScrollPosition&, const ScrollPosition&) = default;
};

// A position kept together with the sets a screen had open (the forge keeps its set descriptors here).
struct ScrollData : ScrollPosition {
  std::vector<std::any> openSets;
};

struct ScrollDataEx {
  static ScrollData ToScrollData(const ScrollPosition& position) {
    ScrollData data;
    data.scrolToIndex = position.scrolToIndex;
    data.contentOffset = position.contentOffset;
    return data;
  }
};

}  // namespace orbisk
