// The editor's hand tool and commands over the sample map: painting, erasing and locking cells under the pointer,
// what undo brings back, and the commands that change one cell or all of them.
#include <gtest/gtest.h>

#include "map/editor/map_view_cell_lock_controller.h"
#include "map/editor/map_view_control_controller.h"
#include "map/editor/map_view_filled_decor_cells_controller.h"
#include "map_editor_fixture.h"

namespace orbisk {
namespace {

using Button = IMapEditorInput::Button;
using Key = IMapEditorInput::Key;

TEST_F(MapEditorTest, PaintsErasesAndUndoesUnderThePointer) {
  Open();
  Brush().SetBrushSuite(Suite({kPine, kFir}));
  const auto cell = EmptyCell();
  Click(cell);
  const auto painted = TemplateAt(cell);
  EXPECT_TRUE(painted == kPine.Path || painted == kFir.Path) << painted;
  EXPECT_EQ(History().UndoDescription(), "add decor");
  EXPECT_TRUE(Brush().HasUndo);

  // Dragging on over the same suite's decor leaves it; a fresh click replaces it by the other template.
  Point(cell);
  Hold(Button::Left, true);
  Frames(1);
  const auto entries = History().UndoActions().size();
  Frames(3);
  EXPECT_EQ(History().UndoActions().size(), entries);
  Hold(Button::Left, false);
  Frames(1);
  EXPECT_EQ(TemplateAt(cell), painted == kPine.Path ? kFir.Path : kPine.Path) << "the press itself replaced it";

  Click(cell, Button::Right);
  EXPECT_EQ(TemplateAt(cell), "");
  EXPECT_EQ(History().UndoDescription(), "remove decor");
  Brush().Undo();
  EXPECT_NE(TemplateAt(cell), "");
  Brush().Undo();
  Brush().Undo();
  EXPECT_EQ(TemplateAt(cell), "");
  EXPECT_FALSE(Brush().HasUndo);
  Brush().Redo();
  EXPECT_EQ(TemplateAt(cell), painted);

  // Ctrl on an empty cell records nothing; Space leaves the camera free and edits nothing.
  const auto other = EmptyCell(6);
  const auto before = History().UndoActions().size();
  Hold(Key::LeftCtrl, true);
  Click(other);
  Hold(Key::LeftCtrl, false);
  Hold(Key::Space, true);
  Click(other);
  EXPECT_FALSE(Template().LockCamera());
  Hold(Key::Space, false);
  EXPECT_EQ(History().UndoActions().size(), before);
  EXPECT_EQ(TemplateAt(other), "");
}

TEST_F(MapEditorTest, UndoingAPaintBringsBackTheNeighbourItCovered) {
  Open();
  const auto cell = EmptyCell();
  // A lone pine on a cell that a mountain painted next to it would cover.
  std::vector<orbisk::Point> footprint;
  MapConverter::GetPositions(cell, *kMountain.Offsets, footprint);
  orbisk::Point neighbour{};
  for (const auto p : footprint) {
    if (p != orbisk::Point(cell)) neighbour = p;
  }
  Decor().Add(neighbour, kPine.Path, 90, nullptr);
  Brush().SetBrushSuite(Suite({kMountain}));
  Click(cell);
  EXPECT_EQ(TemplateAt(cell), kMountain.Path);
  EXPECT_EQ(TemplateAt(neighbour), kMountain.Path) << "the mountain took the pine's cell";
  Brush().Undo();
  EXPECT_EQ(TemplateAt(cell), "");
  ASSERT_EQ(TemplateAt(neighbour), kPine.Path);
  EXPECT_EQ(Decor().Get(neighbour)->Rotation, 90);
  Brush().Redo();
  EXPECT_EQ(TemplateAt(neighbour), kMountain.Path);
}

TEST_F(MapEditorTest, LocksWithShiftAndRedoesTheLockItRecorded) {
  Open();
  const auto cell = EmptyCell();
  auto& marks = *View().Get<MapViewCellLockController>();
  Hold(Key::LeftShift, true);
  Click(cell);
  EXPECT_TRUE(Locks().IsLocked(cell));
  EXPECT_TRUE(marks.HasMark(cell));
  EXPECT_EQ(History().UndoDescription(), "change lock");
  const auto entries = History().UndoActions().size();
  Click(cell);
  EXPECT_EQ(History().UndoActions().size(), entries) << "an already locked cell records nothing";
  Brush().Undo();
  EXPECT_FALSE(Locks().IsLocked(cell));
  EXPECT_FALSE(marks.HasMark(cell));
  // Ctrl held now must not turn the recorded lock into an unlock.
  Hold(Key::LeftCtrl, true);
  Brush().Redo();
  EXPECT_TRUE(Locks().IsLocked(cell));
  Click(cell);
  EXPECT_FALSE(Locks().IsLocked(cell)) << "Shift with Ctrl unlocks";
  Hold(Key::LeftCtrl, false);
  Hold(Key::LeftShift, false);
}

TEST_F(MapEditorTest, TheLockCommandFlipsCellsOnTheMapAndIgnoresOthers) {
  Open();
  const auto cell = EmptyCell();
  Brush().LockCell(cell);
  Brush().LockCell(cell);
  Brush().Undo();
  EXPECT_TRUE(Locks().IsLocked(cell)) << "two flips and one undo: flipped once";
  const auto entries = History().UndoActions().size();
  for (const orbisk::Point off :
       {orbisk::Point{-1, 5}, orbisk::Point{5, -1}, orbisk::Point{512, 0}, orbisk::Point{0, 1024}}) {
    Brush().LockCell(off);
  }
  EXPECT_EQ(History().UndoActions().size(), entries);
}

TEST_F(MapEditorTest, RemoveAllAndItsUndoAndTheFilledCellMarkers) {
  Open();
  const auto count = Decor().ToArray().size();
  ASSERT_GT(count, 1000u);
  auto& markers = *View().Get<MapViewFilledDecorCellsController>();
  EXPECT_FALSE(markers.Showing());
  Brush().SetShowFilledCells(true);
  EXPECT_TRUE(markers.Showing());
  Brush().RemoveAll();
  EXPECT_TRUE(Decor().ToArray().empty());
  EXPECT_EQ(markers.Markers(), 0u);
  Brush().Undo();
  EXPECT_EQ(Decor().ToArray().size(), count);
  const auto root = Decor().ToArray().front();
  editor->View().MoveToImmediately(MapPoint(root->Position()));
  Frames(2);
  ASSERT_GT(markers.Markers(), 0u);
  EXPECT_TRUE(markers.Marker(MapPoint(root->Position())));
  EXPECT_EQ(markers.Marker(MapPoint(root->Position()))->Name(), "F_" + root->Position().ToString());
  Brush().SetShowFilledCells(false);
  EXPECT_EQ(markers.Markers(), 0u);
}

}  // namespace
}  // namespace orbisk
