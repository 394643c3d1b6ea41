/*
 * Checks how a list binder turns a model's strings into rows: which rows it keeps, moves, drops or
 * makes anew, and in which frame. The model logs each setup call and counts the comparisons made
 * while elements are matched to rows. One fixture serves both binder types: a test fills the rows,
 * calls Make, then changes them and raises the property or rebinds, reading the outcome from the
 * container's children and the setup log.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/templates/component_members.h"
#include "ui/binding/bindable_behaviour.h"
#include "ui/binding/collection_binder.h"
#include "ui_fixture.h"

namespace orbisk::ui_test {

struct ListModel : BindableBehaviour {
  static void Describe(engine::Members<ListModel>& members) {
    members
        .Property("Rows",
                  [](const ListModel& model) {
                    // The comparer holds the model by reference, so the collection must not be
                    // used after the model is gone. The count is mutable because the getter sees a
                    // const model.
                    return Collection::Of(model.rows, [&model](const std::string& a, const std::string& b) {
                      ++model.comparisons;
                      return a == b;
                    });
                  })
        .Action("SetupRow", &ListModel::SetupRow);
  }
  // The row takes its element's text as its name, which Shown reads back. The log marks a new row
  // with a plus: "A+" is a first setup, "A" a repeated one on a kept row.
  void SetupRow(CollectionRow row) {
    row.row->SetName(std::any_cast<std::string>(row.element));
    setups.push_back(std::any_cast<std::string>(row.element) + (row.isNew ? "+" : ""));
  }
  std::vector<std::string> rows;
  std::vector<std::string> setups;
  mutable size_t comparisons = 0;
};

}  // namespace orbisk::ui_test

ORBISK_REGISTER_COMPONENT(orbisk::ui_test::ListModel)

namespace orbisk::ui_test {
namespace {

using engine::Handle;
using engine::SceneObject;

template <class B>
struct Lists : UiTest {
  Handle<SceneObject> root = SceneObject::Create("List");
  Handle<ListModel> model = root->AddComponent<ListModel>();
  Handle<SceneObject> container = SceneObject::Create("Container", root);
  Handle<SceneObject> pattern = SceneObject::Create("Row", container);
  Handle<B> binder;

  void Make() {
    auto object = SceneObject::Create("Binder", root);
    // Inactive while its fields are filled in, so that the binder has its member, container,
    // pattern and setup action by the time it is activated.
    object->SetActive(false);
    binder = object->template AddComponent<B>();
    binder->member = "Rows";
    binder->container = container;
    binder->row = pattern;
    binder->setup = engine::ActionName{"SetupRow"};
    object->SetActive(true);
  }
  // The names of the rows alive after the end of this frame, in order.
  std::string Shown() {
    Frame();
    std::string text;
    for (const auto& child : container->Children()) {
      if (child != pattern) text += (text.empty() ? "" : " ") + child->Name();
    }
    return text;
  }
  // Empties the log as it reads it, so each call reports only the setups since the one before.
  std::string Setups() {
    std::string text;
    for (const auto& s : model->setups) text += (text.empty() ? "" : " ") + s;
    model->setups.clear();
    return text;
  }
};

using Plain = Lists<CollectionBinder>;
using Stepped = Lists<CollectionBinderIteration>;

TEST_F(Plain, RowsAreKeptByElementMovedIntoOrderAndDroppedWhenNoLongerListed) {
  model->rows = {"A", "B", "C"};
  Make();
  EXPECT_EQ(Shown(), "A B C");
  EXPECT_EQ(Setups(), "A+ B+ C+");
  // Held across the change to show that A's row is the same object afterwards, moved from first to
  // last.
  auto rowA = binder->Rows().front();
  model->rows = {"C", "A"};
  model->RaisePropertyChanged("Rows");
  EXPECT_EQ(Shown(), "C A");
  EXPECT_EQ(Setups(), "C A");
  EXPECT_EQ(binder->Rows().back(), rowA);
  EXPECT_FALSE(pattern->ActiveSelf());
  model->rows.clear();
  model->RebindAll();
  EXPECT_EQ(Shown(), "");
}

TEST_F(Plain, ALongListIsMatchedToItsRowsInTimeThatGrowsWithItsLengthAndEqualElementsKeepARowEach) {
  constexpr size_t kRows = 2000;
  for (size_t i = 0; i < kRows; ++i) model->rows.push_back("r" + std::to_string(i));
  Make();
  Frame();
  EXPECT_EQ(binder->Rows().size(), kRows);
  EXPECT_EQ(model->comparisons, 0u);  // nothing kept to compare with
  model->rows.insert(model->rows.begin(), "new");
  // The insert has shifted everything by one, so this removes r999 and the length stays 2000.
  model->rows.erase(model->rows.begin() + 1000);
  model->RaisePropertyChanged("Rows");
  Frame();
  EXPECT_EQ(binder->Rows().size(), kRows);
  EXPECT_EQ(binder->Rows().front()->Name(), "new");
  // The bound is 6000; searching the old rows from the front for every element would take about
  // two million.
  EXPECT_LT(model->comparisons, 3 * kRows);  // a look per element, and the new one's search of them all

  model->rows = {"A", "A", "B"};
  model->RaisePropertyChanged("Rows");
  EXPECT_EQ(Shown(), "A A B");
}

TEST_F(Stepped, MakesOneNewRowPerFrameAndReusesRowsWithinTheBind) {
  model->rows = {"A", "B", "C"};
  Make();
  EXPECT_EQ(Setups(), "");  // the first new row is set up in the next frame
  Frames(4);
  EXPECT_EQ(Shown(), "A B C");
  EXPECT_EQ(Setups(), "A+ B+ C+");
  // No frame runs before the log is read: with every row already there, the rebind sets them all
  // up at once.
  model->RebindAll();
  EXPECT_EQ(Setups(), "A B C");
}

TEST_F(Stepped, ABindMidwayThroughAFillStopsItAndLeavesExactlyTheNewRows) {
  model->rows = {"A", "B", "C", "D", "E"};
  Make();
  Frames(2);  // A and B are set up, C is made
  model->rows = {"X", "C", "Y"};
  model->RaisePropertyChanged("Rows");
  // More frames than three rows need, so a fill still running would have time to add D and E.
  Frames(6);
  EXPECT_EQ(Setups(), "A+ B+ X+ C+ Y+");  // C's row, made by the stopped fill, is still new to its setup
  EXPECT_FALSE(binder->IsFilling());
  EXPECT_EQ(Shown(), "X C Y");
  EXPECT_EQ(binder->Rows().size(), 3u);
  EXPECT_EQ(container->ChildCount(), 4u);  // the hidden pattern and three rows
}

}  // namespace
}  // namespace orbisk::ui_test
