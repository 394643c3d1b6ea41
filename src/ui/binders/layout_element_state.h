// LayoutElementState: the sizes a view-model gives a layout element. A size of 0 or less leaves the element's
// size unchanged.
#pragma once

namespace orbisk {

struct LayoutElementState {
  float minWidth = 0, minHeight = 0, preferredWidth = 0, preferredHeight = 0;
  friend bool operator==(const LayoutElementState&, const LayoutElementState&) = default;
};

}  // namespace orbisk
