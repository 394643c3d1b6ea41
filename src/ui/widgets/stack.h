// Column and Row: the two layouts that templates are built of. gap is the theme's space between children, pad the
// space inside the edges (both "s", "m", "l" or units), align places the children as a block ("start", "center",
// "end"). A column gives its children its whole width and each its own height; a row gives each child its own
// width (a child with flex shares the room left) and centres them across its height. look="…" draws a piece of the
// art kit behind the children (see Panel), fit="true" makes the stack as large as its children need. A row given
// narrowBelow="units" lays its children out one under another while its parent gives it less than that width (for a
// row whose width its parent sets, not one that fits its children). A column given wrap="left" (or "right") that its
// parent gives less height than its children need goes on in further columns on that side, its first children staying
// in the first column, its look drawn behind its columns only. A row given middle="n" keeps its n-th child (counted
// from 0) in the middle of the screen while the flexible children beside it have room to give. The buttons with words
// that a row lays out stand alike: each asks for what the widest asks, and all share the room left where one does,
// so that a row's buttons are as wide as each other whatever their words.
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/ui/layout_group.h"

namespace orbisk {

class Column : public engine::ui::VerticalLayoutGroup {
 public:
  static void Describe(engine::Members<Column>& members);
  Column();

  // The side further columns go to ("left", "right"; empty: never).
  std::string wrap;
  void SetWrap(const std::string& side);

  void Measure(int axis) override;
  void Apply(int axis) override;

 protected:
  void OnTreeChanged() override;

 private:
  // The children in columns of at most the given inner height, each at its preferred height.
  std::vector<std::vector<engine::SceneObject*>> Columns(float height) const;
  // Its look drawn only behind its columns, each from its first child's top to its last child's foot (given from the
  // top, by the place the column stands in); none: behind the whole.
  void BackColumns(const std::vector<std::pair<float, float>>& spans);

  int _columns = 1;
  bool _turned = false;
};

class Row : public engine::ui::HorizontalLayoutGroup {
 public:
  static void Describe(engine::Members<Row>& members);
  Row();

  // The width below which the row stacks its children (0: never).
  float narrowBelow = 0;
  // The child kept in the middle of the screen (-1: none).
  int middle = -1;

  void Measure(int axis) override;
  void Apply(int axis) override;

 protected:
  void OnEnabled() override;
  void OnResized() override;
  void OnTreeChanged() override;
  engine::ui::AxisSizes ChildSizes(engine::SceneObject& child, int axis) const override;

 private:
  void TurnToWidth();
  // The widths its buttons with words ask alike, when it lays out two or more of them.
  void MatchButtons();

  std::optional<engine::ui::AxisSizes> _buttons;

  // Turned while the layout ran (which sets the sizes it hears of): laid out again once that layout is done.
  bool _turned = false;
};

namespace kit {

struct StackSettings {
  static std::string Gap(const engine::ui::LinearLayoutGroup& stack);
  static void SetGap(engine::ui::LinearLayoutGroup& stack, const std::string& gap);
  static void SetPad(engine::ui::LinearLayoutGroup& stack, const std::string& pad);
  static void SetAlign(engine::ui::LinearLayoutGroup& stack, const std::string& align);
  static void SetLook(engine::ui::LinearLayoutGroup& stack, const std::string& look);
  static void SetFit(engine::ui::LinearLayoutGroup& stack, bool fit);
};

}  // namespace kit
}  // namespace orbisk
