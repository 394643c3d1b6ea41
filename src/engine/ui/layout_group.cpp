/*
 * Lays out child rectangles in a row or a column, one axis at a time. LayoutGroup holds what
 * placing needs (padding, alignment, the list of children that count) and marks the object dirty
 * when a setting or its children change. LinearLayoutGroup first sums up its children in Measure,
 * then sets their positions and sizes in Apply. Apply reads the totals that Measure stored for the
 * same axis, so Measure has to run first.
 */
#include "engine/ui/layout_group.h"

#include <algorithm>

#include "engine/templates/component_members.h"
#include "engine/ui/layout_rebuilder.h"

namespace orbisk::engine::ui {

namespace {

float Axis(Vector2 v, int axis) { return axis == 0 ? v.x : v.y; }
void SetAxis(Vector2& v, int axis, float value) { (axis == 0 ? v.x : v.y) = value; }

}  // namespace

void LayoutGroup::Describe(Members<LayoutGroup>& members) {
  // Builds the getter and setter for one edge. The setter changes a copy and passes it to
  // SetPadding, so that a single edge takes the same path as a whole padding.
  auto edge = [](float Edges::*field) {
    return std::make_pair([field](const LayoutGroup& g) { return g._padding.*field; },
                          [field](LayoutGroup& g, const float& value) {
                            Edges padding = g._padding;
                            padding.*field = value;
                            g.SetPadding(padding);
                          });
  };
  auto [leftGet, leftSet] = edge(&Edges::left);
  auto [rightGet, rightSet] = edge(&Edges::right);
  auto [topGet, topSet] = edge(&Edges::top);
  auto [bottomGet, bottomSet] = edge(&Edges::bottom);
  members.Property("paddingLeft", leftGet, leftSet)
      .Property("paddingRight", rightGet, rightSet)
      .Property("paddingTop", topGet, topSet)
      .Property("paddingBottom", bottomGet, bottomSet)
      .Property(
          "padding", [](const LayoutGroup& g) { return g._padding.left; },
          [](LayoutGroup& g, const float& value) {
            // One value sets all four edges, while reading gives back the left edge alone.
            g.SetPadding({value, value, value, value});
          })
      .Property("childAlignment", &LayoutGroup::Alignment, &LayoutGroup::SetAlignment);
}

void LayoutGroup::SetPadding(Edges padding) { Setting(_padding, padding); }
void LayoutGroup::SetAlignment(ChildAlignment alignment) { Setting(_alignment, alignment); }

// Settings made in a subclass's constructor come before there is an object to lay out.
void LayoutGroup::SetDirty() {
  if (IsAttached() && Object().IsRect()) LayoutRebuilder::MarkDirty(Object());
}

// A child destroyed in this frame stays until the frame's end, but it takes no room: a row filled again in the same
// frame is measured without the entries it replaced.
std::vector<SceneObject*> LayoutGroup::LayoutChildren() const {
  std::vector<SceneObject*> children;
  for (size_t i = 0; i < Object().ChildCount(); ++i) {
    SceneObject& child = Object().ChildAt(i);
    if (child.ActiveInHierarchy() && child.IsRect() && !child.IsDestroyPending() &&
        !LayoutUtility::IgnoresLayout(child))
      children.push_back(&child);
  }
  return children;
}

void LayoutGroup::OnEnabled() {
  // A group reads only which of its children are shown and in what order.
  ChangeWatch::Join(*this, *this, ChangeWatch::Reads::OwnChildren);
  SetDirty();
}

void LayoutGroup::OnDisabled() {
  ChangeWatch::Leave(*this, *this);
  SetDirty();
}

// The version is a quick first test; the remembered list then tells whether the children, their
// order or their own active flags differ, so other changes cause no new layout. The remembered
// pointers are only compared here, never followed.
void LayoutGroup::OnTreeChanged() {
  const SceneObject& object = Object();
  if (object.ChildrenVersion() == _seenVersion) return;
  _seenVersion = object.ChildrenVersion();
  bool same = _seenChildren.size() == object.ChildCount();
  // `same` in the condition stops the loop at the first difference and keeps it from indexing the
  // remembered list when the counts differ.
  for (size_t i = 0; same && i < object.ChildCount(); ++i) {
    const SceneObject* child = &object.ChildAt(i);
    same = _seenChildren[i].first == child && _seenChildren[i].second == child->ActiveSelf();
  }
  if (same) return;
  _seenChildren.clear();
  for (size_t i = 0; i < object.ChildCount(); ++i) {
    const SceneObject* child = &object.ChildAt(i);
    _seenChildren.emplace_back(child, child->ActiveSelf());
  }
  SetDirty();
}

// Relies on the alignments being numbered row by row in threes: index 5 is column 2 and row 1,
// which gives 1 on the x axis and 0.5 on the y axis.
float LayoutGroup::AlignmentOnAxis(int axis) const {
  int index = static_cast<int>(_alignment);
  return static_cast<float>(axis == 0 ? index % 3 : index / 3) * 0.5f;
}

// With 100 available, content of 60 and padding of 10 on both sides, 20 are spare; centred, the
// content starts at 10 + 20 * 0.5 = 20. Content that is too large makes the spare room negative,
// and it then overflows according to the alignment.
float LayoutGroup::StartOffset(int axis, float requiredWithoutPadding) const {
  float required = requiredWithoutPadding + PaddingOf(axis);
  float available = Axis(Transform().Size(), axis);
  return PaddingStart(axis) + (available - required) * AlignmentOnAxis(axis);
}

// `position` runs from the parent's left edge, or down from its top edge, to the child's near
// edge. Both anchors go to that edge, which makes the size delta the child's size on this axis.
// Without a `size` the child's own size delta stays.
void LayoutGroup::PlaceChild(SceneObject& child, int axis, float position, std::optional<float> size, float scale) {
  auto& rect = child.Transform();
  Vector2 anchorMin = rect.AnchorMin(), anchorMax = rect.AnchorMax();
  float edge = axis == 0 ? 0 : 1;
  SetAxis(anchorMin, axis, edge);
  SetAxis(anchorMax, axis, edge);
  rect.SetAnchors(anchorMin, anchorMax);
  Vector2 sizeDelta = rect.SizeDelta();
  if (size) SetAxis(sizeDelta, axis, *size);
  rect.SetSizeDelta(sizeDelta);
  float extent = Axis(sizeDelta, axis), pivot = Axis(rect.Pivot(), axis);
  Vector2 anchored = rect.AnchoredPosition();
  // Turns the near edge into the pivot's place: position 20, extent 50 and pivot 0.5 give 45 on x
  // and -45 on y, where down is negative. The extent is scaled because a child scales about its
  // pivot.
  SetAxis(anchored, axis, axis == 0 ? position + extent * pivot * scale : -position - extent * (1 - pivot) * scale);
  rect.SetAnchoredPosition(anchored);
}

void LinearLayoutGroup::Describe(Members<LinearLayoutGroup>& members) {
  members.Base<LayoutGroup>()
      .Property("spacing", &LinearLayoutGroup::Spacing, &LinearLayoutGroup::SetSpacing)
      .Property("childControlWidth", &LinearLayoutGroup::ChildControlWidth, &LinearLayoutGroup::SetChildControlWidth)
      .Property("childControlHeight", &LinearLayoutGroup::ChildControlHeight, &LinearLayoutGroup::SetChildControlHeight)
      .Property("childForceExpandWidth", &LinearLayoutGroup::ChildForceExpandWidth,
                &LinearLayoutGroup::SetChildForceExpandWidth)
      .Property("childForceExpandHeight", &LinearLayoutGroup::ChildForceExpandHeight,
                &LinearLayoutGroup::SetChildForceExpandHeight)
      .Property("childScaleWidth", &LinearLayoutGroup::ChildScaleWidth, &LinearLayoutGroup::SetChildScaleWidth)
      .Property("childScaleHeight", &LinearLayoutGroup::ChildScaleHeight, &LinearLayoutGroup::SetChildScaleHeight);
}

float LinearLayoutGroup::ChildScale(SceneObject& child, int axis) const {
  if (!_scale[axis]) return 1;
  Vector3 scale = child.Transform().LocalScale();
  return axis == 0 ? scale.x : scale.y;
}

// A child whose size is not controlled reports its present size as both minimum and preferred.
// Forced expansion still gives it a flexible share, which widens its slot but not the child.
AxisSizes LinearLayoutGroup::ChildSizes(SceneObject& child, int axis) const {
  AxisSizes sizes;
  if (!_control[axis]) {
    float size = Axis(child.Transform().Size(), axis);
    sizes = {size, size, 0};
  } else {
    sizes = LayoutUtility::Sizes(child, axis);
  }
  if (_expand[axis]) sizes.flexible = std::max(sizes.flexible, 1.0f);
  return sizes;
}

void LinearLayoutGroup::Measure(int axis) {
  float padding = PaddingOf(axis);
  float totalMin = padding, totalPreferred = padding, totalFlexible = 0;
  // True for the axis across the row or column: x for a vertical group, y for a horizontal one.
  // Across, the largest child decides; along, the children add up.
  bool across = _vertical != (axis == 1);
  auto children = LayoutChildren();
  for (SceneObject* child : children) {
    AxisSizes sizes = ChildSizes(*child, axis);
    float scale = ChildScale(*child, axis);
    if (across) {
      totalMin = std::max(sizes.min * scale + padding, totalMin);
      totalPreferred = std::max(sizes.preferred * scale + padding, totalPreferred);
      totalFlexible = std::max(sizes.flexible, totalFlexible);
    } else {
      totalMin += sizes.min * scale + _spacing;
      totalPreferred += sizes.preferred * scale + _spacing;
      totalFlexible += sizes.flexible;
    }
  }
  // The loop adds a spacing after each child, one too many: children of 30 and 50 with spacing 10
  // and padding 20 make 110. Without children none was added, and only the padding remains.
  if (!across && !children.empty()) {
    totalMin -= _spacing;
    totalPreferred -= _spacing;
  }
  _total[axis] = {totalMin, std::max(totalMin, totalPreferred), totalFlexible};
}

void LinearLayoutGroup::Apply(int axis) {
  float size = Axis(Transform().Size(), axis);
  bool across = _vertical != (axis == 1);
  float alignment = AlignmentOnAxis(axis);
  auto children = LayoutChildren();
  if (across) {
    float inner = size - PaddingOf(axis);
    for (SceneObject* child : children) {
      AxisSizes sizes = ChildSizes(*child, axis);
      float scale = ChildScale(*child, axis);
      // With 100 inside, a child of minimum 20 and preferred 60 gets 60, or 100 if it is flexible;
      // with 10 inside it keeps its 20 and overflows. The inner max keeps the upper bound from
      // falling below the lower one, which std::clamp requires.
      float required = std::clamp(inner, sizes.min, std::max(sizes.min, sizes.flexible > 0 ? size : sizes.preferred));
      float start = StartOffset(axis, required * scale);
      if (_control[axis]) {
        PlaceChild(*child, axis, start, required, scale);
      } else {
        float offset = (required - Axis(child->Transform().Size(), axis)) * alignment;
        PlaceChild(*child, axis, start + offset, std::nullopt, scale);
      }
    }
    return;
  }
  const AxisSizes& total = _total[axis];
  float position = PaddingStart(axis), flexibleShare = 0;
  float surplus = size - total.preferred;
  if (surplus > 0) {
    // Room beyond the preferred total either goes to flexible children or, when there are none,
    // shifts the whole block by the alignment. The padding is taken off because StartOffset adds
    // it again.
    if (total.flexible == 0)
      position = StartOffset(axis, total.preferred - PaddingOf(axis));
    else
      flexibleShare = surplus / total.flexible;
  }
  float lerp = 0;
  // Between minimum and preferred, children grow in step: a size of 80 between 60 and 100 gives
  // 0.5, so a child of 20 to 40 gets 30. The check avoids dividing by zero.
  if (total.min != total.preferred) lerp = std::clamp((size - total.min) / (total.preferred - total.min), 0.0f, 1.0f);
  for (SceneObject* child : children) {
    AxisSizes sizes = ChildSizes(*child, axis);
    float scale = ChildScale(*child, axis);
    float childSize = sizes.min + (sizes.preferred - sizes.min) * lerp + sizes.flexible * flexibleShare;
    if (_control[axis]) {
      PlaceChild(*child, axis, position, childSize, scale);
    } else {
      // The child keeps its size and is aligned within its slot.
      float offset = (childSize - Axis(child->Transform().Size(), axis)) * alignment;
      PlaceChild(*child, axis, position + offset, std::nullopt, scale);
    }
    // Advances by the slot, not by the child's own size, so later children keep their places even
    // where one does not fill its slot.
    position += childSize * scale + _spacing;
  }
}

}  // namespace orbisk::engine::ui

ORBISK_REGISTER_MEMBERS(orbisk::engine::ui::LayoutGroup)
ORBISK_REGISTER_MEMBERS(orbisk::engine::ui::LinearLayoutGroup)
ORBISK_REGISTER_COMPONENT(orbisk::engine::ui::HorizontalLayoutGroup)
ORBISK_REGISTER_COMPONENT(orbisk::engine::ui::VerticalLayoutGroup)
