/*
 * Runs a HorizontalInfinityScrollView, a strip whose cells show a ring of entries, through
 * filling, resizing, dragging, tapping and stepping, in both layouts. The fixture builds a strip
 * 500 units wide with cells 100 wide, and Fill hands it the entries and a callback that appends
 * each reported index to `selected`. The tests compare that record with the cells: their number,
 * their places and the entry in the centre. The report comes before the glide ends, so the centre
 * is looked at only once IsSnapping() turns false.
 */
#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "list_fixture.h"
#include "ui/lists/horizontal_infinity_scroll_view.h"

namespace orbisk::ui_test {
namespace {

using engine::Handle;
using engine::SceneObject;

struct Carousel : ::testing::TestWithParam<Layout>, ListTest {
  Handle<HorizontalInfinityScrollView> strip;
  std::vector<int> selected;

  Carousel() : ListTest(GetParam()) {
    auto object = SceneObject::CreateRect("Strip", root);
    auto& t = object->Transform();
    t.SetAnchors({0, 0}, {0, 0});
    t.SetAnchoredPosition(Centre());
    t.SetSizeDelta({500, 120});
    object->AddComponent<engine::ui::Image>();
    auto cells = SceneObject::CreateRect("Cells", object);
    cells->Transform().SetSizeDelta({0, 0});
    // The template lies inactive under the root and not among the cells, so counting the children
    // of Cells counts real cells only.
    auto cell = SceneObject::CreateRect("Cell", root);
    cell->Transform().SetSizeDelta({100, 100});
    cell->SetActive(false);
    auto content = cell->AddComponent<ColorContent>();
    strip = object->AddComponent<HorizontalInfinityScrollView>();
    strip->m_Content = cells;
    strip->m_ViewArea = object;
    strip->m_ContentTemplate = content;
    strip->m_ItemSize = {100, 100};
  }

  // Filling by itself reports nothing: `selected` grows only through drags, taps and steps. A
  // second call replaces the entries but does not clear `selected`.
  void Fill(int entries, int selectedIndex) {
    std::vector<Ref<InfinityScrollData>> data;
    data.reserve(static_cast<std::size_t>(entries));
    for (int i = 0; i < entries; ++i) data.push_back(MakeRef<ColorData>(engine::Color{0.1f * float(i), 0, 0, 1}));
    strip->Initialize(std::move(data), selectedIndex, [this](int index) { selected.push_back(index); });
  }
  std::vector<int> Entries() const {
    std::vector<int> entries;
    for (const auto& cell : strip->Cells()) entries.push_back(cell->Index());
    return entries;
  }
  float X(size_t cell) const { return strip->Cells()[cell]->Transform().AnchoredPosition().x; }
  // The cells stand one width apart, left to right, with consecutive entries of the ring.
  void ExpectRing(int entries) const {
    // Starts at the second cell, so a strip of one cell or none passes unchecked. With 5 entries,
    // entry 4 must be followed by (4 + 1) % 5 = 0.
    for (size_t i = 1; i < strip->Cells().size(); ++i) {
      EXPECT_NEAR(X(i) - X(i - 1), 100, 0.01f);
      EXPECT_EQ(strip->Cells()[i]->Index(), (strip->Cells()[i - 1]->Index() + 1) % entries);
    }
  }
  // Position 0 is the middle of the strip. While the strip stands between two cells the handle
  // returned is empty, hence the ASSERT_TRUE before Index() is read.
  Handle<InfinityScrollContent> Centred() const {
    for (const auto& cell : strip->Cells())
      if (std::abs(cell->Transform().AnchoredPosition().x) < 0.01f) return cell;
    return {};
  }
};

TEST_P(Carousel, FillsAnOddRingAroundTheSelectedEntry) {
  Fill(5, 0);
  ASSERT_EQ(strip->Cells().size(), 7u);
  EXPECT_FLOAT_EQ(X(0), -300);
  // Seven cells for five entries: the fourth cell is the centre with entry 0, and entries 2 and 3
  // each appear twice, once at either end.
  EXPECT_EQ(Entries(), (std::vector<int>{2, 3, 4, 0, 1, 2, 3}));
  ASSERT_TRUE(Centred());
  EXPECT_EQ(Centred()->Index(), 0);
  strip->m_HorizontalSpacing = 25;  // 500 / 125 = 4, and 4 + 2 is even: one more
  Fill(5, 4);
  Frame();
  ASSERT_EQ(strip->Cells().size(), 7u);
  EXPECT_EQ(Centred()->Index(), 4);
}

TEST_P(Carousel, AStripFilledBeforeItsLayoutCoversTheWidthItIsLaidOutTo) {
  // Stretched over a parent 700 wide: its size comes only from the layout.
  auto& t = strip->Transform();
  // Anchored to both sides with no extra width, the strip is as wide as its parent. Fill follows
  // without a frame between, so the strip can't count on a layout already done.
  t.SetAnchors({0, 0}, {1, 0});
  t.SetSizeDelta({0, 120});
  root->Transform().SetSizeDelta({700, 300});
  Fill(9, 4);
  EXPECT_EQ(strip->Cells().size(), 9u) << "700 / 100 = 7 cells seen, one more on each side";
  root->Transform().SetSizeDelta({1100, 300});  // the window grows
  Frame();
  EXPECT_EQ(strip->Cells().size(), 13u);
  ASSERT_TRUE(Centred());
  EXPECT_EQ(Centred()->Index(), 4) << "refilled around the same entry";
}

TEST_P(Carousel, DragsRecycleCellsOnTheFlyAndSnapTheNearestIntoTheCentre) {
  Fill(5, 0);
  Frame();
  auto cells = strip->Cells();
  // Far to the left, more than the whole strip: cells pass from side to side as the finger goes.
  input.Drag(*canvas, Centre(), {Centre().x - 730, Centre().y}, 12, 0, 1.0 / 30);
  // One report for the whole drag, although more than seven cells' widths went by.
  ASSERT_EQ(selected.size(), 1u);
  ExpectRing(5);
  EXPECT_EQ(strip->Content()->ChildCount(), 7u) << "no cell made or destroyed";
  // The handles taken before the drag must all still be in the strip, whatever their order now.
  for (const auto& cell : cells) EXPECT_NE(std::ranges::find(strip->Cells(), cell), strip->Cells().end());
  // Bounded, so a glide that never ends fails the checks below instead of hanging the test.
  for (int i = 0; i < 60 && strip->IsSnapping(); ++i) Frame();
  ASSERT_TRUE(Centred());
  EXPECT_EQ(Centred()->Index(), selected.back()) << "the reported entry glides into the centre";
  ExpectRing(5);

  // Back to the right.
  input.Drag(*canvas, Centre(), {Centre().x + 380, Centre().y}, 8, 0, 1.0 / 30);
  for (int i = 0; i < 60 && strip->IsSnapping(); ++i) Frame();
  ASSERT_EQ(selected.size(), 2u);
  EXPECT_EQ(Centred()->Index(), selected.back());
  ExpectRing(5);
}

TEST_P(Carousel, ATapReportsAtOnceAndArrowsStepRoundTheRing) {
  Fill(5, 0);
  Frame();
  auto right = strip->Cells()[5];  // entry 2, two cells right of the centre
  right->OnContentClick();
  EXPECT_EQ(selected, (std::vector<int>{2})) << "reported before the glide";
  EXPECT_TRUE(strip->IsSnapping());
  for (int i = 0; i < 60 && strip->IsSnapping(); ++i) Frame();
  // The tapped cell itself has moved to the centre; it's the same handle, not another cell showing
  // entry 2.
  EXPECT_EQ(Centred(), right);

  selected.clear();
  for (int i = 0; i < 5; ++i) {
    strip->DragToNext();
    // Each step is left to finish before the next one starts from the newly centred entry.
    for (int f = 0; f < 60 && strip->IsSnapping(); ++f) Frame();
  }
  EXPECT_EQ(selected, (std::vector<int>{3, 4, 0, 1, 2}));
  strip->DragToPrev();
  // One step back from entry 2, read without waiting for a frame.
  EXPECT_EQ(selected.back(), 1);
}

TEST_P(Carousel, AnEmptyListLeavesAnEmptyStrip) {
  // Filled first, so that the empty list has cells to take away.
  Fill(3, 1);
  Fill(0, 0);
  Frame();
  EXPECT_TRUE(strip->Cells().empty());
  strip->DragToNext();
  input.Drag(*canvas, Centre(), {Centre().x - 200, Centre().y}, 4, 0, 1.0 / 30);
  Frame();
  EXPECT_TRUE(selected.empty());
}

INSTANTIATE_TEST_SUITE_P(BothLayouts, Carousel, ::testing::Values(Layout::Phone, Layout::Pc), LayoutName);

}  // namespace
}  // namespace orbisk::ui_test
