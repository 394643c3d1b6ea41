#include <functional>
#include <limits>
#include <map>
#include <string>

#include <gtest/gtest.h>

#include "core/errors.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/scrollbar.h"
#include "list_fixture.h"

namespace orbisk::ui_test {
namespace {

using engine::Handle;
using engine::SceneObject;

struct ListEdges : ::testing::Test, ListTest {
  ListEdges() : ListTest(Layout::Pc) {}
  float ContentY() const { return content->Transform().AnchoredPosition().y; }
  float ContentX() const { return content->Transform().AnchoredPosition().x; }
};

struct AnchorCase {
  const char* name;
  ScrollDirection direction;
  VerticalAnchor vertical;
  HorizontalAnchor horizontal;
  Vector2 growth;  // where the next item lies on screen
};

const AnchorCase kEdges[] = {
    {"Top", ScrollDirection::Vertical, VerticalAnchor::Top, HorizontalAnchor::Left, {0, -1}},
    {"Bottom", ScrollDirection::Vertical, VerticalAnchor::Bottom, HorizontalAnchor::Left, {0, 1}},
    {"Left", ScrollDirection::Horizontal, VerticalAnchor::Top, HorizontalAnchor::Left, {1, 0}},
    {"Right", ScrollDirection::Horizontal, VerticalAnchor::Top, HorizontalAnchor::Right, {-1, 0}},
};

// A list of `count` rows from the given edge, spacing 5 and paddings 7, 9, 11, 13 (left, right, top, bottom).
struct EdgeList : ListEdges {
  const AnchorCase* edge = nullptr;

  void MakeFrom(const AnchorCase& c, int count, const std::function<void(InfiniteScroll&)>& more = {}) {
    edge = &c;
    if (viewport) viewport->Destroy();
    Frame();
    Make(count, [&](InfiniteScroll& l) {
      l.scrollDir = c.direction;
      l.verticalAnchor = c.vertical;
      l.horizontalAnchor = c.horizontal;
      l.spacing = 5;
      l.padding = {7, 9, 11, 13};
      if (more) more(l);
    });
    Frames(2);
  }
  // Where a row starts, measured from the viewport's start edge along the list's way.
  float StartOf(const Rect& r) const {
    Vector2 g = edge->growth;
    return g.y < 0 ? area.Top() - r.Top() : g.y > 0 ? r.y - area.y : g.x > 0 ? r.x - area.x : area.Right() - r.Right();
  }
  float LengthOf(const Rect& r) const { return edge->growth.y != 0 ? r.height : r.width; }
  float ViewLength() const { return edge->growth.y != 0 ? area.height : area.width; }
  float EndPadding() const { return list->PaddingEnd(); }
  void RunScroll() {
    for (int i = 0; i < 300 && list->IsScrollingTo(); ++i) Frame();
    EXPECT_FALSE(list->IsScrollingTo());
  }
};

TEST_F(EdgeList, EveryStartEdgeTilesItsWayAndRefillsWithoutAJump) {
  for (const auto& c : kEdges) {
    SCOPED_TRACE(c.name);
    MakeFrom(c, 200);
    list->GoToListItem(60);
    Rect item = Placement().at(60);
    float edge = c.growth.y < 0   ? item.Top() - area.Top()
                 : c.growth.y > 0 ? item.y - area.y
                 : c.growth.x > 0 ? item.x - area.x
                                  : item.Right() - area.Right();
    EXPECT_NEAR(edge, 0, 0.01f) << "the item starts at the viewport's start edge";
    ScrollPosition at = list->GetCurrentScrollPosition();
    EXPECT_EQ(at.scrolToIndex, 60);
    at.contentOffset += 37 * (c.growth.x + c.growth.y);  // a little back towards the start
    list->RefreshContent(at);
    auto placed = Placement();
    ASSERT_GE(placed.size(), 3u);
    EXPECT_EQ(placed.begin()->first, 59) << "the item before comes in";
    auto next = std::next(placed.begin());
    Vector2 step = next->second.Center() - placed.begin()->second.Center();
    EXPECT_GT(step.x * c.growth.x + step.y * c.growth.y, 0) << "items follow in the list's direction";

    list->RefreshContent(list->GetCurrentScrollPosition());
    auto again = Placement();
    ASSERT_EQ(again.size(), placed.size());
    for (const auto& [index, rect] : placed) {
      EXPECT_NEAR(again[index].x, rect.x, 0.01f) << index;
      EXPECT_NEAR(again[index].y, rect.y, 0.01f) << index;
    }
  }
}

// An animated scroll puts its item where its anchor says, seen from the list's own start edge; the offset moves that
// place up (vertical lists) or left (horizontal ones) whatever the edge.
TEST_F(EdgeList, AnimatedScrollsPlaceTheirItemByTheAnchorFromEveryEdge) {
  for (const auto& c : kEdges) {
    SCOPED_TRACE(c.name);
    MakeFrom(c, 200);
    list->GoToListItem(60);
    list->ScrollToListItem(61, ListAnchor::End, 0, 500);
    RunScroll();
    Rect r = Placement().at(61);
    EXPECT_NEAR(StartOf(r) + LengthOf(r) + EndPadding(), ViewLength(), 0.6f) << "End: its end and the end padding";

    list->GoToListItem(60);
    list->ScrollToListItem(62, ListAnchor::Middle, 0, 500);
    RunScroll();
    r = Placement().at(62);
    EXPECT_NEAR(StartOf(r) + LengthOf(r) / 2, ViewLength() / 2, 0.6f) << "Middle: its centre in the middle";

    list->GoToListItem(60);
    list->ScrollToListItem(63, ListAnchor::Beginning, 0, 500);
    RunScroll();
    Rect plain = Placement().at(63);
    EXPECT_NEAR(StartOf(plain), 0, 0.6f) << "Beginning: its start at the start edge";

    list->GoToListItem(60);
    list->ScrollToListItem(63, ListAnchor::Beginning, 20, 500);
    RunScroll();
    r = Placement().at(63);
    Vector2 moved{r.x - plain.x, r.y - plain.y};
    if (c.growth.y != 0)
      EXPECT_NEAR(moved.y, 20, 0.6f);
    else
      EXPECT_NEAR(moved.x, -20, 0.6f);
  }
}

TEST_F(EdgeList, ARefillPastTheEndEndsWithTheLastItemAndItsPaddingAtTheViewportsEndFromEveryEdge) {
  for (const auto& c : kEdges) {
    SCOPED_TRACE(c.name);
    MakeFrom(c, 100);
    list->RefreshContent(500, 99.0f);
    RunScroll();
    Rect r = Placement().at(99);
    EXPECT_NEAR(StartOf(r) + LengthOf(r) + EndPadding(), ViewLength(), 0.6f);
  }
}

// The wheel turned towards the start makes room before the first row, so that a list whose window starts at a row
// other than the first moves by the wheel's whole step and not only to the content's start edge.
TEST_F(EdgeList, TheWheelMovesItsWholeStepTowardsTheStartFromEveryEdge) {
  for (const auto& c : kEdges) {
    SCOPED_TRACE(c.name);
    MakeFrom(c, 200, [](InfiniteScroll& l) { l.movementType = engine::ui::MovementType::Clamped; });
    list->GoToListItem(60);
    Frame();
    float before = StartOf(Placement().at(60));
    bool againstScreen = c.growth.y < 0 || c.growth.x < 0;  // Top and Right lists
    input.Wheel(input.ToScreen(*canvas, Centre()), {0, againstScreen ? 1.0f : -1.0f});
    Frame();
    EXPECT_GT(StartOf(Placement().at(60)) - before, 100) << "moved beyond the room of one padding and spacing";
  }
}

// The list's own bar reads the same share for mirrored lists: the part of the first row scrolled past counts the same
// way from either edge of an axis.
TEST_F(EdgeList, TheBarReadsTheSameFromEitherEdgeOfAnAxis) {
  std::map<std::string, float> values;
  for (const auto& c : kEdges) {
    SCOPED_TRACE(c.name);
    Handle<engine::ui::Scrollbar> bar;
    MakeFrom(c, 200, [&](InfiniteScroll& l) {
      bar = SceneObject::CreateRect("Bar", root)->AddComponent<engine::ui::Scrollbar>();
      bar->SetDirection(c.growth.y != 0 ? engine::ui::SliderDirection::TopToBottom
                                        : engine::ui::SliderDirection::LeftToRight);
      (c.growth.y != 0 ? l.verticalScrollbar : l.horizontalScrollbar) = bar;
      l.padding = {10, 10, 10, 10};
    });
    list->GoToListItem(60);
    ScrollPosition at = list->GetCurrentScrollPosition();
    at.contentOffset -= 37 * (c.growth.x + c.growth.y);  // a little further on
    list->RefreshContent(at);
    Frame();
    values[c.name] = bar->Value();
    bar->Object().Destroy();
  }
  EXPECT_GT(values["Top"], 0.2f);
  EXPECT_NEAR(values["Bottom"], values["Top"], 1e-5);
  EXPECT_NEAR(values["Right"], values["Left"], 1e-5);
}

// A row of no length does not end the window: the rows after it still fill it.
TEST_F(ListEdges, ARowOfNoLengthDoesNotEndTheWindow) {
  Make(40);
  filler->lengthOf = [](int index) { return index == 3 ? 0.0f : 100.0f; };
  Frames(2);
  auto rows = Placement();
  ASSERT_FALSE(rows.empty());
  EXPECT_GT(rows.rbegin()->first, 10);
  EXPECT_LE(rows.rbegin()->second.y, area.y + 0.01f) << "the bottom is covered";

  // An endless list of empty rows cannot be covered: the fill ends after a round of its items.
  viewport->Destroy();
  Frame();
  Make(6, [](InfiniteScroll& l) { l.isEndless = true; });
  filler->lengthOf = [](int) { return 0.0f; };
  Frames(2);
  EXPECT_LE(list->VisibleObjs().size(), 20u);
}

TEST_F(ListEdges, GoToListItemPutsTheItemAtTheStartEdgeAndTheFirstItemBelowThePadding) {
  Make(1000, [](InfiniteScroll& l) {
    l.padding = {0, 0, 10, 0};
    l.spacing = 4;
  });
  Frames(2);
  list->GoToListItem(300);
  EXPECT_FLOAT_EQ(ContentY(), 14);
  EXPECT_NEAR(Placement().at(300).Top(), area.Top(), 0.01f);
  list->GoToListItem(0);
  EXPECT_FLOAT_EQ(ContentY(), 0);
  EXPECT_NEAR(Placement().at(0).Top(), area.Top() - 10, 0.01f);
}

// A jump to either end lands as the end of a drag there would: the first row with the padding before it, and a row
// of the last screenful with the last row's end and the end padding at the viewport's end, with nothing left to
// animate. A list shorter than its viewport stays at its start.
TEST_F(EdgeList, AJumpToEitherEndShowsThatEndsPaddingFromEveryEdge) {
  for (const auto& c : kEdges) {
    SCOPED_TRACE(c.name);
    MakeFrom(c, 100);
    float begin = list->PaddingBegin();
    list->GoToListItem(60);
    list->GoToListItem(0);
    EXPECT_NEAR(StartOf(Placement().at(0)), begin, 0.01f);
    for (int index : {99, 97}) {
      list->GoToListItem(60);
      list->GoToListItem(index);
      EXPECT_FALSE(list->IsScrollingTo()) << index;
      Rect r = Placement().at(99);
      EXPECT_NEAR(StartOf(r) + LengthOf(r) + EndPadding(), ViewLength(), 0.6f) << index;
      Frame();
      EXPECT_NEAR(StartOf(Placement().at(99)), StartOf(r), 0.01f) << "nothing moves afterwards";
    }
    MakeFrom(c, 3);
    list->GoToListItem(2);
    EXPECT_FALSE(list->IsScrollingTo());
    EXPECT_NEAR(StartOf(Placement().at(0)), begin, 0.01f);
  }
}

// A list resting at its end keeps the end in view when something takes room from its viewport's end or gives it back
// (the player's own row pinned below a ranking), where the end slid out of view; elsewhere its start edge stays put.
TEST_F(EdgeList, AListAtItsEndKeepsItWhenTheViewportChangesLengthFromEveryEdge) {
  const float taken = 150;
  for (const auto& c : kEdges) {
    SCOPED_TRACE(c.name);
    MakeFrom(c, 100);
    const Rect full = area;
    // The viewport gives up `by` units at its end edge (gets them back for a negative `by`).
    auto shorten = [&](float by) {
      Rect r = full;
      if (c.growth.y != 0) r.height -= by;
      if (c.growth.x != 0) r.width -= by;
      if (c.growth.y < 0) r.y += by;
      if (c.growth.x < 0) r.x += by;
      viewport->Transform().SetAnchoredPosition({r.x, r.y});
      viewport->Transform().SetSizeDelta({r.width, r.height});
      area = r;
      Frame();
    };
    auto endGap = [&] {
      auto rows = Placement();
      if (!rows.contains(99)) return std::numeric_limits<float>::infinity();  // the last row is not shown
      Rect r = rows.at(99);
      return ViewLength() - (StartOf(r) + LengthOf(r) + EndPadding());
    };
    list->GoToListItem(99);
    ASSERT_NEAR(endGap(), 0, 0.6f);
    shorten(taken);
    EXPECT_NEAR(endGap(), 0, 0.6f) << "shorter";
    shorten(0);
    EXPECT_NEAR(endGap(), 0, 0.6f) << "as long again";

    list->GoToListItem(60);
    shorten(taken);
    EXPECT_NEAR(StartOf(Placement().at(60)), 0, 0.01f) << "away from the end";
    shorten(0);
  }
}

TEST_F(ListEdges, ARefillPastTheEndStartsAtTheLastItemAndScrollsBackUntilItsEndMeetsTheViewport) {
  Make(100, [](InfiniteScroll& l) { l.padding = {0, 0, 0, 12}; });
  Frames(2);
  list->RefreshContent(500, 99.0f);
  EXPECT_EQ(list->GetVisibleIndexList().front(), 99);
  EXPECT_TRUE(list->IsScrollingTo());
  for (int i = 0; i < 300 && list->IsScrollingTo(); ++i) Frame();
  EXPECT_FALSE(list->IsScrollingTo());
  EXPECT_NEAR(Placement().at(99).y, area.y + 12, 0.6f);
}

TEST_F(ListEdges, AnimatedScrollsEndAtTheirTargetOrWhereTheContentEnds) {
  Make(30);
  Frames(2);
  EXPECT_THROW(list->ScrollToListItem(30), ArgumentOutOfRangeError);
  EXPECT_THROW(list->ScrollToListItem(-1), ArgumentOutOfRangeError);
  EXPECT_FALSE(list->IsScrollingTo());

  int done = 0;
  // No view yet for item 25: nothing moves, and the scroll ends on its next step.
  list->ScrollToListItem(25, ListAnchor::Beginning, 0, 500, [&] { ++done; });
  Frame();
  EXPECT_EQ(done, 1);
  EXPECT_FLOAT_EQ(ContentY(), 0);

  list->ScrollToListItem(5, ListAnchor::Beginning, 0, 500, [&] { ++done; });
  for (int i = 0; i < 100 && list->IsScrollingTo(); ++i) Frame();
  EXPECT_EQ(done, 2);
  EXPECT_NEAR(Placement().at(5).Top(), area.Top(), 0.5f);

  // The last item cannot come to the top: the scroll stops where the content ends instead of pulling for ever.
  list->GoToListItem(20);
  list->ScrollToListItem(29, ListAnchor::Beginning, 0, 500, [&] { ++done; });
  for (int i = 0; i < 100 && list->IsScrollingTo(); ++i) Frame();
  EXPECT_FALSE(list->IsScrollingTo());
  EXPECT_EQ(done, 3);
  EXPECT_NEAR(Placement().at(29).y, area.y, 0.5f);
}

TEST_F(ListEdges, AnEndlessListAsksItsFillerForIndicesOnBothSides) {
  Make(4, [](InfiniteScroll& l) { l.isEndless = true; });
  Frames(2);
  list->GoToListItem(-10);
  auto indices = list->GetVisibleIndexList();
  EXPECT_LT(*std::ranges::min_element(indices), 0);
  EXPECT_NO_THROW(list->ScrollToListItem(1000));
}

TEST_F(ListEdges, ADragGoesOnFromWhereTheContentWasMovedAlsoAfterARefillThatEndsEarly) {
  Make(500, [](InfiniteScroll& l) { l.spacing = 4; });
  Frames(2);
  list->GoToListItem(100);
  Frame();
  Vector2 at = input.ToScreen(*canvas, Centre());
  input.Down(at);
  input.Move({at.x, at.y + 30});  // past the threshold: the drag begins
  Frame();
  // Refills in the middle of the drag, the second of an empty list, which stops early.
  list->RefreshContent();
  filler->count = 0;
  list->RefreshContent();
  EXPECT_TRUE(list->IsDragging()) << "the drag is started again after every refill";
  filler->count = 500;
  list->RefreshContent(100, 0.0f);
  int first = list->GetVisibleIndexList().front();
  float before = Placement().at(first).y;
  input.Move({at.x, at.y + 30 + 45});
  Frame();
  float scale = canvas->ScreenToCanvas({0, 45}).y - canvas->ScreenToCanvas({0, 0}).y;
  EXPECT_NEAR(Placement().at(first).y - before, scale, 0.01f) << "the rows follow the finger, without a jump";
  input.Up({at.x, at.y + 75});

  // A drag cut off by hiding the list is not started again by a later refill.
  input.Down(at);
  input.Move({at.x, at.y + 30});
  viewport->SetActive(false);
  viewport->SetActive(true);
  list->RefreshContent();
  EXPECT_FALSE(list->IsDragging());
  input.Up({at.x, at.y + 30});
}

TEST_F(ListEdges, PooledViewsGoBackOnlyToItemsOfTheirOwnType) {
  Make(3000);
  filler->typeOf = [](int index) { return index % 3; };
  list->RebuildContent();
  Frames(2);
  for (int i = 0; i < 5; ++i) {
    input.Drag(*canvas, {Centre().x, area.y + 100}, {Centre().x, area.Top() - 100}, 4, 0, 1.0 / 30);
    Frames(10);
  }
  EXPECT_TRUE(filler->misuse.empty()) << filler->misuse.front();
  EXPECT_GT(list->GetVisibleIndexList().front(), 20);
}

TEST_F(ListEdges, AnEmptyListKeepsOnlyItsPaddingAndTheWheelCollapsesIt) {
  Make(0, [](InfiniteScroll& l) { l.padding = {0, 0, 10, 15}; });
  Frames(2);
  EXPECT_TRUE(list->VisibleObjs().empty());
  EXPECT_FLOAT_EQ(content->Transform().SizeDelta().y, 25);
  input.Wheel(input.ToScreen(*canvas, Centre()), {0, -1});
  EXPECT_FLOAT_EQ(content->Transform().SizeDelta().y, 0);
}

TEST_F(ListEdges, RebuildListenersRunAfterTheDelayedRefreshWhileTheirLifetimeLasts) {
  Make(10);
  Frames(2);
  auto gone = Lifetimes::Define(Lifetime::Eternal());
  std::vector<std::string> heard;
  list->ListenInfiniteScrollInitialized(
      Lifetime::Eternal(), [&] { heard.push_back("first " + std::to_string(list->VisibleObjs().size())); });
  list->ListenInfiniteScrollInitialized(Lifetime::Eternal(), [] { throw InvalidOperationError("broken"); });
  list->ListenInfiniteScrollInitialized(gone.Lifetime(), [&] { heard.push_back("gone"); });
  list->ListenInfiniteScrollInitialized(Lifetime::Eternal(), [&] { heard.push_back("last"); });
  gone.Terminate();
  log.ExpectErrors(1);
  list->RebuildContent();
  EXPECT_TRUE(list->VisibleObjs().empty()) << "the rows come a frame later";
  Frame();
  EXPECT_EQ(heard, (std::vector<std::string>{"first 10", "last"}));
  ASSERT_EQ(log.Errors().size(), 1u);
  EXPECT_NE(log.Errors()[0].find("InfinitScroll->ScrollInitialized"), std::string::npos);
}

TEST_F(ListEdges, AWidthChangeRefillsOnTheNextFrameAndALengthChangeDoesNot) {
  Make(100);
  Frames(2);
  list->GoToListItem(40);
  int made = filler->made;
  size_t asked = 0;
  filler->lengthOf = [&asked, old = filler->lengthOf](int index) {
    ++asked;
    return old(index);
  };
  viewport->Transform().SetSizeDelta({area.width, area.height + 50});
  Frame();
  EXPECT_EQ(asked, 0u) << "only the window grew; no refill";
  viewport->Transform().SetSizeDelta({area.width - 300, area.height + 50});
  Frame();
  EXPECT_GT(asked, 0u);
  EXPECT_EQ(list->GetVisibleIndexList().front(), 40) << "refilled at its place";
  EXPECT_LE(filler->made, made + 2);
}

TEST_F(ListEdges, SetUpMistakesAreLoggedAndTheListCarriesOn) {
  // No filler object.
  viewport = SceneObject::CreateRect("Bare", root);
  auto bare = viewport->AddComponent<InfiniteScroll>();
  log.ExpectErrors(1);
  EXPECT_FALSE(bare->Initialize());
  viewport->Destroy();
  Frame();

  // A layout group on the content gives way to the list.
  Make(10, [this](InfiniteScroll&) { content->AddComponent<engine::ui::VerticalLayoutGroup>(); });
  Frame();
  EXPECT_FALSE(content->GetComponent<engine::ui::VerticalLayoutGroup>()->Enabled());
  EXPECT_FALSE(log.Warnings().empty());

  // A filler that gives no view for an item: that item is left out and the window does not go on from it.
  auto source = filler;
  struct Holey : RowFiller {
    engine::Handle<SceneObject> GetListItem(int index, int type, const engine::Handle<SceneObject>& view) override {
      if (index == 3) return {};
      return RowFiller::GetListItem(index, type, view);
    }
  };
  auto holey = source->Object().AddComponent<Holey>();
  holey->count = 10;
  source->Destroy();
  Frame();
  list->RebuildContent(*holey);
  Frame();
  EXPECT_EQ(list->GetVisibleIndexList(), (std::vector<int>{0, 1, 2}));
  // Each window update that reaches the hole says so again.
  auto errors = log.Errors();
  ASSERT_GE(errors.size(), 2u);
  for (size_t i = 1; i < errors.size(); ++i)
    EXPECT_EQ(errors[i], "GetListItem returned a null object for item at index 3");
  log.ExpectErrors(errors.size());
}

TEST_F(ListEdges, TheListsOwnBarShowsTheShareInView) {
  Handle<engine::ui::Scrollbar> bar;
  Make(100, [&](InfiniteScroll& l) {
    auto object = SceneObject::CreateRect("Bar", root);
    bar = object->AddComponent<engine::ui::Scrollbar>();
    bar->SetDirection(engine::ui::SliderDirection::TopToBottom);
    l.verticalScrollbar = bar;
  });
  Frames(2);
  EXPECT_TRUE(bar->Object().ActiveSelf());
  EXPECT_NEAR(bar->Value(), 0, 1e-4);
  EXPECT_LT(bar->Size(), 0.2f);
  list->GoToListItem(99);
  Frames(200);
  EXPECT_GT(bar->Value(), 0.9f);
  filler->count = 2;
  list->RefreshContent(0);
  Frame();
  EXPECT_FALSE(bar->Object().ActiveSelf()) << "two rows fit: no bar";
}

}  // namespace
}  // namespace orbisk::ui_test

namespace orbisk::ui_test {
namespace {

TEST_F(ListEdges, ACountThatChangedIsNoticedAtTheNextRefill) {
  Make(100);
  Frames(2);
  list->GoToListItem(50);
  Rect before = Placement().at(50);
  filler->count = 80;
  Frame();
  EXPECT_EQ(list->ItemCount(), 100) << "not before a refill";
  list->RefreshContent();
  EXPECT_EQ(list->ItemCount(), 80);
  EXPECT_NEAR(Placement().at(50).y, before.y, 0.01f) << "the first row still exists and keeps its spot";
  filler->count = 30;
  list->RefreshContent();
  EXPECT_EQ(list->GetVisibleIndexList().front(), 29) << "past the end: the last item, then a scroll back";
  for (int i = 0; i < 300 && list->IsScrollingTo(); ++i) Frame();
  EXPECT_NEAR(Placement().at(29).y, area.y, 0.6f);
}

}  // namespace
}  // namespace orbisk::ui_test

namespace orbisk::ui_test {
namespace {

TEST_F(ListEdges, HorizontalListsFollowDragsBothWaysFromEitherEdge) {
  for (HorizontalAnchor edge : {HorizontalAnchor::Left, HorizontalAnchor::Right}) {
    SCOPED_TRACE(EnumName(edge));
    if (viewport) viewport->Destroy();
    Frame();
    Make(2000, [edge](InfiniteScroll& l) {
      l.scrollDir = ScrollDirection::Horizontal;
      l.horizontalAnchor = edge;
      l.spacing = 6;
    });
    Frames(2);
    filler->made = 0;
    float away = edge == HorizontalAnchor::Left ? -1.0f : 1.0f;  // the finger's way to see later items
    int furthest = 0;
    for (int fling = 0; fling < 6; ++fling) {
      float sign = fling < 4 ? away : -away;
      input.Drag(*canvas, {Centre().x - sign * 400, Centre().y}, {Centre().x + sign * 400, Centre().y}, 4, 0, 1.0 / 30);
      Frames(15);
      auto rows = Placement();
      ASSERT_FALSE(rows.empty());
      int previous = -1;
      Rect last;
      for (const auto& [index, rect] : rows) {
        if (previous >= 0) {
          EXPECT_EQ(index, previous + 1);
          float gap = edge == HorizontalAnchor::Left ? rect.x - last.Right() : last.x - rect.Right();
          EXPECT_NEAR(gap, 6, 0.01f) << "between " << previous << " and " << index;
        }
        previous = index;
        last = rect;
      }
      if (fling == 3) furthest = rows.begin()->first;
    }
    EXPECT_GT(furthest, 10);
    EXPECT_LT(list->GetVisibleIndexList().front(), furthest) << "and back";
    EXPECT_LE(filler->made, 2) << "the pool serves the drags";
  }
}

}  // namespace
}  // namespace orbisk::ui_test
