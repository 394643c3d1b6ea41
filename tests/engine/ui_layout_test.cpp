// Layout groups, layout elements, fitters and the rebuild that runs only where something changed.
#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/tree_version.h"
#include "engine/text/text_engine.h"
#include "engine/ui/aspect_ratio_fitter.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/change_watch.h"
#include "engine/ui/content_size_fitter.h"
#include "engine/ui/grid_layout_group.h"
#include "engine/ui/layout_element.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/layout_rebuilder.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_context.h"
#include "ui_fixture.h"

namespace orbisk::engine::ui::testing {
namespace {

std::string Placed(const Handle<SceneObject>& object) {
  Rect r = object->Transform().WorldRect();
  char text[96];
  std::snprintf(text, sizeof text, "%g,%g %gx%g", r.x, r.y, r.width, r.height);
  return text;
}

struct Child {
  float minWidth = -1, preferredWidth = -1, flexibleWidth = -1;
  Vector2 size{50, 20};
  float scale = 1;
};

struct RowCase {
  const char* name;
  std::function<void(LinearLayoutGroup&)> setup;
  std::vector<Child> children;
  float width;
  std::vector<std::string> expected;  // each child's world rect
};

class Rows : public UiTest, public ::testing::WithParamInterface<RowCase> {};

TEST_P(Rows, PlaceChildren) {
  const RowCase& c = GetParam();
  auto row = Box(root, "Row", {0, 0, c.width, 100});
  auto group = row->AddComponent<HorizontalLayoutGroup>();
  c.setup(*group);
  std::vector<Handle<SceneObject>> children;
  for (size_t i = 0; i < c.children.size(); ++i) {
    auto child = Box(row, "c" + std::to_string(i), {0, 0, c.children[i].size.x, c.children[i].size.y});
    child->Transform().SetLocalScale({c.children[i].scale, c.children[i].scale, 1});
    auto element = child->AddComponent<LayoutElement>();
    element->SetMinWidth(c.children[i].minWidth);
    element->SetPreferredWidth(c.children[i].preferredWidth);
    element->SetFlexibleWidth(c.children[i].flexibleWidth);
    element->SetPreferredHeight(20);
    children.push_back(child);
  }
  LayoutRebuilder::RunPending(stage);
  for (size_t i = 0; i < children.size(); ++i)
    EXPECT_EQ(Placed(children[i]), c.expected[i]) << c.name << " child " << i;
}

auto Controlled(bool expandWidth) {
  return [expandWidth](LinearLayoutGroup& g) {
    g.SetChildControlWidth(true);
    g.SetChildControlHeight(true);
    g.SetChildForceExpandWidth(expandWidth);
    g.SetChildForceExpandHeight(false);
  };
}

INSTANTIATE_TEST_SUITE_P(
    Layout, Rows,
    ::testing::Values(
        // Room for the preferred sizes and more: with no flexible size the block is aligned (centre).
        RowCase{"aligned",
                [](LinearLayoutGroup& g) {
                  Controlled(false)(g);
                  g.SetAlignment(ChildAlignment::MiddleCenter);
                  g.SetSpacing(10);
                },
                {{.preferredWidth = 100}, {.preferredWidth = 50}},
                400,
                {"120,40 100x20", "230,40 50x20"}},
        // Room beyond the preferred sizes goes to flexible sizes in proportion.
        RowCase{"flexible",
                [](LinearLayoutGroup& g) {
                  Controlled(false)(g);
                  g.SetPadding({.left = 10, .right = 10});
                },
                {{.preferredWidth = 100, .flexibleWidth = 1},
                 {.preferredWidth = 100, .flexibleWidth = 3},
                 {.preferredWidth = 80}},
                400,
                {"10,80 125x20", "135,80 175x20", "310,80 80x20"}},
        // Too little room: between minimum and preferred by the same fraction for all (here half way).
        RowCase{"squeezed",
                Controlled(false),
                {{.minWidth = 50, .preferredWidth = 150}, {.minWidth = 100, .preferredWidth = 200}},
                250,
                {"0,80 100x20", "100,80 150x20"}},
        // Force expand counts every child one flexible unit.
        RowCase{"expanded",
                Controlled(true),
                {{.preferredWidth = 100}, {.preferredWidth = 50}},
                350,
                {"0,80 200x20", "200,80 150x20"}},
        // Without child control, children keep their size and are placed in their cells.
        RowCase{"uncontrolled",
                [](LinearLayoutGroup& g) {
                  g.SetChildControlWidth(false);
                  g.SetChildControlHeight(false);
                  g.SetChildForceExpandWidth(false);
                  g.SetChildForceExpandHeight(false);
                  g.SetAlignment(ChildAlignment::LowerRight);
                  g.SetSpacing(5);
                },
                {{.size = {60, 30}}, {.size = {40, 10}}},
                300,
                {"195,0 60x30", "260,0 40x10"}},
        // Child scale: a child's footprint is its size times its scale.
        RowCase{"scaled",
                [](LinearLayoutGroup& g) {
                  Controlled(false)(g);
                  g.SetChildScaleWidth(true);
                },
                {{.preferredWidth = 100, .scale = 0.5f}, {.preferredWidth = 100}},
                400,
                {"0,80 50x10", "50,80 100x20"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(UiTest, ColumnStacksTopDownWithPaddingAndReportsItsSize) {
  // Smaller than its content at first: the fitter sizes it before the group places the rows in it.
  auto column = Box(root, "Column", {0, 0, 200, 50});
  auto group = column->AddComponent<VerticalLayoutGroup>();
  group->SetPadding({.left = 5, .bottom = 10, .right = 5, .top = 10});
  group->SetSpacing(4);
  group->SetChildForceExpandHeight(false);
  auto fitter = column->AddComponent<ContentSizeFitter>();
  fitter->SetVerticalFit(FitMode::PreferredSize);
  std::vector<Handle<SceneObject>> rows;
  for (float height : {30.0f, 50.0f}) {
    auto row = Box(column, "r", {0, 0, 10, 10});
    row->AddComponent<LayoutElement>()->SetPreferredHeight(height);
    rows.push_back(row);
  }
  LayoutRebuilder::RunPending(stage);
  // 10 + 30 + 4 + 50 + 10 = 104 high; the fitter keeps the pivot (lower left) in place.
  EXPECT_EQ(Placed(column), "0,0 200x104");
  EXPECT_EQ(Placed(rows[0]), "5,64 190x30");
  EXPECT_EQ(Placed(rows[1]), "5,10 190x50");

  // A hidden child leaves the layout the next frame.
  rows[0]->SetActive(false);
  Frame();
  EXPECT_EQ(Placed(column), "0,0 200x70");
  EXPECT_EQ(Placed(rows[1]), "5,10 190x50");

  // A destroyed child stays until the frame's end but takes no room: a rebuild in the same frame, as a list does for
  // a row it has just filled again, measures the column without it.
  auto fresh = Box(column, "r", {0, 0, 10, 10});
  fresh->AddComponent<LayoutElement>()->SetPreferredHeight(40);
  rows[1]->Destroy();
  LayoutRebuilder::ForceRebuild(column);
  EXPECT_EQ(Placed(column), "0,0 200x60");
  EXPECT_EQ(Placed(fresh), "5,10 190x40");
}

// A group looks at its children again only after they changed; after every kind of change, what it laid out is what
// a rebuild from scratch lays out.
TEST_F(UiTest, AGroupFollowsEveryChangeOfItsChildren) {
  auto column = Box(root, "Column", {0, 0, 200, 400});
  auto group = column->AddComponent<VerticalLayoutGroup>();
  group->SetChildForceExpandHeight(false);
  auto row = [&](const Handle<SceneObject>& parent, const std::string& name, float height) {
    auto object = Box(parent, name, {0, 0, 10, 10});
    object->AddComponent<LayoutElement>()->SetPreferredHeight(height);
    return object;
  };
  std::vector<Handle<SceneObject>> rows;
  for (const float height : {20.0f, 30.0f, 40.0f})
    rows.push_back(row(column, "r" + std::to_string(rows.size()), height));
  auto spacer = Box(column, "spacer", {0, 0, 10, 10});  // nothing on it: the group gives it its place all the same
  auto elsewhere = Box(root, "elsewhere", {300, 0, 100, 100});
  Handle<SceneObject> hidden;
  const auto placed = [&] {
    std::string all;
    for (size_t i = 0; i < column->ChildCount(); ++i)
      all += column->Child(i)->Name() + " " + Placed(column->Child(i)) + "; ";
    return all;
  };
  struct Step {
    const char* name;
    std::function<void()> act;
  };
  const std::vector<Step> steps = {
      {"nothing changed", [] {}},
      {"a row added", [&] { rows.push_back(row(column, "r3", 15)); }},
      {"a row hidden", [&] { rows[1]->SetActive(false); }},
      {"shown again", [&] { rows[1]->SetActive(true); }},
      {"the empty one hidden", [&] { spacer->SetActive(false); }},
      {"and shown", [&] { spacer->SetActive(true); }},
      {"reordered", [&] { rows[2]->SetAsFirstSibling(); }},
      {"a hidden row added",
       [&] {
         hidden = row(column, "hidden", 25);
         hidden->SetActive(false);
       }},
      {"the hidden row moved first", [&] { hidden->SetAsFirstSibling(); }},
      {"the hidden row shown", [&] { hidden->SetActive(true); }},
      {"a row moved under another parent", [&] { rows[0]->SetParent(elsewhere); }},
      {"and back, last", [&] { rows[0]->SetParent(column); }},
      {"a grandchild added", [&] { row(rows[3], "inner", 5); }},
      {"a row destroyed", [&] { rows[3]->Destroy(); }},
      {"the group disabled while a row is hidden",
       [&] {
         group->SetEnabled(false);
         rows[1]->SetActive(false);
       }},
      {"and enabled", [&] { group->SetEnabled(true); }},
  };
  Frame();
  for (const Step& step : steps) {
    step.act();
    Frame();
    Frame();  // what is destroyed goes at the end of the first
    const std::string kept = placed();
    LayoutRebuilder::ForceRebuild(column);
    EXPECT_EQ(kept, placed()) << step.name;
  }
}

// Layout groups and buttons look at the tree around them after a change only: frames without one ask none of them,
// and each kind of change, here or anywhere on the stage, asks them once, the group laying out and the button showing
// what it sees then.
TEST_F(UiTest, GroupsAndButtonsLookAgainOnlyAfterAChange) {
  auto column = Box(root, "Column", {0, 0, 200, 400});
  column->AddComponent<VerticalLayoutGroup>();
  auto spacer = Box(column, "spacer", {0, 0, 10, 10});  // nothing live on it
  auto group = column->AddComponent<CanvasGroup>();
  auto button = Panel(column, "button", {0, 0, 100, 100}, Color::White())->Object().AddComponent<Button>();
  Frame();
  Frame();
  const int looks = ChangeWatch::LookCount(stage);
  for (int i = 0; i < 5; ++i) Frame();
  EXPECT_EQ(ChangeWatch::LookCount(stage), looks) << "frames without a change";

  struct Change {
    const char* what;
    std::function<void()> change;
    int looks, layouts;
    SelectionState state;
  } changes[] = {
      {"an empty child hidden", [&] { spacer->SetActive(false); }, 1, 1, SelectionState::Normal},
      {"the group's flag set as it was", [&] { group->SetInteractable(true); }, 0, 0, SelectionState::Normal},
      {"the group's flag", [&] { group->SetInteractable(false); }, 1, 0, SelectionState::Disabled},
      {"the empty child shown", [&] { spacer->SetActive(true); }, 1, 1, SelectionState::Disabled},
      {"the group ignores the groups above", [&] { group->SetIgnoreParentGroups(true); }, 1, 0,
       SelectionState::Disabled},
      {"an object added elsewhere",
       [&] {
         Box(root, "elsewhere", {300, 0, 10, 10});
       },
       1, 0, SelectionState::Disabled},
      {"the group disabled", [&] { group->SetEnabled(false); }, 1, 0, SelectionState::Normal},
  };
  for (const Change& step : changes) {
    const int before = ChangeWatch::LookCount(stage), laidOut = LayoutRebuilder::RebuildCount(stage);
    step.change();
    Frame();
    EXPECT_EQ(ChangeWatch::LookCount(stage), before + step.looks) << step.what;
    EXPECT_EQ(LayoutRebuilder::RebuildCount(stage), laidOut + step.layouts) << step.what;
    EXPECT_EQ(button->State(), step.state) << step.what;
    Frame();
    EXPECT_EQ(ChangeWatch::LookCount(stage), before + step.looks) << step.what << ": and then rests";
  }
}

// A column that counts how often the watch asks it to look.
class CountedColumn final : public VerticalLayoutGroup {
 public:
  int asked = 0;
  void OnTreeChanged() override {
    ++asked;
    VerticalLayoutGroup::OnTreeChanged();
  }
};

// A layout group is asked to look again only when its own children changed, or when it asks to be: changes elsewhere,
// even below its children, leave it alone, and each change of its children asks it once.
TEST_F(UiTest, AGroupIsAskedOnlyAfterItsOwnChildrenChange) {
  auto column = Box(root, "Column", {0, 0, 200, 400});
  auto group = column->AddComponent<CountedColumn>();
  auto first = Box(column, "first", {0, 0, 10, 10});
  auto second = Box(column, "second", {0, 0, 10, 10});
  auto below = Box(first, "below", {0, 0, 5, 5});
  auto elsewhere = Box(root, "elsewhere", {300, 0, 10, 10});
  Frame();
  ASSERT_GT(group->asked, 0) << "as it joined";
  struct Change {
    const char* what;
    std::function<void()> change;
    int asked;
  } changes[] = {
      {"an object added elsewhere",
       [&] {
         Box(root, "more", {300, 0, 10, 10});
       },
       0},
      {"an object elsewhere hidden", [&] { elsewhere->SetActive(false); }, 0},
      {"an object below a child hidden", [&] { below->SetActive(false); }, 0},
      {"a child hidden", [&] { first->SetActive(false); }, 1},
      {"a child shown", [&] { first->SetActive(true); }, 1},
      {"a child added",
       [&] {
         Box(column, "third", {0, 0, 10, 10});
       },
       1},
      {"a child moved first", [&] { second->SetSiblingIndex(0); }, 1},
      {"a child moved out", [&] { second->SetParent(root); }, 1},
      {"an object moved in", [&] { elsewhere->SetParent(column); }, 1},
      {"a child destroyed", [&] { first->Destroy(); }, 1},
      {"the group asking", [&] { ChangeWatch::AskAgain(*group, *group); }, 1},
  };
  for (const Change& step : changes) {
    const int before = group->asked;
    step.change();
    Frame();
    Frame();
    EXPECT_EQ(group->asked - before, step.asked) << step.what;
  }
  // Off and on again, it is asked as it joins.
  group->SetEnabled(false);
  Frame();
  const int before = group->asked;
  group->SetEnabled(true);
  Frame();
  EXPECT_EQ(group->asked - before, 1) << "joined again";
}

// A watcher that counts its looks, and leaves the watch at one once armed (it turns itself off).
class Looker final : public Component, public TreeWatcher {
 public:
  int looks = 0;
  bool leaves = false;
  void OnEnabled() override { ChangeWatch::Join(*this, *this); }
  void OnDisabled() override { ChangeWatch::Leave(*this, *this); }
  void OnTreeChanged() override {
    ++looks;
    if (leaves) SetEnabled(false);
  }
};

// A watcher that leaves while the others are asked hands its place on the watch to the last one: every other is still
// asked once in that look, whichever place it leaves.
TEST_F(UiTest, AWatcherLeavingDuringALookLeavesNoOtherUnasked) {
  for (int leaving = 0; leaving < 4; ++leaving) {
    std::vector<Handle<Looker>> lookers;
    for (int i = 0; i < 4; ++i) lookers.push_back(Box(root, "looker", {0, 0, 10, 10})->AddComponent<Looker>());
    Frame();
    for (auto& looker : lookers) looker->looks = 0;
    lookers[leaving]->leaves = true;
    CountTreeChange(stage);
    ChangeWatch::Look(stage);
    for (int i = 0; i < 4; ++i)
      EXPECT_EQ(lookers[i]->looks, 1) << "looker " << i << ", looker " << leaving << " leaving";
    for (auto& looker : lookers) looker->Object().Destroy();
    Frame();
  }
}

TEST_F(UiTest, GridCountsColumnsThatFitAndAligns) {
  auto gridObject = Box(root, "Grid", {0, 0, 330, 400});
  auto grid = gridObject->AddComponent<GridLayoutGroup>();
  grid->SetCellSize({100, 50});
  grid->SetSpacing({10, 5});
  std::vector<Handle<SceneObject>> cells;
  cells.reserve(5);
  for (int i = 0; i < 5; ++i) cells.push_back(Box(gridObject, "cell", {0, 0, 1, 1}));
  LayoutRebuilder::RunPending(stage);
  EXPECT_EQ(grid->ColumnCount(), 3);  // 3 × 100 + 2 × 10 = 320 fits 330
  EXPECT_EQ(Placed(cells[0]), "0,350 100x50");
  EXPECT_EQ(Placed(cells[4]), "110,295 100x50");

  gridObject->Transform().SetSizeDelta({200, 400});  // the resize marks it
  grid->SetAlignment(ChildAlignment::UpperCenter);
  LayoutRebuilder::RunPending(stage);
  EXPECT_EQ(grid->ColumnCount(), 1);
  EXPECT_EQ(Placed(cells[1]), "50,295 100x50");

  grid->SetConstraint(GridConstraint::FixedColumnCount);
  grid->SetConstraintCount(2);
  grid->SetAlignment(ChildAlignment::UpperLeft);
  LayoutRebuilder::RunPending(stage);
  EXPECT_EQ(grid->ColumnCount(), 2);
  EXPECT_EQ(Placed(cells[3]), "110,295 100x50");
}

TEST_F(UiTest, AspectFitterModes) {
  struct Case {
    AspectMode mode;
    Rect rect;
    const char* expected;
  } cases[] = {
      {AspectMode::WidthControlsHeight, {0, 0, 300, 10}, "0,0 300x200"},
      {AspectMode::HeightControlsWidth, {0, 0, 10, 200}, "0,0 300x200"},
      {AspectMode::FitInParent, {0, 0, 1, 1}, "125,0 750x500"},  // the canvas is 1000 × 500
      {AspectMode::EnvelopeParent, {0, 0, 1, 1}, "0,-83.3333 1000x666.667"},
  };
  for (const Case& c : cases) {
    auto object = Box(root, "fit", c.rect);
    if (c.mode == AspectMode::FitInParent || c.mode == AspectMode::EnvelopeParent)
      object->Transform().SetPivot({0.5f, 0.5f});
    auto fitter = object->AddComponent<AspectRatioFitter>();
    fitter->SetAspectRatio(1.5f);
    fitter->SetMode(c.mode);
    LayoutRebuilder::RunPending(stage);
    EXPECT_EQ(Placed(object), c.expected) << EnumName(c.mode);
    object->Destroy();
    Frame();
  }
}

TEST_F(UiTest, TextSizesItsRowAndUnchangedFramesRunNoLayout) {
  auto row = Box(root, "Row", {0, 0, 600, 100});
  auto group = row->AddComponent<HorizontalLayoutGroup>();
  group->SetChildForceExpandWidth(false);
  auto fitter = row->AddComponent<ContentSizeFitter>();
  fitter->SetHorizontalFit(FitMode::PreferredSize);
  auto label = Box(row, "Label", {0, 0, 10, 10})->AddComponent<Text>();
  label->SetText("Gold and <b>glory</b>");
  Frame();
  float width = row->Transform().Size().x;
  EXPECT_GT(width, 100);
  EXPECT_FLOAT_EQ(label->Transform().Size().x, width);

  int runs = Counters().layoutRuns, texts = Counters().textLayouts;
  for (int i = 0; i < 5; ++i) Frame();
  EXPECT_EQ(Counters().layoutRuns, runs);
  EXPECT_EQ(Counters().textLayouts, texts);

  label->SetText("Gold");  // a change lays out that subtree once
  Frame();
  Frame();
  EXPECT_EQ(Counters().layoutRuns, runs + 1);
  EXPECT_LT(row->Transform().Size().x, width);
}

// A text measured by its group holds only the layout it draws: one measured unbounded and drawn in its box, or
// wrapped at another width than it is drawn at, held the pixels of each layout for as long as it lived, which a
// pooled screen's texts do for the whole session.
TEST_F(UiTest, ATextKeepsOnlyTheLayoutItDraws) {
  auto column = Box(root, "Column", {0, 0, 300, 400});
  auto group = column->AddComponent<VerticalLayoutGroup>();
  group->SetChildControlHeight(true);
  group->SetChildForceExpandHeight(false);
  auto label = Box(column, "Label", {0, 0, 10, 10})->AddComponent<Text>();
  label->SetAlign(TextAlign::Right);
  label->SetText("Gold and glory");
  auto wrapped = Box(column, "Wrapped", {0, 0, 10, 10})->AddComponent<Text>();
  wrapped->SetWrap(true);
  wrapped->SetText(std::string(40, 'w') + " " + std::string(40, 'w') + " " + std::string(40, 'w'));
  Frame();
  auto& engine = UiContext::Of(stage).Text();
  std::vector<std::weak_ptr<const TextLayout>> measured;
  for (Text* text : {label.Get(), wrapped.Get()}) {
    const float width = text->Transform().Size().x;
    measured.push_back(engine.Layout(text->GetText(), text->Style(), {}, 1));
    measured.push_back(engine.Layout(text->GetText(), text->Style(), {text->Wrap() ? width : 0, 0}, 1));
  }
  const std::weak_ptr<const TextLayout> shown[] = {label->CurrentLayout(), wrapped->CurrentLayout()};
  ASSERT_GT(wrapped->CurrentLayout()->LineCount(), 1);
  engine.ClearCache();
  for (const auto& layout : measured) EXPECT_TRUE(layout.expired());
  for (const auto& layout : shown) EXPECT_FALSE(layout.expired());
  // The sizes kept are the layouts' own: nothing is laid out again while nothing changes.
  const int texts = Counters().textLayouts;
  Frame();
  LayoutRebuilder::ForceRebuild(column);
  EXPECT_EQ(Counters().textLayouts, texts);
}

// A row short of room squeezes what can give: a line drawn whole keeps its width, a line cut with an ellipsis keeps
// its first characters and the ellipsis, a wrapping line takes what is left; where figures kept whole left a name
// beside them nothing, or figures squeezed by the name were drawn over its last letters.
TEST_F(UiTest, ARowShortOfRoomKeepsWholeTextsAndAnEllipsedTextsFirstCharacters) {
  // The row's room, as a share of what the figures alone need (0) up to what the name and the figures need (1).
  struct Case {
    const char* what;
    float room;
    bool wrapName;
  } cases[] = {
      {"a wrapping name beside its figures", 0.5f, true},
      {"an ellipsed name beside its figures", 0.5f, false},
      {"an ellipsed name in a row too short for the figures alone", -0.5f, false},
  };
  const auto natural = [](Text& text) { return LayoutUtility::Sizes(text.Object(), 0).preferred; };
  auto cut = Box(root, "Cut", {0, 0, 10, 10})->AddComponent<Text>();
  cut->SetWrap(false);
  cut->SetText("Foo\u2026");
  for (const Case& c : cases) {
    auto row = Box(root, "Row", {0, 0, 100, 100});
    auto group = row->AddComponent<HorizontalLayoutGroup>();
    group->SetChildControlWidth(true);
    group->SetChildForceExpandWidth(false);
    group->SetSpacing(10);
    auto name = Box(row, "Name", {0, 0, 10, 10})->AddComponent<Text>();
    name->SetWrap(c.wrapName);
    if (!c.wrapName) name->SetOverflow(TextOverflow::Ellipsis);
    name->SetText("Food production by buildings per hour");
    name->Object().AddComponent<LayoutElement>()->SetFlexibleWidth(1);
    auto figures = Box(row, "Figures", {0, 0, 10, 10})->AddComponent<Text>();
    figures->SetWrap(false);
    figures->SetText("160 + 40");
    const float figuresWidth = natural(*figures), nameWidth = natural(*name);
    const float width = figuresWidth + c.room * (nameWidth + 10);
    row->Transform().SetSizeDelta({width, 100});
    Frame();
    EXPECT_NEAR(figures->Transform().Size().x, figuresWidth, 0.01f) << c.what;
    const float least = c.wrapName ? 0 : natural(*cut);
    EXPECT_NEAR(name->Transform().Size().x, std::max(least, width - 10 - figuresWidth), 0.01f) << c.what;
    EXPECT_GE(figures->Transform().WorldRect().x - name->Transform().WorldRect().Right(), 10 - 0.01f) << c.what;
    row->Destroy();
    Frame();
  }
}

// A text in a chain of groups (a column of rows, as a HUD is made) lays out around it only when a change gives other
// sizes than the last layout took; whatever it skips, the places are those a rebuild from scratch gives.
TEST_F(UiTest, ATextChangeLaysOutOnlyWhenItsSizesChange) {
  auto column = Box(root, "Column", {0, 0, 600, 400});
  column->AddComponent<VerticalLayoutGroup>()->SetChildForceExpandHeight(false);
  auto row = Box(column, "Row", {0, 0, 10, 10});
  row->AddComponent<HorizontalLayoutGroup>()->SetChildForceExpandWidth(false);
  auto label = Box(row, "Label", {0, 0, 10, 10})->AddComponent<Text>();
  auto wrapped = Box(column, "Wrapped", {0, 0, 10, 10})->AddComponent<Text>();
  auto after = Box(column, "After", {0, 0, 10, 10});
  after->AddComponent<LayoutElement>()->SetPreferredHeight(20);
  label->SetText("Gold and glory");
  wrapped->SetWrap(true);
  wrapped->SetText("one line");
  const auto placed = [&] {
    return Placed(row) + "; " + Placed(label->ObjectHandle()) + "; " + Placed(wrapped->ObjectHandle()) + "; " +
           Placed(after);
  };
  const std::string longer(60, 'w');
  struct Step {
    const char* what;
    std::function<void()> change;
    bool laysOut;
  } steps[] = {
      {"aligned otherwise", [&] { label->SetAlign(TextAlign::Right); }, false},
      {"longer words", [&] { label->SetText("Gold and glory and more gold"); }, true},
      {"other words and back again within the frame",
       [&] {
         label->SetText("Gold");
         label->SetText("Gold and glory and more gold");
       },
       false},
      {"a wrapped text given lines more", [&] { wrapped->SetText(longer + " " + longer); }, true},
      {"changed while hidden, then shown",
       [&] {
         label->Object().SetActive(false);
         label->SetText("Iron");
         label->Object().SetActive(true);
       },
       true},
      {"changed while its component is off, then on",
       [&] {
         label->SetEnabled(false);
         label->SetText("Stone and more stone");
         label->SetEnabled(true);
       },
       true},
      {"emptied", [&] { label->SetText(""); }, true},
  };
  Frame();
  for (const Step& step : steps) {
    const int runs = Counters().layoutRuns;
    step.change();
    Frame();
    EXPECT_EQ(Counters().layoutRuns > runs, step.laysOut) << step.what;
    Frame();
    EXPECT_FALSE(LayoutRebuilder::HasPending(stage)) << step.what;
    const std::string kept = placed();
    LayoutRebuilder::ForceRebuild(column);
    EXPECT_EQ(kept, placed()) << step.what;
  }
}

TEST_F(UiTest, ATextLaysOutAtThePixelsOfTheNearestCanvasAboveItActiveOrNot) {
  // Two more root canvases, a half and a quarter as many units wide, draw two and four pixels a unit. Below one of
  // them an object is inactive; the other is turned off, on an inactive object: each is still the nearest canvas.
  auto wide = SceneObject::CreateRect("Wide");
  auto twice = MakeCanvas(wide, 500);
  auto parked = Box(wide, "parked", {0, 0, 100, 100});
  parked->SetActive(false);
  auto off = SceneObject::CreateRect("Off");
  auto offCanvas = MakeCanvas(off, 250);
  offCanvas->SetEnabled(false);
  off->SetActive(false);
  auto label = Box(Box(root, "row", {0, 0, 300, 50}), "label", {0, 0, 200, 40})->AddComponent<Text>();
  label->SetText("Gold");
  ASSERT_NE(twice->Scale().pixelsPerUnit, canvas->Scale().pixelsPerUnit);
  ASSERT_NE(offCanvas->Scale().pixelsPerUnit, twice->Scale().pixelsPerUnit);

  struct Case {
    const char* name;
    Handle<SceneObject> under;
    Handle<Canvas> nearest;
  };
  for (const Case& step :
       {Case{"under the first", root, canvas}, Case{"under the second", wide, twice},
        Case{"under an inactive object", parked, twice}, Case{"under a canvas turned off and inactive", off, offCanvas},
        Case{"back under the first", root, canvas}}) {
    label->Object().SetParent(step.under);
    ASSERT_EQ(label->GetComponentInParent<Canvas>(Inactive::Include).Get(), step.nearest.Get()) << step.name;
    EXPECT_FLOAT_EQ(label->CurrentLayout()->PixelScale(), step.nearest->Scale().pixelsPerUnit) << step.name;
  }
  label->Object().SetParent({});
  EXPECT_FLOAT_EQ(label->CurrentLayout()->PixelScale(), 1) << "with no canvas above";
  wide->Destroy();
  off->Destroy();
}

// A root canvas takes each new viewport's size at the end of the frame (1000 units wide, as high as the viewport's
// shape gives); one under another canvas keeps its own size, and a canvas follows what it has become when it is
// moved out from under the other or back into it, and when the canvas above it is switched off and on, also where
// the viewport stays as it was and the canvases have slept on it for frames.
TEST_F(UiTest, OnlyARootCanvasFollowsTheViewportAsCanvasesMove) {
  auto nested = Box(root, "Nested", {10, 10, 200, 100});
  MakeCanvas(nested, 1000);
  const auto height = [](const Handle<SceneObject>& object) { return object->Transform().LocalRect().height; };
  struct Step {
    const char* what;
    std::function<void()> change;
    float viewport, rootHeight, nestedHeight;
  };
  const std::vector<Step> steps = {
      {"the viewport widens", nullptr, 2000, 250, 100},
      {"the nested canvas moved out, the viewport kept", [&] { nested->SetParent({}); }, 2000, 250, 250},
      {"and back under the root, the viewport kept", [&] { nested->SetParent(root); }, 2000, 250, 250},
      {"the root's canvas switched off and on, the viewport kept",
       [&] {
         canvas->SetEnabled(false);
         canvas->SetEnabled(true);
       },
       2000, 250, 250},
      {"the nested canvas moved out", [&] { nested->SetParent({}); }, 1500, 1000 / 3.0f, 1000 / 3.0f},
      {"and back under the root", [&] { nested->SetParent(root); }, 1250, 400, 1000 / 3.0f},
      {"the root's canvas switched off", [&] { canvas->SetEnabled(false); }, 1000, 400, 1000 / 3.0f},
      {"and on again", [&] { canvas->SetEnabled(true); }, 2500, 200, 1000 / 3.0f},
  };
  for (const auto& step : steps) {
    if (step.change) step.change();
    Frame();
    UiContext::Of(stage).SetViewport({step.viewport, 500});
    Frame();
    EXPECT_NEAR(height(root), step.rootHeight, 1e-3) << step.what;
    EXPECT_NEAR(height(nested), step.nestedHeight, 1e-3) << step.what;
  }
}

TEST_F(UiTest, ForceRebuildLaysOutOneSubtreeNow) {
  auto a = Box(root, "A", {0, 0, 300, 100});
  a->AddComponent<HorizontalLayoutGroup>();
  auto child = Box(a, "child", {0, 0, 10, 10});
  auto other = Box(root, "B", {0, 200, 300, 100});
  other->AddComponent<HorizontalLayoutGroup>();
  auto otherChild = Box(other, "child", {0, 0, 10, 10});
  int runs = Counters().layoutRuns;
  LayoutRebuilder::ForceRebuild(a);
  EXPECT_EQ(Placed(child), "0,0 300x100");
  EXPECT_EQ(Placed(otherChild), "0,200 10x10");  // not yet
  EXPECT_EQ(Counters().layoutRuns, runs + 1);
  EXPECT_TRUE(LayoutRebuilder::HasPending(stage));
  LayoutRebuilder::RunPending(stage);
  EXPECT_EQ(Placed(otherChild), "0,200 300x100");
}

}  // namespace
}  // namespace orbisk::engine::ui::testing
