// What an object asks of its parent's layout along one axis (0 horizontal, 1 vertical): a minimum, a preferred and a
// flexible size. Texts and images report their content; layout groups report what their children need; a layout
// element overrides any of those it sets. The source with the highest priority on an object wins, and among equals
// each size is the largest.
#pragma once

namespace orbisk::engine::ui {

struct AxisSizes {
  float min = 0, preferred = 0, flexible = 0;
  friend bool operator==(const AxisSizes&, const AxisSizes&) = default;
};

class ILayoutSource {
 public:
  virtual ~ILayoutSource() = default;
  virtual AxisSizes LayoutSizes(int axis) = 0;
  virtual int LayoutPriority() const { return 0; }
};

// A source whose change may leave its sizes as the last layout took them (a text whose new words are as wide as the
// old): it asks the rebuilder for a check rather than a layout, and the layout around it runs only when the sizes it
// gives now differ from those.
class ISizesCheck {
 public:
  // Whether the sizes given now on both axes are those the last layout took; false when no layout took any.
  virtual bool SizesKept() = 0;

 protected:
  ~ISizesCheck() = default;
};

// Something that sets sizes and places: layout groups place their children, fitters size their own rectangle. The
// rebuilder calls each with the horizontal axis over a whole subtree first, then the vertical, so that heights can
// follow from widths.
class ILayoutController {
 public:
  virtual ~ILayoutController() = default;
  // Bottom-up, before any Apply of that axis: measure the children.
  virtual void Measure(int axis) { (void)axis; }
  // Top-down: set sizes and positions along the axis.
  virtual void Apply(int axis) = 0;
  // Fitters size their own rectangle and go before the groups of the same object, which place its children in it.
  virtual bool ControlsSelf() const { return false; }
};

}  // namespace orbisk::engine::ui
