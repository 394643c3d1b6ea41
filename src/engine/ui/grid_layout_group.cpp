/*
 * Measures and places children in equal cells, filled row by row. Width is measured from a column
 * count that the constraint gives, or from a near-square guess when flexible. Height is measured
 * from the rows that follow, which in the flexible case depend on the rectangle's current width,
 * so the horizontal axis has to be settled before the vertical one. Final positions on both axes
 * are set in the vertical Apply.
 */
#include "engine/ui/grid_layout_group.h"

#include <algorithm>
#include <cmath>

#include "engine/templates/component_members.h"

namespace orbisk::engine::ui {

namespace {

// Rounds up for counts of zero or more: 7 children over 3 gives (7 + 2) / 3 = 3. A divisor of zero
// or less yields 0.
int CeilDiv(int a, int b) { return b <= 0 ? 0 : (a + b - 1) / b; }

}  // namespace

void GridLayoutGroup::Describe(Members<GridLayoutGroup>& members) {
  members.Base<LayoutGroup>()
      .Property(
          "cellWidth", [](const GridLayoutGroup& g) { return g._cellSize.x; },
          [](GridLayoutGroup& g, const float& v) {
            g.SetCellSize({v, g._cellSize.y});
          })
      .Property(
          "cellHeight", [](const GridLayoutGroup& g) { return g._cellSize.y; },
          [](GridLayoutGroup& g, const float& v) {
            g.SetCellSize({g._cellSize.x, v});
          })
      .Property(
          "spacingX", [](const GridLayoutGroup& g) { return g._spacing.x; },
          [](GridLayoutGroup& g, const float& v) {
            g.SetSpacing({v, g._spacing.y});
          })
      .Property(
          "spacingY", [](const GridLayoutGroup& g) { return g._spacing.y; },
          [](GridLayoutGroup& g, const float& v) {
            g.SetSpacing({g._spacing.x, v});
          })
      .Property("constraint", &GridLayoutGroup::Constraint, &GridLayoutGroup::SetConstraint)
      .Property("constraintCount", &GridLayoutGroup::ConstraintCount, &GridLayoutGroup::SetConstraintCount);
}

int GridLayoutGroup::ColumnsFor(float width) const {
  // n cells have n - 1 gaps, so one spacing is added to the width before dividing: 320 wide,
  // unpadded, with cells of 100 and spacing 10 gives 330 / 110 = 3. The small extra keeps a float
  // rounding error from losing the last column.
  float columns = std::floor((width - PaddingOf(0) + _spacing.x + 0.001f) / (_cellSize.x + _spacing.x));
  // A cell and spacing that sum to zero divide by zero; the infinite or undefined result falls
  // back to one column.
  if (!std::isfinite(columns)) return 1;
  // The cap comes before the cast because converting a float too large for int is undefined.
  return std::max(1, static_cast<int>(std::min(columns, 1e6f)));
}

void GridLayoutGroup::Measure(int axis) {
  int count = static_cast<int>(LayoutChildren().size());
  if (axis == 0) {
    int minColumns = 1, preferredColumns = 1;
    if (_constraint == GridConstraint::FixedColumnCount) {
      minColumns = preferredColumns = _constraintCount;
    } else if (_constraint == GridConstraint::FixedRowCount) {
      minColumns = preferredColumns = std::max(1, CeilDiv(count, _constraintCount));
    } else {
      // Seven children prefer 3 columns, the square root 2.65 rounded up, while the minimum stays
      // at one.
      preferredColumns = std::max(1, static_cast<int>(std::ceil(std::sqrt(static_cast<float>(count)))));
    }
    auto width = [&](int columns) {
      return PaddingOf(0) + (_cellSize.x + _spacing.x) * static_cast<float>(columns) - _spacing.x;
    };
    _total[0] = {width(minColumns), width(preferredColumns), 0};
    return;
  }
  int rows = 1;
  if (_constraint == GridConstraint::FixedColumnCount)
    rows = CeilDiv(count, _constraintCount);
  else if (_constraint == GridConstraint::FixedRowCount)
    rows = _constraintCount;
  else
    rows = CeilDiv(count, ColumnsFor(Transform().Size().x));
  float height = PaddingOf(1) + (_cellSize.y + _spacing.y) * static_cast<float>(std::max(rows, 1)) - _spacing.y;
  _total[1] = {height, height, 0};
}

void GridLayoutGroup::Apply(int axis) {
  auto children = LayoutChildren();
  int count = static_cast<int>(children.size());
  // This pass only gives children their cell width; their columns wait for the vertical pass.
  if (axis == 0) {
    for (SceneObject* child : children) PlaceChild(*child, 0, 0, _cellSize.x, 1);
    return;
  }
  // Every branch ends at 1 or more, since SetConstraintCount never stores less; the remainder and
  // division below need that.
  int columns = 1;
  if (_constraint == GridConstraint::FixedColumnCount)
    columns = _constraintCount;
  else if (_constraint == GridConstraint::FixedRowCount)
    columns = std::max(1, CeilDiv(count, _constraintCount));
  else
    columns = ColumnsFor(Transform().Size().x);
  // Alignment uses the columns really filled: two children in a five-column grid are aligned as a
  // block two cells wide.
  int shownColumns = std::clamp(columns, 1, std::max(count, 1));
  int shownRows = std::max(1, CeilDiv(count, columns));
  auto across = [](int cells, float size, float spacing) {
    return static_cast<float>(cells) * size + static_cast<float>(cells - 1) * spacing;
  };
  Vector2 required{across(shownColumns, _cellSize.x, _spacing.x), across(shownRows, _cellSize.y, _spacing.y)};
  float startX = StartOffset(0, required.x), startY = StartOffset(1, required.y);
  for (int i = 0; i < count; ++i) {
    // With 3 columns, child 5 goes to column 2 of row 1, both counted from zero.
    int column = i % columns, row = i / columns;
    PlaceChild(*children[i], 0, startX + (_cellSize.x + _spacing.x) * static_cast<float>(column), _cellSize.x, 1);
    PlaceChild(*children[i], 1, startY + (_cellSize.y + _spacing.y) * static_cast<float>(row), _cellSize.y, 1);
  }
  _columns = shownColumns;
}

}  // namespace orbisk::engine::ui

ORBISK_REGISTER_COMPONENT(orbisk::engine::ui::GridLayoutGroup)
