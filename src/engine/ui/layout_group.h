// Layout groups place their children: a row, a column (LinearLayoutGroup and its two named kinds) or a grid. Each
// has padding and spacing, aligns its children as a block, and reports what its children need as its own sizes.
//
// A row or column with child control sets its children's sizes from their minimum, preferred and flexible sizes:
// between minimum and preferred by how much room there is, and any room beyond shared by flexible sizes (force
// expand counts each child at least 1 flexible). Without child control it only places them at their own size. With
// child scale, a child's local scale counts in its footprint.
#pragma once

#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "core/enum_names.h"
#include "core/rect.h"
#include "engine/members/members.h"
#include "engine/scene/component.h"
#include "engine/ui/change_watch.h"
#include "engine/ui/layout_source.h"

namespace orbisk::engine::ui {

enum class ChildAlignment {
  UpperLeft,
  UpperCenter,
  UpperRight,
  MiddleLeft,
  MiddleCenter,
  MiddleRight,
  LowerLeft,
  LowerCenter,
  LowerRight
};
ORBISK_ENUM_NAMES(ChildAlignment, UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft,
                  LowerCenter, LowerRight)

class LayoutGroup : public Component, public ILayoutSource, public ILayoutController, public TreeWatcher {
 public:
  static void Describe(Members<LayoutGroup>& members);

  const Edges& Padding() const { return _padding; }
  void SetPadding(Edges padding);
  ChildAlignment Alignment() const { return _alignment; }
  void SetAlignment(ChildAlignment alignment);

  AxisSizes LayoutSizes(int axis) override { return _total[axis]; }

  // The children it lays out: active rectangles that do not ignore layout, in sibling order.
  std::vector<SceneObject*> LayoutChildren() const;

 protected:
  void OnEnabled() override;
  void OnDisabled() override;
  void OnResized() override { SetDirty(); }
  // Notices children added, removed, reordered, shown or hidden.
  void OnTreeChanged() override;

  void SetDirty();
  // Sets a child's position (and size, when given) along an axis, measured from the group's top left.
  static void PlaceChild(SceneObject& child, int axis, float position, std::optional<float> size, float scale);
  // Where a block of this size (padding excluded) starts along the axis, by the alignment.
  float StartOffset(int axis, float requiredWithoutPadding) const;
  float AlignmentOnAxis(int axis) const;
  float PaddingOf(int axis) const {
    return axis == 0 ? _padding.left + _padding.right : _padding.top + _padding.bottom;
  }
  float PaddingStart(int axis) const { return axis == 0 ? _padding.left : _padding.top; }

  template <class F>
  void Setting(F& field, F value) {
    if (field == value) return;
    field = value;
    SetDirty();
  }

  AxisSizes _total[2];

 private:
  Edges _padding;
  ChildAlignment _alignment = ChildAlignment::UpperLeft;
  std::vector<std::pair<const SceneObject*, bool>> _seenChildren;
  // The object's children version when they were last looked at: while it stays the same, so do they.
  uint64_t _seenVersion = ~uint64_t{0};
};

class LinearLayoutGroup : public LayoutGroup {
 public:
  static void Describe(Members<LinearLayoutGroup>& members);

  explicit LinearLayoutGroup(bool vertical = false) : _vertical(vertical) {}

  bool Vertical() const { return _vertical; }
  // Turns the group from a row into a column or back; its children are laid out again.
  void SetVertical(bool vertical) { Setting(_vertical, vertical); }
  float Spacing() const { return _spacing; }
  void SetSpacing(float spacing) { Setting(_spacing, spacing); }
  bool ChildControlWidth() const { return _control[0]; }
  bool ChildControlHeight() const { return _control[1]; }
  void SetChildControlWidth(bool value) { Setting(_control[0], value); }
  void SetChildControlHeight(bool value) { Setting(_control[1], value); }
  bool ChildForceExpandWidth() const { return _expand[0]; }
  bool ChildForceExpandHeight() const { return _expand[1]; }
  void SetChildForceExpandWidth(bool value) { Setting(_expand[0], value); }
  void SetChildForceExpandHeight(bool value) { Setting(_expand[1], value); }
  bool ChildScaleWidth() const { return _scale[0]; }
  bool ChildScaleHeight() const { return _scale[1]; }
  void SetChildScaleWidth(bool value) { Setting(_scale[0], value); }
  void SetChildScaleHeight(bool value) { Setting(_scale[1], value); }

  void Measure(int axis) override;
  void Apply(int axis) override;

 protected:
  // The sizes the group lays a child out by: its own, or its current size without child control; force expand makes
  // it flexible. A kind of row may ask its children alike.
  virtual AxisSizes ChildSizes(SceneObject& child, int axis) const;

 private:
  float ChildScale(SceneObject& child, int axis) const;

  bool _vertical;
  float _spacing = 0;
  bool _control[2] = {true, true}, _expand[2] = {true, true}, _scale[2] = {false, false};
};

class HorizontalLayoutGroup : public LinearLayoutGroup {
 public:
  static void Describe(Members<HorizontalLayoutGroup>& members) { members.Base<LinearLayoutGroup>(); }
  HorizontalLayoutGroup() : LinearLayoutGroup(false) {}
};

class VerticalLayoutGroup : public LinearLayoutGroup {
 public:
  static void Describe(Members<VerticalLayoutGroup>& members) { members.Base<LinearLayoutGroup>(); }
  VerticalLayoutGroup() : LinearLayoutGroup(true) {}
};

}  // namespace orbisk::engine::ui
