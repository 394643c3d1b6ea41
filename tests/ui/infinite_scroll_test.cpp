#include <chrono>
#include <cmath>
#include <map>

#include <gtest/gtest.h>

#include "core/errors.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/scrollbar.h"
#include "list_fixture.h"

namespace orbisk::ui_test {
namespace {

using engine::Handle;
using engine::SceneObject;

struct Lists : ::testing::TestWithParam<Layout>, ListTest {
  Lists() : ListTest(GetParam()) {}

  // Neighbouring rows follow each other one spacing apart, in index order, and cover the viewport.
  void ExpectTiled(float gap) {
    auto rows = Placement();
    ASSERT_FALSE(rows.empty());
    int previous = -1;
    float bottom = 0;
    for (const auto& [index, rect] : rows) {
      if (previous >= 0) {
        EXPECT_EQ(index, previous + 1);
        EXPECT_NEAR(bottom - rect.Top(), gap, 0.01f) << "between rows " << previous << " and " << index;
      }
      previous = index;
      bottom = rect.y;
    }
    const Rect& first = rows.begin()->second;
    const Rect& last = rows.rbegin()->second;
    if (rows.begin()->first > 0) EXPECT_GE(first.Top(), area.Top() - 0.01f) << "the top is covered";
    EXPECT_LE(first.y, area.Top() + gap + 0.01f) << "no row lies wholly above the window";
    if (rows.rbegin()->first < list->ItemCount() - 1) EXPECT_LE(last.y, area.y + 0.01f) << "the bottom is covered";
    EXPECT_GE(last.Top(), area.y - gap - 0.01f) << "no row lies wholly below the window";
  }
};

TEST_P(Lists, AHundredThousandRowsHoldAScreenfulAndAFlingStaysCheap) {
  Make(100000, [](InfiniteScroll& l) { l.spacing = 8; });
  Frames(2);
  ASSERT_FALSE(list->VisibleObjs().empty());
  ExpectTiled(8);
  int screenful = static_cast<int>(list->VisibleObjs().size());
  // A screenful: the viewport over the shortest row, plus one at each edge.
  EXPECT_LE(screenful, static_cast<int>(area.height / (86 + 8)) + 2);

  // Flings down: fast drags, each released to run on by inertia.
  double worst = 0, total = 0;
  int frames = 0;
  for (int fling = 0; fling < 12; ++fling) {
    input.Drag(*canvas, {Centre().x, area.y + 150}, {Centre().x, area.Top() - 150}, 4, 0, 1.0 / 30);
    for (int i = 0; i < 20; ++i) {
      auto start = std::chrono::steady_clock::now();
      Frame();
      double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
      worst = std::max(worst, ms);
      total += ms;
      ++frames;
    }
  }
  int far = list->GetVisibleIndexList().front();
  EXPECT_GT(far, 100) << "the flings went a long way down";
  ExpectTiled(8);
  // And back up: rows come in above the first one, which moves the content under the finger without a jump.
  for (int fling = 0; fling < 3; ++fling) {
    input.Drag(*canvas, {Centre().x, area.Top() - 150}, {Centre().x, area.y + 150}, 4, 0, 1.0 / 30);
    Frames(20);
  }
  EXPECT_LT(list->GetVisibleIndexList().front(), far - 20);
  ExpectTiled(8);
  // Views are made only until the pool holds a screenful: every other row reuses one.
  EXPECT_LE(RowObjects(), 2 * screenful + 2);
  RecordProperty("rowObjects", RowObjects());
  RecordProperty("flingFrameMeanMs", std::to_string(total / frames));
  RecordProperty("flingFrameWorstMs", std::to_string(worst));
  std::printf("[figures] %s: %d row objects for 100000 rows; fling frame mean %.3f ms, worst %.3f ms\n",
              GetParam() == Layout::Phone ? "phone" : "pc", RowObjects(), total / frames, worst);
  EXPECT_TRUE(filler->misuse.empty());
}

TEST_P(Lists, ReturnsToItsPlaceAfterScrollingAwayAndAfterBeingHidden) {
  Make(100000, [](InfiniteScroll& l) {
    l.spacing = 6;
    l.padding = {0, 0, 20, 20};
  });
  Frames(2);
  list->GoToListItem(4321);
  input.Drag(*canvas, Centre(), {Centre().x, Centre().y + 137}, 5, 0, 1.0 / 30);
  Frames(200);  // until inertia has died down
  auto before = Placement();
  ScrollPosition saved = list->SaveScrollPosition();
  EXPECT_EQ(saved.scrolToIndex, before.begin()->first);

  list->GoToListItem(90000);
  Frames(3);
  EXPECT_EQ(list->GetVisibleIndexList().front(), 90000);
  list->RefreshContent(saved);
  Frames(2);
  auto back = Placement();
  ASSERT_EQ(back.size(), before.size());
  for (const auto& [index, rect] : before) {
    ASSERT_TRUE(back.count(index)) << index;
    EXPECT_NEAR(back[index].y, rect.y, 0.01f) << index;
  }

  int made = RowObjects();
  viewport->SetActive(false);
  Frames(3);
  viewport->SetActive(true);
  Frames(3);
  list->RefreshContent();
  Frames(2);
  auto shown = Placement();
  for (const auto& [index, rect] : before) EXPECT_NEAR(shown[index].y, rect.y, 0.01f) << index;
  EXPECT_EQ(RowObjects(), made) << "the views were kept, not made again";
}

// A list rebuilt, as a tab opened again rebuilds it, shows its rows in the views its filler made before; a list
// handed another filler makes that filler's own views.
TEST_P(Lists, ARebuildReusesItsFillersViewsAndAnotherFillerMakesItsOwn) {
  Make(500, [](InfiniteScroll& l) { l.spacing = 8; });
  Frames(2);
  const int made = RowObjects();
  ASSERT_GT(made, 0);
  for (int i = 0; i < 3; ++i) {
    list->RebuildContent(*filler);
    Frames(2);
    ExpectTiled(8);
  }
  EXPECT_EQ(RowObjects(), made) << "the rows came back in the same views";
  EXPECT_TRUE(filler->misuse.empty());

  auto other = engine::SceneObject::CreateRect("Other", root)->AddComponent<RowFiller>();
  other->count = 40;
  list->RebuildContent(*other);
  Frames(2);
  EXPECT_GT(other->made, 0) << "the new filler's rows are its own views";
  EXPECT_EQ(static_cast<size_t>(other->made), list->VisibleObjs().size() + list->PooledCount())
      << "every view the list holds is the new filler's";
  EXPECT_TRUE(other->misuse.empty());
}

INSTANTIATE_TEST_SUITE_P(BothLayouts, Lists, ::testing::Values(Layout::Phone, Layout::Pc), LayoutName);

}  // namespace
}  // namespace orbisk::ui_test
