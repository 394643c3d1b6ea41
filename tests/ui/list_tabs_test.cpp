/*
 * Drives the tabs that fill lists: a pager that loads further pages through a loader row, panels
 * that copy a template into a container, a talent tree, and a ranking pager that extends in both
 * directions. In the pagers the list asks the tab for rows, a click on a loader row makes the tab
 * ask for a page, and the test plays the server by handing a kept request back with its entries.
 * The same request object decides whether a reply still counts. The fills and the tree work on a
 * plain container with a widget template, and frames are stepped by hand.
 */
#include <algorithm>
#include <any>
#include <map>
#include <vector>

#include <gtest/gtest.h>

#include "engine/templates/component_members.h"
#include "engine/templates/template_pool_factory.h"
#include "engine/ui/canvas.h"
#include "engine/ui/layout_element.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_context.h"
#include "list_fixture.h"
#include "ui/lists/an_items_panel.h"
#include "ui/lists/an_items_tab.h"
#include "ui/lists/empty_graphic.h"
#include "ui/lists/infinity_pager_tab.h"
#include "ui/lists/ranking_pager_tab.h"
#include "ui/lists/tree_component.h"

namespace orbisk::ui_test {

// A row of a report list: shows one entry and the picture its request brought.
struct ReportRow : engine::Component {
  static void Describe(engine::Members<ReportRow>& members) { (void)members; }
  // Entries in these tests start at 0, so -1 marks a row that was never filled.
  int entry = -1;
  std::string picture;
};

// A report list paged from a fake server: every page asked for is kept for the test to answer. Each row asks for
// its picture by the entry it shows; the reply is dropped when the row shows another entry by then.
struct ReportsTab : AInfinityPagerTab<ReportRow> {
  static void Describe(engine::Members<ReportsTab>& members) { members.Base<AInfinityPagerTab<ReportRow>>(); }
  // Requests in the order they were made. StartPaging adds to this list and does not clear it, so
  // after a restart the new first page is the next element, not asked[0].
  std::vector<PageRequest> asked;
  // What a late picture reply needs to find its place: the row object, the index it stood at, and
  // the entry the picture belongs to.
  struct PictureAsk {
    engine::Handle<engine::SceneObject> row;
    int index;
    int entry;
  };
  std::vector<PictureAsk> pictures;

  using AInfinityPagerTab::ActivateCore;
  void PictureArrives(const PictureAsk& ask) {
    // A recycled row is still a live object, so its handle alone does not tell whose row it is
    // now. The list has to confirm that the row still shows the index it had when the picture was
    // asked for.
    if (!_infiniteScroll->ShowsItem(ask.row, ask.index)) return;
    ask.row->GetComponent<ReportRow>()->picture = "report " + std::to_string(ask.entry);
  }

 protected:
  // Nothing is answered here; the page stays pending until the test passes this request to
  // ApplyPage.
  void RequestData() override { asked.push_back(PageToRequest()); }
  // Fills an entry row. The stored value must be an int, as any_cast throws on another type, and
  // at() throws on an index past the items. Heights vary with the entry: entry 4 gives 100 + (4 %
  // 3) * 20 = 120.
  void InitItem(ReportRow& row, int index) override {
    row.entry = std::any_cast<int>(Items().at(static_cast<size_t>(index)));
    // A recycled row still holds the picture of the entry it showed before.
    row.picture.clear();
    row.Transform().SetSizeDelta({0, 100.0f + static_cast<float>(row.entry % 3) * 20});
    pictures.push_back({row.ObjectHandle(), index, row.entry});
  }
};

}  // namespace orbisk::ui_test

ORBISK_REGISTER_COMPONENT(orbisk::ui_test::ReportRow)
ORBISK_REGISTER_COMPONENT(orbisk::ui_test::ReportsTab)

namespace orbisk::ui_test {
namespace {

using engine::Handle;
using engine::SceneObject;

// Consecutive entries as plain ints, the type InitItem casts to: Entries(20, 3) holds 20, 21 and
// 22.
std::vector<std::any> Entries(int from, int count) {
  std::vector<std::any> entries;
  entries.reserve(static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i) entries.emplace_back(from + i);
  return entries;
}

// Wires a list and its tab by hand, because here the tab's own object is the list's filler, where
// ListTest::Make would supply a RowFiller. Each test runs once per layout, so the number of rows
// in view differs between runs.
struct Pager : ::testing::TestWithParam<Layout>, ListTest {
  Handle<ReportsTab> tab;

  Pager() : ListTest(GetParam()) {
    auto object = SceneObject::CreateRect("ReportsTab", root);
    // Inactive until the list, both templates and the container are assigned, so that no component
    // starts half wired.
    object->SetActive(false);
    tab = object->AddComponent<ReportsTab>();
    viewport = SceneObject::CreateRect("List", object);
    auto& t = viewport->Transform();
    t.SetAnchors({0, 0}, {0, 0});
    t.SetPivot({0, 0});
    t.SetAnchoredPosition({area.x, area.y});
    t.SetSizeDelta({area.width, area.height});
    viewport->AddComponent<engine::ui::Image>();
    content = SceneObject::CreateRect("Content", viewport);
    content->Transform().SetAnchors({0, 1}, {1, 1});
    list = viewport->AddComponent<InfiniteScroll>();
    list->content = content;
    list->contentFillerInterface = object;
    list->horizontal = false;
    // The list is not to build rows at its start: there are no items until the first page is
    // applied.
    list->initializeOnStart = false;
    auto row = SceneObject::CreateRect("Row", object);
    row->Transform().SetAnchors({0, 1}, {1, 1});
    row->SetActive(false);
    auto loader = SceneObject::CreateRect("Loader", object);
    loader->Transform().SetAnchors({0, 1}, {1, 1});
    loader->Transform().SetSizeDelta({0, 90});
    loader->SetActive(false);
    tab->_itemsContainer = content;
    tab->_infiniteScroll = list;
    tab->_itemTemplate = row->AddComponent<ReportRow>();
    tab->_pageLoader = loader->AddComponent<PageLoader>();
    object->SetActive(true);
    Frame();
  }

  // Looks only through the rows in view, so an empty handle means either that there is no loader
  // row or that it is scrolled out of sight. Rows are recycled, so look it up again after a page
  // or a scroll.
  Handle<PageLoader> LoaderRow() {
    for (const auto& info : list->VisibleObjs()) {
      if (auto loader = info.obj->GetComponent<PageLoader>()) return loader;
    }
    return {};
  }
};

TEST_P(Pager, PagesLoadOnDemandAndLateRepliesAreDropped) {
  tab->StartPaging();
  // The first page is asked for inside StartPaging, before a frame has run.
  ASSERT_EQ(tab->asked.size(), 1u);
  EXPECT_EQ(tab->asked[0].start, 0);
  EXPECT_EQ(tab->asked[0].limit, 20);
  Frame();
  // The last argument says whether more pages follow; while it is true, the tab adds a loader row
  // behind the entries.
  EXPECT_TRUE(tab->ApplyPage(tab->asked[0], Entries(0, 20), true));
  Frame();
  EXPECT_EQ(tab->GetItemCount(), 21) << "twenty entries and the loader row";
  EXPECT_FALSE(tab->ApplyPage(tab->asked[0], Entries(0, 20), true)) << "a second reply for the same page";

  // Entries take the indices 0 to 19, so index 20 is the loader row.
  list->GoToListItem(20);
  Frame();
  auto loader = LoaderRow();
  ASSERT_TRUE(loader);
  EXPECT_FALSE(loader->IsLoadingState());
  loader->OnButtonClick();
  loader->OnButtonClick();  // while it loads: nothing
  ASSERT_EQ(tab->asked.size(), 2u);
  EXPECT_EQ(tab->asked[1].start, 20);
  EXPECT_TRUE(loader->IsLoadingState());
  EXPECT_FALSE(tab->ApplyPage(tab->asked[0], Entries(0, 20), true)) << "a late reply for page 1";
  EXPECT_TRUE(tab->ApplyPage(tab->asked[1], Entries(20, 20), true));

  // With page 2 in place the loader row has moved to index 40, behind forty entries. Whether it is
  // in view depends on the layout, so the list scrolls there only when the row is not found.
  loader = LoaderRow();
  if (!loader) {
    list->GoToListItem(40);
    loader = LoaderRow();
  }
  ASSERT_TRUE(loader);
  loader->OnButtonClick();
  ASSERT_EQ(tab->asked.size(), 3u);
  EXPECT_EQ(tab->asked[2].start, 40) << "page 3 of 20 starts at 40";
  // The window is opened anew before page 3 comes back: the old reply is dropped, paging starts again.
  PageRequest stale = tab->asked[2];
  tab->StartPaging();
  Frame();
  EXPECT_FALSE(tab->ApplyPage(stale, Entries(40, 20), true));
  // Starting anew empties the list at once, and no loader row stands in it until a page says that
  // more follow.
  EXPECT_EQ(tab->GetItemCount(), 0);
  // asked[3] is the request made by the second StartPaging; its start is 0 again, unlike the stale
  // one's 40.
  EXPECT_TRUE(tab->ApplyPage(tab->asked[3], Entries(100, 7), false));
  Frame();
  EXPECT_EQ(tab->GetItemCount(), 7) << "a reply without more leaves no loader row";
  EXPECT_FALSE(LoaderRow());
  EXPECT_EQ(tab->GetItemType(6), 0);
}

TEST_P(Pager, ARowDropsAReplyOnceItShowsAnotherEntry) {
  tab->StartPaging();
  Frame();
  std::vector<std::any> all = Entries(0, 20);
  tab->ApplyPage(tab->asked[0], all, true);
  // ApplyPage fills the visible rows before it returns, so their picture requests are already here
  // without a further frame.
  ASSERT_FALSE(tab->pictures.empty());
  auto first = tab->pictures.front();
  // The player scrolls on: the row of entry 0 is recycled for a later entry before its picture comes.
  list->GoToListItem(15);
  Frame();
  tab->PictureArrives(first);
  // No other picture has been delivered, so text on any visible row could only come from the reply
  // that should be dropped.
  for (const auto& info : list->VisibleObjs()) {
    auto row = info.obj->GetComponent<ReportRow>();
    if (row) EXPECT_TRUE(row->picture.empty()) << "entry " << row->entry << " shows another entry's picture";
  }
  // The counterpart: the newest request belongs to a row that still shows its entry, so its
  // picture must arrive. Without this, a check that dropped every reply would pass as well.
  auto now = tab->pictures.back();
  tab->PictureArrives(now);
  EXPECT_EQ(now.row->GetComponent<ReportRow>()->picture, "report " + std::to_string(now.entry));
}

TEST_P(Pager, ActivatedAgainAfterAPopupItAsksAgainForThePageThatGotNoReply) {
  tab->StartPaging();
  tab->ApplyPage(tab->asked[0], Entries(0, 20), true);
  // No request is pending here, so activating again must not ask for a page a second time.
  tab->ActivateCore({});
  EXPECT_EQ(tab->asked.size(), 1u) << "every page asked for was answered";
  list->GoToListItem(20);
  LoaderRow()->OnButtonClick();
  ASSERT_EQ(tab->asked.size(), 2u);
  tab->ActivateCore({});  // the reply was bound to the activation that a popup ended
  ASSERT_EQ(tab->asked.size(), 3u);
  EXPECT_EQ(tab->asked[2].start, 20);
  EXPECT_TRUE(tab->ApplyPage(tab->asked[2], Entries(20, 5), false));
  // Both requests start at 20. If both replies were taken, the five entries would be in the list
  // twice and the count would be 30, not 25.
  EXPECT_FALSE(tab->ApplyPage(tab->asked[1], Entries(20, 5), false)) << "the first ask's reply, should it come";
  EXPECT_EQ(tab->GetItemCount(), 25);
}

INSTANTIATE_TEST_SUITE_P(BothLayouts, Pager, ::testing::Values(Layout::Phone, Layout::Pc), LayoutName);

// ---- Short lists filled from a template.

struct Card : engine::Component {
  static void Describe(engine::Members<Card>& members) { (void)members; }
  // Stays at -1 until the setter runs, which is how a test sees that a template was left unfilled.
  int value = -1;
};

struct TalentCard : engine::Component {
  static void Describe(engine::Members<TalentCard>& members) { (void)members; }
};

struct CardsTab : AnItemsTab {
  static void Describe(engine::Members<CardsTab>& members) { members.Base<AnItemsTab>(); }
};

}  // namespace
}  // namespace orbisk::ui_test

ORBISK_REGISTER_COMPONENT(orbisk::ui_test::Card)
ORBISK_REGISTER_COMPONENT(orbisk::ui_test::CardsTab)
ORBISK_REGISTER_COMPONENT(orbisk::ui_test::TalentCard)

namespace orbisk::ui_test {
namespace {

// A container under a scroll view, with the card and separator templates kept under a separate
// object so that they do not count among the container's children. Tests that need a template
// inside the container create their own.
struct ItemsFill : ::testing::Test {
  LogCapture log;
  // Declared ahead of the scene objects because members are built in order and destroyed in
  // reverse: the stage is there before the first object and goes after the last.
  engine::Stage stage{engine::DeviceInfo{.screenWidth = 800, .screenHeight = 600, .dpi = 96, .processorCount = 4}};
  Handle<SceneObject> viewport = SceneObject::CreateRect("Viewport");
  Handle<SceneObject> container = SceneObject::CreateRect("Items", viewport);
  Handle<Card> card;
  Handle<SceneObject> separator;
  // Called with a widget and its value for each item; the fills know nothing about what a card
  // shows.
  AnItemsPanel::SetItemWidget<Card, int> set = [](Card& c, const int& v) { c.value = v; };

  ItemsFill() {
    viewport->AddComponent<engine::ui::ScrollView>();
    auto templates = SceneObject::CreateRect("Templates");
    card = SceneObject::CreateRect("Card", templates)->AddComponent<Card>();
    separator = SceneObject::CreateRect("Line", templates);
    separator->SetActive(false);
  }
  // Sums up the container in child order: "-" for a hidden child, the value of a card, the name of
  // anything else. A card 1, a separator and a hidden card read as 1, Line, -.
  std::vector<std::string> Children() const {
    std::vector<std::string> names;
    for (const auto& child : container->Children()) {
      if (!child->ActiveSelf()) {
        names.push_back("-");
        continue;
      }
      auto c = child->GetComponent<Card>();
      names.push_back(c ? std::to_string(c->value) : child->Name());
    }
    return names;
  }
};

TEST_F(ItemsFill, FillPutsSeparatorsBetweenWidgetsAndResetReusesChildren) {
  // Separators go between widgets and not after the last one, so three values make five children.
  AnItemsPanel::FillItems<Card, int>(container, card, {1, 2, 3}, set, separator);
  EXPECT_EQ(Children(), (std::vector<std::string>{"1", "Line", "2", "Line", "3"}));
  EXPECT_FALSE(card->Object().ActiveSelf()) << "the template stays hidden";
  EXPECT_TRUE(viewport->GetComponent<EmptyGraphic>()) << "drags between the cards reach the scroll view";

  // An empty refill leaves no children, and this is checked before a frame has run.
  AnItemsPanel::RefillItems<Card, int>(container, card, {}, set);
  EXPECT_TRUE(Children().empty()) << "cleared at once";

  AnItemsPanel::FillItems<Card, int>(container, card, {1, 2, 3, 4}, set);
  // Handles to the four cards, to prove further down that the same objects are used again.
  auto kept = container->Children();
  // With two values for four children, the first two are refilled and the other two are hidden,
  // not destroyed. The six values that follow take back all four and add two new cards.
  AnItemsPanel::ResetItems<Card, int>(container, card, {7, 8}, set);
  EXPECT_EQ(Children(), (std::vector<std::string>{"7", "8", "-", "-"}));
  AnItemsPanel::ResetItems<Card, int>(container, card, {1, 2, 3, 4, 5, 6}, set);
  EXPECT_EQ(Children(), (std::vector<std::string>{"1", "2", "3", "4", "5", "6"}));
  for (size_t i = 0; i < kept.size(); ++i) EXPECT_EQ(container->Child(i), kept[i]) << "reused, not made anew";
}

// The template is the first child here, so a reset that simply walked the children would write the
// first value into it. Four values after two reuse two rows and make two; one value after four
// hides three.
TEST_F(ItemsFill, AResetFromATemplateAmongTheChildrenNeverTakesTheTemplateForARow) {
  auto inner = SceneObject::CreateRect("Row", container)->AddComponent<Card>();
  inner->Object().SetActive(false);
  const std::vector<std::vector<int>> fills = {{1, 2}, {3, 4, 5, 6}, {7}};
  const std::vector<std::vector<std::string>> shown = {
      {"-", "1", "2"}, {"-", "3", "4", "5", "6"}, {"-", "7", "-", "-", "-"}};
  for (size_t i = 0; i < fills.size(); ++i) {
    AnItemsPanel::ResetItems<Card, int>(container, inner, fills[i], set);
    EXPECT_EQ(Children(), shown[i]) << "fill of " << fills[i].size();
    EXPECT_EQ(inner->value, -1) << "the template is never filled";
  }
}

// A refill and a clear destroy the rows, never a template or separator that stands among them: once the frame has
// freed what was destroyed, the next fill still has its template.
TEST_F(ItemsFill, ARefillOrAClearKeepsATemplateAndASeparatorAmongTheChildren) {
  auto inner = SceneObject::CreateRect("Row", container)->AddComponent<Card>();
  auto line = SceneObject::CreateRect("Line", container);
  line->SetActive(false);
  const std::vector<std::vector<int>> fills = {{1, 2}, {3}, {}};
  // The two hidden entries at the front are the template and the separator, which keep their
  // places while new rows are added behind them.
  const std::vector<std::vector<std::string>> shown = {{"-", "-", "1", "Line", "2"}, {"-", "-", "3"}, {"-", "-"}};
  for (size_t i = 0; i < fills.size(); ++i) {
    AnItemsPanel::RefillItems<Card, int>(container, inner, fills[i], set, line);
    EXPECT_EQ(Children(), shown[i]) << "refill of " << fills[i].size();
    // Objects are freed when a frame runs, so the handles show only after this step whether the
    // template and the separator survived.
    stage.Step(1.0 / 30);
    // Stops the test on failure, as the next fill would otherwise copy from an object that is
    // gone.
    ASSERT_TRUE(inner && line) << "refill of " << fills[i].size();
  }
  AnItemsPanel::FillItems<Card, int>(container, inner, {4}, set);
  // The second argument lists what to spare. The separator is left out of it on purpose, so it
  // goes along with the card.
  AnItemsPanel::ClearContainer(container, {inner->ObjectHandle()});
  stage.Step(1.0 / 30);
  EXPECT_TRUE(inner) << "kept by the clear";
  EXPECT_FALSE(line) << "not named, so destroyed";
  EXPECT_EQ(Children(), (std::vector<std::string>{"-"}));
}

TEST_F(ItemsFill, AFillOverFramesShowsOneThenThreeAFrameAndANewFillStopsTheOldOne) {
  auto tab = SceneObject::CreateRect("Tab")->AddComponent<CardsTab>();
  tab->_itemsContainer = container;
  engine::TemplatePoolFactory<Card> pool(card);
  int refilled = 0;
  tab->OnItemsRefilled = [&] { ++refilled; };
  std::vector<size_t> shown;
  tab->FillItemsAsync<Card, int>(pool, {0, 1, 2, 3, 4, 5, 6}, set);
  // The count is taken before each step. The call itself shows one widget, then each frame adds up
  // to three: 1, 4, 7, and 7 again once the seven values are used up.
  for (int frame = 0; frame < 4; ++frame) {
    shown.push_back(container->ChildCount());
    stage.Step(1.0 / 30);
  }
  EXPECT_EQ(shown, (std::vector<size_t>{1, 4, 7, 7}));
  EXPECT_EQ(refilled, 1);

  // A second fill while the first runs: the first stops, so no widget is doubled and no stale one follows.
  pool.ReleaseAll();
  tab->FillItemsAsync<Card, int>(pool, {10, 11, 12, 13, 14, 15}, set);
  pool.ReleaseAll();
  // The second fill has already shown its first widget. Hiding the children leaves only what is
  // shown from here on, so any of 11 to 15 appearing later would betray a fill that kept running.
  for (const auto& child : container->Children()) child->SetActive(false);
  tab->FillItemsAsync<Card, int>(pool, {20, 21}, set);
  for (int frame = 0; frame < 5; ++frame) stage.Step(1.0 / 30);
  std::vector<std::string> visible;
  for (const auto& name : Children())
    if (name != "-") visible.push_back(name);
  EXPECT_EQ(visible, (std::vector<std::string>{"20", "21"}));
  EXPECT_EQ(refilled, 2) << "the stopped fill never reports";

  // Hiding the tab does not cut a fill short.
  pool.ReleaseAll();
  // Five values need the call and two more frames (1, then 3, then 1), so the three frames below
  // are enough if the hidden tab keeps filling.
  tab->FillItemsAsync<Card, int>(pool, {30, 31, 32, 33, 34}, set);
  tab->Object().SetActive(false);
  for (int frame = 0; frame < 3; ++frame) stage.Step(1.0 / 30);
  EXPECT_EQ(refilled, 3);
}

TEST_F(ItemsFill, AHorizontalListResetsToItsRightEnd) {
  auto tab = SceneObject::CreateRect("Tab")->AddComponent<CardsTab>();
  // The tab is given neither a container nor the view in this test; being the viewport's parent is
  // the only link between them.
  viewport->SetParent(tab->ObjectHandle());
  viewport->Transform().SetSizeDelta({300, 100});
  auto view = viewport->GetComponent<engine::ui::ScrollView>();
  view->content = container;
  container->Transform().SetSizeDelta({900, 100});
  // The argument says whether the list is vertical. Content of 900 in a viewport of 300 leaves 600
  // units to scroll, so the two ends are clearly apart.
  tab->ResetScrollPosition(false);
  EXPECT_NEAR(view->HorizontalNormalizedPosition(), 1, 1e-4);
  tab->ResetScrollPosition(true);
  EXPECT_NEAR(view->HorizontalNormalizedPosition(), 0, 1e-4) << "a vertical list's reset puts x at its start";
}

TEST_F(ItemsFill, ScrollToItemPutsTheItemAtTheTopBelowThePadding) {
  auto tabObject = SceneObject::CreateRect("Tab");
  auto tab = tabObject->AddComponent<CardsTab>();
  viewport->SetParent(tabObject);
  tab->_itemsContainer = container;
  auto group = container->AddComponent<engine::ui::VerticalLayoutGroup>();
  group->SetPadding({.left = 0, .bottom = 0, .right = 0, .top = 12});
  auto item = SceneObject::CreateRect("Item", container);
  item->Transform().SetAnchoredPosition({0, -240});
  tab->ScrollToItem(*item);
  // The item lies 240 below the container's top. Moving the container up by 240 would put it right
  // at the edge, and keeping the padding of 12 above it gives 240 - 12 = 228.
  EXPECT_FLOAT_EQ(container->Transform().AnchoredPosition().y, 228);
}

}  // namespace
}  // namespace orbisk::ui_test

namespace orbisk::ui_test {
namespace {

struct TalentTree : TreeComponent<TalentCard> {};

TEST_F(ItemsFill, TreeCardsStandInTiersAndColumnsAndGoBackToTheirPool) {
  auto tree = SceneObject::CreateRect("Tree")->AddComponent<TalentTree>();
  tree->_itemsContainer = container;
  tree->_scrollContent = container;
  tree->_itemTemplate = SceneObject::CreateRect("TalentCard")->AddComponent<TalentCard>();
  tree->_yStep = 200;
  tree->_edgeOffset = 30;
  tree->InitPoolFactory();
  struct Case {
    int tier, column;
    float anchorX;
    Vector2 position;
  };
  // The column picks the anchor and the tier picks the height: column 1 stands 30 in from the left
  // edge, column 3 stands 30 in from the right, column 2 in the middle. Tiers count from 1, so
  // tier 3 lies at -(3 - 1) * 200 = -400.
  for (const Case& c : {Case{1, 1, 0, {30, 0}}, Case{3, 3, 1, {-30, -400}}, Case{2, 2, 0.5f, {0, -200}}}) {
    auto card = tree->PopCard();
    tree->PlaceTreeItem(*card, c.tier, c.column);
    EXPECT_FLOAT_EQ(card->Transform().AnchorMin().x, c.anchorX);
    EXPECT_EQ(card->Transform().AnchoredPosition(), c.position);
    tree->Cards.push_back(card);
  }
  // Four tiers of 200 units each.
  tree->SetScrollHeight(4);
  EXPECT_FLOAT_EQ(container->Transform().SizeDelta().y, 800);

  // An odd step shows the rounding: half of 201 counts as 100, not 100.5, so a connection above a
  // card at -200 lies at -100. The one to the left moves by the card's width, 10 - 90 = -80, and
  // OneToTwo takes x as 0 whatever the card's own x is.
  tree->_yStep = 201;
  tree->_treeCardWidth = 90;
  container->Transform().SetSizeDelta({0, 0});
  auto card = tree->Cards[2];
  card->Transform().SetAnchoredPosition({10, -200});
  EXPECT_EQ(tree->GetConnectionShiftPosition(*card, TreeConnectionType::Top), (Vector2{10, -100}));
  EXPECT_EQ(tree->GetConnectionShiftPosition(*card, TreeConnectionType::Left), (Vector2{-80, -200}));
  EXPECT_EQ(tree->GetConnectionShiftPosition(*card, TreeConnectionType::OneToTwo), (Vector2{0, -100}));

  tree->HideTreeChildren();
  for (const auto& placed : tree->Cards) EXPECT_FALSE(placed->Object().ActiveSelf());
  // Hiding returns the cards to the pool but leaves them listed in Cards, which the loop above and
  // this comparison depend on.
  EXPECT_EQ(tree->PopCard(), tree->Cards.back()) << "the pool hands the cards out again";
}

// A card as a phone lays it out: a row of a fixed picture and a name that takes the rest of the row, wraps and
// shrinks to fit. The row squeezes the name to its room, a hair wider or narrower with each size the name takes.
TEST_F(ItemsFill, TreeNamesSettleOnTheSmallestSizeWithinAFewFramesAndThenChangeNothing) {
  auto screen = SceneObject::CreateRect("Canvas");
  auto canvas = screen->AddComponent<engine::ui::Canvas>();
  canvas->scaleMode = engine::ui::CanvasScaleMode::FixedWidth;
  canvas->referenceUnits = 1300;
  canvas->ApplyScreen();
  viewport->SetParent(screen);
  auto tree = SceneObject::CreateRect("Tree", screen)->AddComponent<TalentTree>();
  tree->_itemsContainer = container;
  auto cardObject = SceneObject::CreateRect("TalentCard");
  // The picture takes 96 and the spacing 8 of the card's 340 units, which leaves 236 for the name.
  cardObject->Transform().SetSizeDelta({340, 96});
  auto row = SceneObject::CreateRect("Row", cardObject);
  row->Transform().SetAnchors({0, 0}, {1, 1});
  row->Transform().SetSizeDelta({0, 0});
  auto group = row->AddComponent<engine::ui::HorizontalLayoutGroup>();
  group->SetChildForceExpandWidth(false);
  group->SetChildForceExpandHeight(false);
  group->SetSpacing(8);
  auto icon = SceneObject::CreateRect("Icon", row)->AddComponent<engine::ui::LayoutElement>();
  icon->SetMinWidth(96);
  icon->SetPreferredWidth(96);
  auto nameObject = SceneObject::CreateRect("CardName", row);
  auto name = nameObject->AddComponent<engine::ui::Text>();
  name->SetFontSize(36);
  name->SetWrap(true);
  name->SetOverflow(engine::TextOverflow::Shrink);
  auto room = nameObject->AddComponent<engine::ui::LayoutElement>();
  // Only the name is flexible, so it gets the width that the picture leaves over.
  room->SetFlexibleWidth(1);
  room->SetMinHeight(96);
  room->SetPreferredHeight(96);
  tree->_itemTemplate = cardObject->AddComponent<TalentCard>();
  tree->InitPoolFactory();
  const std::vector<std::string> names{"Onslaught",     "Bulwark",           "Endurance",       "Master builder",
                                       "Scholar",       "Drillmaster",       "Forced march",    "Pack mules",
                                       "Prospector",    "Footmen's captain", "Rider's captain", "Archers' captain",
                                       "Field surgeon", "Warlord",           "Veteran"};
  for (std::size_t i = 0; i < names.size(); ++i) {
    auto card = tree->PopCard();
    // A card from the pool is still hidden at this point, so the search must include inactive
    // objects; it is shown a few lines further down.
    card->Object().GetComponentInChildren<engine::ui::Text>(engine::Inactive::Include)->SetText(names[i]);
    // Fifteen names fill five tiers of three: i = 4 goes to tier 2, column 2.
    tree->PlaceTreeItem(*card, static_cast<int>(i / 3) + 1, static_cast<int>(i % 3) + 1);
    card->Object().SetActive(true);
    tree->Cards.push_back(card);
  }
  const auto sizes = [&] {
    std::vector<float> now;
    for (const auto& card : tree->Cards)
      now.push_back(card->Object().GetComponentInChildren<engine::ui::Text>()->FontSize());
    return now;
  };
  // Remains -1 if no frame changes a size, which the limit below accepts; the check that the names
  // shrank covers that case.
  int lastChange = -1;
  for (int frame = 0; frame < 30; ++frame) {
    const auto before = sizes();
    stage.Step(1.0 / 30);
    if (sizes() == before) continue;
    lastChange = frame;
    // A size that has just changed may change again after the next layout, so the stage must ask
    // for a frame at once. If it slept here, the names would stay half settled until something
    // else woke it.
    EXPECT_EQ(stage.NextWake(), 0.0) << "frame " << frame << " changed a name's size and asked for no next frame";
  }
  EXPECT_LE(lastChange, 5) << "the names' sizes still changed in frame " << lastChange;
  const auto settled = sizes();
  EXPECT_LT(settled.front(), 36) << "a long name shrank, and the others followed it";
  // All names share one size, so a short name such as Warlord is drawn as small as the longest
  // one.
  EXPECT_EQ(std::ranges::count(settled, settled.front()), static_cast<long>(settled.size()));

  auto& counters = engine::ui::UiContext::Of(stage).Counters();
  // Copies of the totals so far; counters itself is a reference, so the later reads see the
  // current values.
  const int runs = counters.layoutRuns, texts = counters.textLayouts;
  for (int frame = 0; frame < 10; ++frame) stage.Step(1.0 / 30);
  EXPECT_EQ(counters.layoutRuns, runs) << "the rest lays nothing out";
  EXPECT_EQ(counters.textLayouts, texts) << "the rest shapes no text";
  // No wake time at all, as opposed to the 0.0 expected above while sizes were still changing.
  EXPECT_FALSE(stage.NextWake()) << "the settled tree asks for no frame";
}

}  // namespace
}  // namespace orbisk::ui_test

// ---- The two-way ranking pager, with stand-ins for the ranking screen's loader and league rows.
namespace orbisk::ui_test {

struct RankLoader : BindableBehaviour {
  static void Describe(engine::Members<RankLoader>& members) { (void)members; }
  enum class PageLoaderType { Down, Top };
  // An item in the tab's list that becomes a loader row. Its type says which end it serves and
  // defaults to Down, so Loader{} below is the bottom one.
  struct PageLoaderData {
    bool IsLoading = false;
    PageLoaderType type = PageLoaderType::Down;
  };
  std::function<bool()> isCurrentShowMyTab;
  PageLoaderType type = PageLoaderType::Down;
  // Filled in by the pager when it sets up the row; the test calls it in place of a tap.
  std::function<void()> OnClick;
  bool loading = false;
  void SetLoadingState(bool value) { loading = value; }
};

struct LeagueRow : engine::Component {
  static void Describe(engine::Members<LeagueRow>& members) { (void)members; }
  // The item behind a league row. Items holds mixed types, and each type leads to its own kind of
  // row.
  struct PVPLeagueInfoData {
    int league = 0;
  };
  int league = -1;
  void Init(int value) { league = value; }
};

struct RankingTab : PVPRankingInfinityPagerTab<ReportRow, RankLoader, LeagueRow> {
  static void Describe(engine::Members<RankingTab>& members) {
    members.Base<PVPRankingInfinityPagerTab<ReportRow, RankLoader, LeagueRow>>();
  }
  // One pair per request: whether it goes down the ranking, and whether it is the first load.
  std::vector<std::pair<bool, bool>> asked;

 protected:
  void RequestData(bool isDown, bool isFirstLoad) override { asked.emplace_back(isDown, isFirstLoad); }
  void InitItem(ReportRow& row, int index) override {
    // Only entries are stored as ints; loader or league data arriving here would make the cast
    // throw.
    row.entry = std::any_cast<int>(Items().at(static_cast<size_t>(index)));
    row.Transform().SetSizeDelta({0, 100});
  }
};

}  // namespace orbisk::ui_test

ORBISK_REGISTER_COMPONENT(orbisk::ui_test::RankLoader)
ORBISK_REGISTER_COMPONENT(orbisk::ui_test::LeagueRow)
ORBISK_REGISTER_COMPONENT(orbisk::ui_test::RankingTab)

namespace orbisk::ui_test {
namespace {

TEST_F(ItemsFill, TheRankingPagerShowsEveryKindOfRowAndPagesByPosition) {
  auto object = SceneObject::CreateRect("Ranking");
  object->SetActive(false);
  auto tab = object->AddComponent<RankingTab>();
  auto list = viewport->AddComponent<InfiniteScroll>();
  // The five rows add up to 80 + 60 + 100 + 100 + 80 = 420 units, so a height of 1000 keeps them
  // all in view and VisibleObjs lists each of them.
  viewport->Transform().SetSizeDelta({400, 1000});
  list->content = container;
  list->contentFillerInterface = object;
  auto templates = SceneObject::CreateRect("Templates");
  templates->SetActive(false);
  auto row = SceneObject::CreateRect("Row", templates);
  row->AddComponent<ReportRow>();
  auto loaderRow = SceneObject::CreateRect("Loader", templates);
  loaderRow->Transform().SetSizeDelta({0, 80});
  auto leagueRow = SceneObject::CreateRect("League", templates);
  leagueRow->Transform().SetSizeDelta({0, 60});
  tab->_itemsContainer = container;
  tab->_infiniteScroll = list;
  tab->_itemTemplate = row->GetComponent<ReportRow>();
  tab->_pageLoader = loaderRow->AddComponent<RankLoader>();
  tab->_legueInfo = leagueRow->AddComponent<LeagueRow>();
  object->SetActive(true);

  using Loader = RankLoader::PageLoaderData;
  // The items are written straight into the tab, past the paging, so the list must be told to
  // rebuild.
  tab->Items() = {Loader{.IsLoading = false, .type = RankLoader::PageLoaderType::Top},
                  LeagueRow::PVPLeagueInfoData{.league = 3}, 41, 42, Loader{}};
  list->RebuildContent();
  stage.Step(1.0 / 30);
  stage.Step(1.0 / 30);
  std::vector<std::string> kinds;
  for (const auto& info : list->VisibleObjs()) {
    if (auto l = info.obj->GetComponent<RankLoader>())
      kinds.push_back(l->type == RankLoader::PageLoaderType::Top ? "top" : "down");
    if (auto h = info.obj->GetComponent<LeagueRow>()) kinds.push_back("league " + std::to_string(h->league));
    if (auto r = info.obj->GetComponent<ReportRow>()) kinds.push_back(std::to_string(r->entry));
  }
  EXPECT_EQ(kinds, (std::vector<std::string>{"top", "league 3", "41", "42", "down"}));
  // The last row is the bottom loader and the first the top one, so the clicks ask down and then
  // up, neither as a first load.
  list->VisibleObjs().back().obj->GetComponent<RankLoader>()->OnClick();
  list->VisibleObjs().front().obj->GetComponent<RankLoader>()->OnClick();
  EXPECT_EQ(tab->asked, (std::vector<std::pair<bool, bool>>{{true, false}, {false, false}}));

  // Both loader items go and so does the league item, which leaves the entries 41 and 42.
  tab->RemoveLoaderFromList();
  tab->RemoveInfoLeagueFromList();
  EXPECT_EQ(tab->Items().size(), 2u);

  RankingRequest first = tab->FirstRequest();
  EXPECT_EQ(first.start, -1);
  // A position counts from 1 and a start from 0, so position 61 becomes start 60.
  RankingRequest down = tab->DownRequest(61);
  EXPECT_EQ(down.start, 60);
  // A page up holds 20 entries and ends above the given position. From 12 the start would be 12 -
  // 20 = -8, so it becomes 0 and the limit drops by 8 to 12; from 50 the start is 30 with nothing
  // cut.
  RankingRequest top = tab->TopRequest(12);
  EXPECT_EQ(top.start, 0);
  EXPECT_EQ(top.limit, 12) << "a negative start shrinks the page";
  EXPECT_EQ(tab->TopRequest(50).start, 30);
  EXPECT_FALSE(tab->Accept(top)) << "a later top request replaced it";
  // Requests up and down are tracked apart: the newer top request replaced the older top one and
  // left this one valid.
  EXPECT_TRUE(tab->Accept(down));
  EXPECT_FALSE(tab->Accept(down)) << "answered once";
  RankingRequest again = tab->DownRequest(81);
  tab->FirstRequest();  // the tab is opened anew
  EXPECT_FALSE(tab->Accept(again));
}

}  // namespace
}  // namespace orbisk::ui_test
