// The editor's fills and mask search: how many decors a fill places and how, that multi-cell decors never
// overlap, the share a removal takes, and which cells a mask gives for each way of judging its blocks.
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "map/editor/map_editor_fills.h"
#include "map/editor/map_view_random_fill_controller.h"
#include "map/editor/map_view_texture_mask_controllers.h"
#include "map_editor_fixture.h"

namespace orbisk {
namespace {

TEST(MapEditorFills, SingleCellFillTakesTemplatesAndAnglesInTurn) {
  map_fills::Generator random{7};
  const std::vector<BrushTemplate> templates{kPine, kFir};
  // Half of the 10 × 20 = 200 cells gives the 100 placements asserted next. A wrong count stops
  // the test here, since the tallies below would then mean nothing.
  const auto cells = map_fills::SingleCell(10, 20, 0.5f, templates, random);
  ASSERT_EQ(cells.size(), 100u);
  std::map<std::int32_t, int> perTemplate;
  std::map<float, int> perAngle;
  std::set<std::pair<int, int>> where;
  for (const auto& cell : cells) {
    ++perTemplate[cell->Template];
    ++perAngle[cell->Rotation];
    // The insert reports false for a position already in the set, so a cell filled twice fails
    // here.
    EXPECT_TRUE(where.insert({cell->Position.x, cell->Position.y}).second);
    EXPECT_LT(cell->Position.x, 10);
    EXPECT_LT(cell->Position.y, 20);
  }
  // The keys are indices into the templates list, 0 for kPine and 1 for kFir. Taking both lists in
  // turn makes the tallies exact: 100 / 2 templates = 50 and 100 / 4 angles = 25, whatever
  // positions the generator picks.
  EXPECT_EQ(perTemplate, (std::map<std::int32_t, int>{{0, 50}, {1, 50}}));
  EXPECT_EQ(perAngle, (std::map<float, int>{{0, 25}, {90, 25}, {180, 25}, {270, 25}}));
  EXPECT_EQ(map_fills::SingleCell(10, 20, 2.0f, templates, random).size(), 200u) << "a fraction above 1 is 1";
  EXPECT_TRUE(map_fills::SingleCell(10, 20, -1.0f, templates, random).empty());
}

TEST(MapEditorFills, MultiCellFillNeverOverlapsNorLeavesTheMap) {
  map_fills::Generator random{3};
  const std::vector<BrushTemplate> templates{kMountain};
  const auto cells = map_fills::MultiCell(30, 40, 1.0f, templates, random);
  // No exact count is expected of a multi-cell fill, but an empty one must stop the test, because
  // the loop below would then pass without checking anything.
  ASSERT_FALSE(cells.empty());
  std::set<std::pair<int, int>> taken;
  for (const auto& cell : cells) {
    std::vector<orbisk::Point> footprint;
    // The stored position stands for the whole decor, so it is expanded through the template's
    // offsets and each covered cell is checked for bounds and overlap.
    MapConverter::GetPositions(cell->Position, *kMountain.Offsets, footprint);
    for (const auto p : footprint) {
      EXPECT_TRUE(p.x >= 0 && p.y >= 0 && p.x < 30 && p.y < 40);
      EXPECT_TRUE(taken.insert({p.x, p.y}).second) << "overlap at " << p.x << ", " << p.y;
    }
  }
}

struct Cells final : IWorldToPointConverter {
  // One map cell per 4 × 4 world units.
  orbisk::Point WorldToPoint(Vector3 world) const override {
    // Map y grows as world z falls, hence the minus. The casts drop the fraction: world x = 6, z =
    // -1 gives 1.5 and 0.25, which is cell (1, 0).
    return {static_cast<std::int32_t>(world.x / 4), static_cast<std::int32_t>(-world.z / 4)};
  }
};

TEST(MapEditorFills, CollectsTheCellsOfAColourByEachWayOfJudgingBlocks) {
  // An 8 × 8 mask over 8 × 8 world units: the top-left quarter red, one red pixel in the top-right quarter.
  engine::Image mask(8, 8, engine::Color{0, 0, 0, 1});
  for (int x = 0; x < 4; ++x) {
    // Four bytes make a pixel and the first is red, so raising that byte alone turns opaque black
    // into pure red. At one pixel per world unit, these 4 × 4 pixels are exactly cell (0, 0).
    for (int y = 0; y < 4; ++y) mask.Pixels()[static_cast<std::size_t>(y * 8 + x) * 4] = 255;
  }
  // Pixel (6, 1) lies in cell (1, 0), which thus has one red pixel among sixteen. That cell tells
  // the judging modes apart below.
  mask.Pixels()[static_cast<std::size_t>((1 * 8 + 6) * 4)] = 255;
  const Cells converter;
  const auto collect = [&](TextureMaskEqualsType type, float percent, float accuracy = 0.5f) {
    return map_fills::CollectCells(converter, mask,
                                   {.WorldWidth = 8,
                                    .WorldHeight = 8,
                                    .Accuracy = accuracy,
                                    .Color = {1, 0, 0, 1},
                                    .Threshold = 0.1f,
                                    .EqualsType = type,
                                    .EqualsPercent = percent});
  };
  using P = std::vector<orbisk::Point>;
  EXPECT_EQ(collect(TextureMaskEqualsType::All, 0), (P{{0, 0}}));
  // A single red pixel is enough for cell (1, 0) here, while All above and the half share below
  // both reject it. The vectors are compared in order, so the order of the cells counts too.
  EXPECT_EQ(collect(TextureMaskEqualsType::Any, 0), (P{{0, 0}, {1, 0}}));
  EXPECT_EQ(collect(TextureMaskEqualsType::Percent, 0.5f), (P{{0, 0}}));
  EXPECT_EQ(collect(TextureMaskEqualsType::Percent, 0), P{}) << "every block a hit, no cell with a miss";
  // An accuracy of 0.1 over a width of 8 comes to 0.8 of a block, and the expected answer is an
  // empty list.
  EXPECT_EQ(collect(TextureMaskEqualsType::All, 0, 0.1f), P{}) << "fewer than one block across";
}

TEST_F(MapEditorTest, FillsRemovesAndClearsByLocksAsOneStepEach) {
  Open();
  Brush().SetBrushSuite(Suite({kPine, kFir}));
  // The map is emptied first so that the decor counts below are exact.
  Brush().RemoveAll();
  auto& fill = *View().Get<MapViewRandomFillController>();
  Brush().Fill(0);
  // A fill is finished over several pumps, so decor and history are read after its pending count
  // reaches zero. A fill of nothing still leaves its own history entry.
  PumpUntil([&] { return fill.Pending() == 0; });
  EXPECT_EQ(History().UndoDescription(), "fill random");
  EXPECT_TRUE(Decor().ToArray().empty());

  Brush().Fill(0.01f);
  PumpUntil([&] { return fill.Pending() == 0; });
  const auto filled = Decor().ToArray().size();
  // 524288 × 0.01 is about 5242.9, and the cast cuts it to 5242.
  EXPECT_EQ(filled, static_cast<std::size_t>(512 * 1024 * 0.01f));

  Brush().RemoveFilled(0.5f);
  EXPECT_EQ(History().UndoDescription(), "remove filled random");
  // Integer division rounds the removed half down, so an odd count would keep the larger part.
  // Here 2621 of 5242 go.
  EXPECT_EQ(Decor().ToArray().size(), filled - filled / 2);
  Brush().Undo();
  EXPECT_EQ(Decor().ToArray().size(), filled);

  // A mountain with one locked cell goes; the pines on unlocked cells stay.
  const auto cell = EmptyCell();
  Decor().Add(cell, kMountain.Path, 0, &*kMountain.Offsets);
  std::vector<orbisk::Point> footprint;
  MapConverter::GetPositions(cell, *kMountain.Offsets, footprint);
  Locks().Lock(MapPoint(footprint.front()));
  std::size_t onUnlocked = 0;
  // This has to be counted before the removal. The array holds an entry for each covered cell:
  // with 5242 filled cells, four of mountain and one lock, 5245 entries are unlocked, and 5242
  // remain once the mountain goes as a whole.
  for (const auto& decor : Decor().ToArray()) onUnlocked += Locks().IsLocked(decor->X, decor->Y) ? 0 : 1;
  Brush().RemoveDecorByLockCells();
  EXPECT_EQ(TemplateAt(cell), "");
  EXPECT_EQ(Decor().ToArray().size(), onUnlocked - 3) << "the mountain's three unlocked cells went with it";
  Brush().Undo();
  EXPECT_EQ(TemplateAt(cell), kMountain.Path);
}

TEST_F(MapEditorTest, MaskActionsClearLockAndFillTheMaskedCellsOnly) {
  Open();
  Brush().SetBrushSuite(Suite({kRock}));
  // A mask of 512 × 2048 pixels, white over x from 100 to 110 and z from −200 to −220 (ten columns, ten rows).
  auto image = std::make_shared<engine::Image>(512, 2048, engine::Color{0, 0, 0, 1});
  for (int x = 100; x < 110; ++x) {
    // A cell is one pixel wide and two pixels high in this mask, so rows 200 to 219 are map rows
    // 100 to 109. Cell (105, 104), checked below, is covered by pixel rows 208 and 209.
    for (int y = 200; y < 220; ++y) {
      for (int c = 0; c < 3; ++c)
        image->Pixels()[static_cast<std::size_t>(y * 512 + x) * 4 + static_cast<std::size_t>(c)] = 255;
    }
  }
  TextureMaskActionData data(TextureMaskActionType::Clear, image, engine::Color{1, 1, 1, 1});
  data.Threashold = 0.1f;
  data.EqualsType = TextureMaskEqualsType::All;
  for (std::int32_t x = 100; x < 110; ++x) {
    for (std::int32_t y = 100; y < 110; ++y) Decor().Add({x, y}, kPine.Path, 0, nullptr);
  }
  // This pine stands in a masked row but ten columns beyond the last masked one, so it must
  // survive the clearing.
  Decor().Add({120, 105}, kPine.Path, 0, nullptr);
  // Taken after the decor is set up, so the later comparison sees just what the two mask actions
  // add.
  const auto entries = History().UndoActions().size();
  Brush().ExecuteActionByTextureMask(data);
  EXPECT_EQ(TemplateAt({105, 104}), "");
  EXPECT_EQ(TemplateAt({120, 105}), kPine.Path);
  data.Type = TextureMaskActionType::Lock;
  Brush().ExecuteActionByTextureMask(data);
  EXPECT_TRUE(Locks().IsLocked(105, 104));
  EXPECT_FALSE(Locks().IsLocked(120, 105));
  EXPECT_EQ(History().UndoActions().size(), entries) << "clearing and locking by mask are not recorded";

  data.Type = TextureMaskActionType::Fill;
  // With the full ratio the rock at (105, 104) is certain and not left to chance. The masked cells
  // are still locked from the previous action, and the fill is expected to place decor there all
  // the same.
  data.Ratio = 1;
  Brush().ExecuteActionByTextureMask(data);
  auto& mask = *View().Get<MapViewTextureMaskActionController>();
  PumpUntil([&] { return mask.Pending() == 0; });
  EXPECT_EQ(TemplateAt({105, 104}), kRock.Path);
  // Unlike clearing and locking, the fill can be undone, and one undo takes its rocks away.
  Brush().Undo();
  EXPECT_EQ(TemplateAt({105, 104}), "");

  // A mask laid past the map's edge locks nothing beyond it.
  auto edge = std::make_shared<engine::Image>(512, 2048, engine::Color{1, 1, 1, 1});
  TextureMaskActionData all(TextureMaskActionType::Lock, edge, engine::Color{1, 1, 1, 1});
  all.Threashold = 0.1f;
  all.Accuracy = 0.25f;
  Brush().ExecuteActionByTextureMask(all);
  // Cell (511, 1023) is the last corner of the 512 × 1024 map, so the lock has to reach the very
  // edge.
  EXPECT_TRUE(Locks().IsLocked(511, 1023));
}

}  // namespace
}  // namespace orbisk
