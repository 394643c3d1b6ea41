// GridLayoutGroup: children in cells of one size, filled row by row from the upper left. The number of columns is
// fixed, follows from a fixed number of rows, or (flexible) is as many as fit the width; ColumnCount reports it.
#pragma once

#include "engine/ui/layout_group.h"

namespace orbisk::engine::ui {

enum class GridConstraint { Flexible, FixedColumnCount, FixedRowCount };
ORBISK_ENUM_NAMES(GridConstraint, Flexible, FixedColumnCount, FixedRowCount)

class GridLayoutGroup : public LayoutGroup {
 public:
  static void Describe(Members<GridLayoutGroup>& members);

  Vector2 CellSize() const { return _cellSize; }
  void SetCellSize(Vector2 size) { Setting(_cellSize, size); }
  Vector2 Spacing() const { return _spacing; }
  void SetSpacing(Vector2 spacing) { Setting(_spacing, spacing); }
  GridConstraint Constraint() const { return _constraint; }
  void SetConstraint(GridConstraint constraint) { Setting(_constraint, constraint); }
  int ConstraintCount() const { return _constraintCount; }
  void SetConstraintCount(int count) { Setting(_constraintCount, count < 1 ? 1 : count); }

  // Columns in use as last laid out (at least 1).
  int ColumnCount() const { return _columns; }

  void Measure(int axis) override;
  void Apply(int axis) override;

 private:
  // Columns that fit a width, for the flexible constraint.
  int ColumnsFor(float width) const;

  Vector2 _cellSize{100, 100}, _spacing;
  GridConstraint _constraint = GridConstraint::Flexible;
  int _constraintCount = 2;
  int _columns = 1;
};

}  // namespace orbisk::engine::ui
