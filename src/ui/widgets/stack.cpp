/*
 * Turns template attributes into settings of a layout group and lays children out where the plain
 * layout does not suit the room at hand. Widths belong to axis 0 and heights to axis 1, and some
 * choices depend on sizes known only once a layout is under way. A column finds its column count
 * while it applies heights, and a row takes its direction from its width. Both keep the result,
 * raise _turned and ask for another layout, and OnTreeChanged then lowers the flag and marks the
 * stack dirty.
 */
#include "ui/widgets/stack.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "core/errors.h"
#include "engine/scene/scene_object_helpers.h"
#include "engine/scene/stage.h"
#include "engine/templates/component_members.h"
#include "engine/ui/change_watch.h"
#include "engine/ui/content_size_fitter.h"
#include "engine/ui/layout_rebuilder.h"
#include "ui/theme/theme.h"
#include "ui/widgets/kit_button.h"
#include "ui/widgets/kit_sizing.h"
#include "ui/widgets/panel.h"

namespace orbisk {
namespace kit {
namespace {

using engine::ui::ChildAlignment;

// Where a column (first) or a row (second) puts its block for each word.
struct AlignWord {
  std::string_view word;
  ChildAlignment column, row;
};
// The same word can differ by direction: "top" centres a column's block across its width but puts
// a row's block at the left, while "middle" and "bottom" mean the same for both.
constexpr std::array kAlignments{
    AlignWord{"start", ChildAlignment::UpperLeft, ChildAlignment::MiddleLeft},
    AlignWord{"center", ChildAlignment::UpperCenter, ChildAlignment::MiddleCenter},
    AlignWord{"end", ChildAlignment::UpperRight, ChildAlignment::MiddleRight},
    AlignWord{"middle", ChildAlignment::MiddleCenter, ChildAlignment::MiddleCenter},
    AlignWord{"bottom", ChildAlignment::LowerCenter, ChildAlignment::LowerCenter},
    AlignWord{"top", ChildAlignment::UpperCenter, ChildAlignment::UpperLeft},
};

// The base is chosen at compile time, so one list of attributes serves both stacks. Apart from
// gap, the attributes read back as empty or false whatever was set, because the words themselves
// are not kept.
template <class T>
void DescribeStack(engine::Members<T>& members) {
  members
      .template Base<std::conditional_t<std::is_same_v<T, Column>, engine::ui::VerticalLayoutGroup,
                                        engine::ui::HorizontalLayoutGroup>>()
      .Property(
          "gap", [](const T& s) { return StackSettings::Gap(s); },
          [](T& s, const std::string& v) { StackSettings::SetGap(s, v); })
      .Property(
          "pad", [](const T&) { return std::string(); },
          [](T& s, const std::string& v) { StackSettings::SetPad(s, v); })
      .Property(
          "align", [](const T&) { return std::string(); },
          [](T& s, const std::string& v) { StackSettings::SetAlign(s, v); })
      .Property(
          "look", [](const T&) { return std::string(); },
          [](T& s, const std::string& v) { StackSettings::SetLook(s, v); })
      .Property(
          "fit", [](const T&) { return false; }, [](T& s, const bool& v) { StackSettings::SetFit(s, v); });
  Sizing::Describe(members);
}

}  // namespace

// The fraction is cut off: a spacing of 12.5 reads back as "12".
std::string StackSettings::Gap(const engine::ui::LinearLayoutGroup& stack) {
  return std::to_string(static_cast<int>(stack.Spacing()));
}

void StackSettings::SetGap(engine::ui::LinearLayoutGroup& stack, const std::string& gap) {
  stack.SetSpacing(Theme::Gap(gap));
}

void StackSettings::SetPad(engine::ui::LinearLayoutGroup& stack, const std::string& pad) {
  float value = Theme::Gap(pad);
  stack.SetPadding({.left = value, .bottom = value, .right = value, .top = value});
}

// The word is resolved once, for the direction the stack has at the time of the call. An unknown
// word throws before the alignment is touched.
void StackSettings::SetAlign(engine::ui::LinearLayoutGroup& stack, const std::string& align) {
  auto it = std::ranges::find_if(kAlignments, [&](const AlignWord& entry) { return entry.word == align; });
  if (it == kAlignments.end())
    throw ArgumentError("'" + align + "' is no alignment: start, center, end, middle, bottom, top");
  stack.SetAlignment(stack.Vertical() ? it->column : it->row);
}

// The panel sits on the stack's own object, where BackColumns looks for it. Setting a second look
// reuses the same panel.
void StackSettings::SetLook(engine::ui::LinearLayoutGroup& stack, const std::string& look) {
  engine::GetOrAddComponent<Panel>(stack.Object())->SetLook(look);
}

void StackSettings::SetFit(engine::ui::LinearLayoutGroup& stack, bool fit) {
  auto fitter = engine::GetOrAddComponent<engine::ui::ContentSizeFitter>(stack.Object());
  auto mode = fit ? engine::ui::FitMode::PreferredSize : engine::ui::FitMode::Unconstrained;
  fitter->SetVerticalFit(mode);
  // A column's width is left alone, since it comes from the parent; a row fits on both axes.
  if (!stack.Vertical()) fitter->SetHorizontalFit(mode);
}

}  // namespace kit

void Column::Describe(engine::Members<Column>& members) {
  kit::DescribeStack(members);
  members.Property(
      "wrap", [](const Column& c) { return c.wrap; }, &Column::SetWrap);
}

// An unknown side throws before anything changes. Clearing the side gives the panel its whole
// rectangle back at once; _columns may keep an old count, which does no harm because Measure and
// Apply test for an empty wrap first.
void Column::SetWrap(const std::string& side) {
  if (!side.empty() && side != "left" && side != "right")
    throw ArgumentError("'" + side + "' is no side to wrap to: left, right");
  wrap = side;
  if (side.empty()) BackColumns({});
  SetDirty();
}

Column::Column() {
  SetChildControlWidth(true);
  SetChildControlHeight(true);
  SetChildForceExpandWidth(true);
  SetChildForceExpandHeight(false);
}

// Fills each column greedily, in child order. With a height of 100, a spacing of 10 and three
// children of 40, the first two use 90, the third would make 140, and so it opens a second column.
// A child taller than the height still gets a column of its own, and no column is ever empty.
std::vector<std::vector<engine::SceneObject*>> Column::Columns(float height) const {
  std::vector<std::vector<engine::SceneObject*>> columns;
  float used = 0;
  for (engine::SceneObject* child : LayoutChildren()) {
    const float own = engine::ui::LayoutUtility::Sizes(*child, 1).preferred;
    // The half unit absorbs rounding, so that children that just fit do not wrap.
    if (columns.empty() || (!columns.back().empty() && used + Spacing() + own > height + 0.5f)) {
      columns.emplace_back();
      used = own;
    } else {
      used += Spacing() + own;
    }
    columns.back().push_back(child);
  }
  return columns;
}

// Only the minimum height is lowered: the preferred height stays that of a single column, so the
// column asks for full height and wraps when it gets less. The width uses the count found by the
// last height pass.
void Column::Measure(int axis) {
  VerticalLayoutGroup::Measure(axis);
  if (wrap.empty()) return;
  auto& total = _total[axis];
  const float padding = PaddingOf(axis);
  if (axis == 1) {
    // Any height down to its tallest child: the rest goes on in the next column.
    float tallest = 0;
    for (engine::SceneObject* child : LayoutChildren())
      tallest = std::max(tallest, engine::ui::LayoutUtility::Sizes(*child, 1).min);
    total.min = std::min(total.min, tallest + padding);
  } else if (_columns > 1) {
    // Padding counts once and the rest per column: a width of 120 with padding 20 and spacing 10
    // becomes 100 * 2 + 10 + 20 = 230 for two columns.
    const auto across = [&](float one) { return (one - padding) * _columns + Spacing() * (_columns - 1) + padding; };
    total.min = across(total.min);
    total.preferred = across(total.preferred);
  }
}

// With one column the base class does the placing. With more, the width pass sizes the children
// and the height pass, which knows the columns, sets both positions.
void Column::Apply(int axis) {
  if (wrap.empty() || _columns == 1) {
    VerticalLayoutGroup::Apply(axis);
  } else if (axis == 0) {
    // Every child in the width of one column; which column it stands in follows from the heights.
    const float width = (Transform().Size().x - PaddingOf(0) - Spacing() * (_columns - 1)) / _columns;
    for (engine::SceneObject* child : LayoutChildren()) {
      const auto sizes = engine::ui::LayoutUtility::Sizes(*child, 0);
      const bool flexible = ChildForceExpandWidth() || sizes.flexible > 0;
      // A child never goes below its minimum, even if that is wider than the column; one that is
      // not flexible stops at its preferred width.
      const float own = std::clamp(width, sizes.min, std::max(sizes.min, flexible ? width : sizes.preferred));
      PlaceChild(*child, 0, PaddingStart(0) + (width - own) * AlignmentOnAxis(0), own, 1);
    }
  }
  if (wrap.empty() || axis != 1) return;
  const auto columns = Columns(Transform().Size().y - PaddingOf(1));
  // Without children there are no columns, but the count stays at least 1 because widths are
  // divided by it.
  const int count = std::max(1, static_cast<int>(columns.size()));
  if (count != _columns) {
    // Laid out again at the new width once this layout is done.
    _columns = count;
    _turned = true;
    engine::ui::ChangeWatch::AskAgain(*this, *this);
    Stage().WakeIn(0);
  }
  if (columns.size() < 2) BackColumns({});
  // A single column was already placed by the base class, unless the count has just dropped to
  // one: then the base call above was skipped, and the loop below has to place the children.
  if (columns.size() < 2 && !_turned) return;
  const float width = (Transform().Size().x - PaddingOf(0) - Spacing() * (_columns - 1)) / _columns;
  // Where each column's children begin and end from the top, by the place the column stands in.
  std::vector<std::pair<float, float>> spans(columns.size());
  for (std::size_t c = 0; c < columns.size(); ++c) {
    // Wrapping to the left reverses the places: of three columns the first stands at place 2, the
    // rightmost, and the last at place 0.
    const std::size_t place = wrap == "left" ? columns.size() - 1 - c : c;
    const float left = PaddingStart(0) + static_cast<float>(place) * (width + Spacing());
    // Starting one spacing below zero cancels the spacing added before the first child: two
    // children of 40 with spacing 10 give -10 + 50 + 50 = 90.
    float used = -Spacing();
    for (engine::SceneObject* child : columns[c])
      used += Spacing() + engine::ui::LayoutUtility::Sizes(*child, 1).preferred;
    // Each column is aligned by its own height, so a short last column may begin at another height
    // than the full ones.
    float top = StartOffset(1, used);
    spans[place] = {top, top + used};
    for (engine::SceneObject* child : columns[c]) {
      const float own = engine::ui::LayoutUtility::Sizes(*child, 1).preferred;
      // The width is the one the width pass left, which may still be meant for the previous count
      // until the next layout.
      const float childWidth = child->Transform().Size().x;
      PlaceChild(*child, 0, left + (width - childWidth) * AlignmentOnAxis(0), std::nullopt, 1);
      PlaceChild(*child, 1, top, own, 1);
      top += own + Spacing();
    }
  }
  if (columns.size() >= 2) BackColumns(spans);
}

// Turns spans measured in units from the top into fractions measured from the bottom. In a 200 by
// 100 column without padding, with spacing 10 and spans 0 to 100 and 0 to 60, the pieces meet at x
// = 100: the first covers the left half, the second has x 0.5, y 0.4, width 0.5 and height 0.6.
// Empty spans or a size of zero give no pieces, which means the whole rectangle.
void Column::BackColumns(const std::vector<std::pair<float, float>>& spans) {
  const auto panel = Object().GetComponent<Panel>();
  if (!panel) return;
  const Vector2 size = Transform().Size();
  std::vector<Rect> pieces;
  if (!spans.empty() && size.x > 0 && size.y > 0) {
    const float width =
        (size.x - PaddingOf(0) - Spacing() * static_cast<float>(spans.size() - 1)) / static_cast<float>(spans.size());
    const float padTop = PaddingStart(1), padBottom = PaddingOf(1) - PaddingStart(1);
    for (std::size_t place = 0; place < spans.size(); ++place) {
      // Neighbouring columns meet in the middle of the gap between them; the outer ones reach the edges.
      const float left = place == 0 ? 0 : PaddingStart(0) + place * (width + Spacing()) - Spacing() / 2;
      const float right =
          place + 1 == spans.size() ? size.x : PaddingStart(0) + place * (width + Spacing()) + width + Spacing() / 2;
      // The padding around the children is backed too, but never beyond the column's own edges.
      const float top = std::max(0.0f, spans[place].first - padTop);
      const float bottom = std::min(size.y, spans[place].second + padBottom);
      // Columns of the same span side by side make one piece.
      if (!pieces.empty()) {
        Rect& last = pieces.back();
        // Half a unit of tolerance, turned into a fraction of the height to match what it is
        // compared with.
        if (std::abs(last.Top() - (size.y - top) / size.y) < 0.5f / size.y &&
            std::abs(last.y - (size.y - bottom) / size.y) < 0.5f / size.y) {
          // The last piece is stretched to the new right edge, so any number of equal neighbours
          // ends up as one piece without a seam.
          last.width = right / size.x - last.x;
          continue;
        }
      }
      pieces.push_back({left / size.x, (size.y - bottom) / size.y, (right - left) / size.x, (bottom - top) / size.y});
    }
  }
  panel->SetPieces(std::move(pieces));
}

// The flag is lowered before the stack is marked dirty, so one change of the count asks for one
// further layout.
void Column::OnTreeChanged() {
  VerticalLayoutGroup::OnTreeChanged();
  if (!_turned) return;
  _turned = false;
  SetDirty();
}

void Row::Describe(engine::Members<Row>& members) {
  kit::DescribeStack(members);
  members.Property("narrowBelow", &Row::narrowBelow).Property("middle", &Row::middle);
}

// Without forced expansion, room left over goes to children that ask for it through a flexible
// size.
Row::Row() {
  SetChildControlWidth(true);
  SetChildControlHeight(true);
  SetChildForceExpandWidth(false);
  SetChildForceExpandHeight(false);
  SetAlignment(engine::ui::ChildAlignment::MiddleLeft);
}

// The direction is settled first, so that the base class already works with it; OnResized keeps
// the same order.
void Row::OnEnabled() {
  TurnToWidth();
  HorizontalLayoutGroup::OnEnabled();
}

void Row::OnResized() {
  TurnToWidth();
  HorizontalLayoutGroup::OnResized();
}

void Row::OnTreeChanged() {
  HorizontalLayoutGroup::OnTreeChanged();
  if (!_turned) return;
  _turned = false;
  SetDirty();
}

namespace {

// A button of the kit that shows words (not a picture alone).
bool WordedButton(const engine::SceneObject& child) {
  const auto button = child.GetComponent<KitButton>();
  return button && button->label;
}

}  // namespace

// Takes the largest minimum, preferred and flexible size separately: buttons preferring 80 and 120
// both ask for 120, and if one is flexible both are. It reads the base class's sizes directly,
// past the override that would return the shared ones. The old result is dropped first, so a row
// left with fewer than two such buttons goes back to their own sizes.
void Row::MatchButtons() {
  _buttons.reset();
  engine::ui::AxisSizes alike;
  int count = 0;
  for (engine::SceneObject* child : LayoutChildren()) {
    if (!WordedButton(*child)) continue;
    const auto own = HorizontalLayoutGroup::ChildSizes(*child, 0);
    alike = {std::max(alike.min, own.min), std::max(alike.preferred, own.preferred),
             std::max(alike.flexible, own.flexible)};
    ++count;
  }
  if (count >= 2) _buttons = alike;
}

// Only widths are shared; each button keeps its own height.
engine::ui::AxisSizes Row::ChildSizes(engine::SceneObject& child, int axis) const {
  if (axis == 0 && _buttons && WordedButton(child)) return *_buttons;
  return HorizontalLayoutGroup::ChildSizes(child, axis);
}

void Row::Measure(int axis) {
  if (axis == 0) MatchButtons();
  HorizontalLayoutGroup::Measure(axis);
}

// The middle child is moved after the base class has placed the row, by trading width between
// flexible children. A stacked row has no such middle and is left as it is, as is an index past
// the last child.
void Row::Apply(int axis) {
  if (axis == 0) MatchButtons();
  HorizontalLayoutGroup::Apply(axis);
  if (axis != 0 || Vertical() || middle < 0) return;
  const auto children = LayoutChildren();
  if (static_cast<std::size_t>(middle) >= children.size()) return;
  // Where the child stands and where the middle of the screen is, in the row's own units from its left edge.
  const engine::SceneObject* screen = &Object();
  while (screen->Parent() && screen->Parent()->IsRect()) screen = screen->Parent().Get();
  const Rect row = Transform().WorldRect(), whole = screen->Transform().WorldRect();
  if (row.width <= 0 || Transform().Size().x <= 0) return;
  // World units per unit of the row, so that a scaled canvas gives the same result.
  const float perUnit = row.width / Transform().Size().x;
  std::vector<float> widths;
  for (engine::SceneObject* child : children) widths.push_back(child->Transform().Size().x);
  float start = PaddingStart(0);
  if (!children.empty()) start = children.front()->Transform().WorldRect().x / perUnit - row.x / perUnit;
  float at = start;
  for (int i = 0; i < middle; ++i) at += widths[i] + Spacing();
  // How far the child has to go, positive to the right. In a row as wide as its 400 unit screen,
  // with widths 50, 100 and 250, no spacing and middle 1, the child begins at 50 and should begin
  // at 150, so the shift is 100.
  float shift = ((whole.x + whole.width / 2) - row.x) / perUnit - widths[middle] / 2 - at;
  if (std::abs(shift) < 0.5f) return;
  // The room moves from the flexible children on the one side to the first flexible child on the other.
  const bool right = shift > 0;
  float wanted = std::abs(shift), moved = 0;
  for (std::size_t i = right ? middle + 1 : 0; i < (right ? children.size() : static_cast<std::size_t>(middle)); ++i) {
    const auto sizes = engine::ui::LayoutUtility::Sizes(*children[i], 0);
    if (sizes.flexible <= 0) continue;
    // No child gives more than it has above its minimum. In the example the last child shrinks
    // from 250 to 150 and the first grows to 150; if its minimum were 200 it would give 50, and
    // the middle child would stop halfway.
    const float take = std::min(wanted - moved, std::max(0.0f, widths[i] - sizes.min));
    widths[i] -= take;
    moved += take;
  }
  for (std::size_t i = right ? 0 : middle + 1;
       moved > 0 && i < (right ? static_cast<std::size_t>(middle) : children.size()); ++i)
    if (engine::ui::LayoutUtility::Sizes(*children[i], 0).flexible > 0) {
      widths[i] += moved;
      moved = 0;
    }
  // Nobody on the other side could take the room, so the widths worked out here are dropped and
  // the base class's placing stands.
  if (moved > 0) return;
  for (std::size_t i = 0; i < children.size(); ++i) {
    PlaceChild(*children[i], 0, start, widths[i], 1);
    start += widths[i] + Spacing();
  }
}

// The limit itself still counts as wide enough: with narrowBelow 600 a width of 599 stacks and 600
// does not. Returning when the direction already fits keeps a row from asking for layouts without
// end.
void Row::TurnToWidth() {
  if (narrowBelow <= 0 || !Object().IsRect()) return;
  const bool stacked = Transform().LocalRect().width < narrowBelow;
  if (stacked == Vertical()) return;
  SetVertical(stacked);
  _turned = true;
  engine::ui::ChangeWatch::AskAgain(*this, *this);
  Stage().WakeIn(0);
}

}  // namespace orbisk

ORBISK_REGISTER_COMPONENT(orbisk::Column)
ORBISK_REGISTER_COMPONENT(orbisk::Row)
