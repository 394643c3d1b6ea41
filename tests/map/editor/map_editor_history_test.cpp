// The editor's history: the stacks, their descriptions and timeline, the change notices, and one history per
// context until it is disposed.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "map/editor/map_editor_history.h"

namespace orbisk {
namespace {

// Exercises the history alone, without editor or map: the actions append to a string, so its text
// shows which closures ran and in what order. A history is looked up by the address of a local
// variable, and each test disposes of its own at the end, since a later local could have the same
// address and find the old entries.
std::vector<std::string> Descriptions(const std::vector<const MapEditorHistory::HistoryItem*>& items) {
  std::vector<std::string> result;
  result.reserve(items.size());
  for (const auto* item : items) result.push_back(item->Description);
  return result;
}

TEST(MapEditorHistory, KeepsTheTimelineAcrossUndoAndRedo) {
  const int context = 0;
  auto history = MapEditorHistory::Get(&context);
  int changes = 0;
  std::string log;
  LifetimeDefinition listener = Lifetimes::Define(Lifetime::Eternal());
  history->SubscribeOnChange(listener.Lifetime(), [&] { ++changes; });
  EXPECT_EQ(history->UndoDescription(), "");
  history->Undo();
  history->Redo();
  EXPECT_EQ(changes, 0) << "nothing to undo or redo raises nothing";

  // Each closure copies the name, because the loop variable is gone by the time Undo and Redo run
  // it.
  for (const std::string name : {"A", "B", "C"}) {
    history->Execute([&log, name] { log += "+" + name; }, [&log, name] { log += "-" + name; }, name);
  }
  history->Undo();
  history->Undo();
  EXPECT_EQ(log, "+A+B+C-C-B");
  EXPECT_EQ(Descriptions(history->UndoActions()), (std::vector<std::string>{"A"}));
  // Both lists run from newest to oldest, so the next redo, B, stands last here, while the next
  // undo stands first in UndoActions.
  EXPECT_EQ(Descriptions(history->RedoActions()), (std::vector<std::string>{"C", "B"}));
  EXPECT_EQ(history->UndoDescription(), "A");
  EXPECT_EQ(history->RedoDescription(), "B");
  history->Redo();
  EXPECT_EQ(log, "+A+B+C-C-B+B");
  history->Execute([&log] { log += "+D"; }, {}, "D");
  EXPECT_FALSE(history->CanRedo()) << "a new change drops what was undone";
  EXPECT_EQ(Descriptions(history->UndoActions()), (std::vector<std::string>{"D", "B", "A"}));
  // Three executes, two undos, one redo and the execute of D make seven; the undo and redo on the
  // empty history add none.
  EXPECT_EQ(changes, 7);

  EXPECT_EQ(MapEditorHistory::Get(&context), history);
  history->Dispose();
  EXPECT_FALSE(history->CanUndo());
  const auto fresh = MapEditorHistory::Get(&context);
  EXPECT_NE(fresh, history);
  EXPECT_FALSE(fresh->CanUndo());
  fresh->Dispose();
}

TEST(MapEditorHistory, AnActionThatThrowsHasMovedAndRaisesNoChange) {
  const int context = 0;
  auto history = MapEditorHistory::Get(&context);
  int changes = 0;
  LifetimeDefinition listener = Lifetimes::Define(Lifetime::Eternal());
  history->SubscribeOnChange(listener.Lifetime(), [&] { ++changes; });
  EXPECT_THROW(history->Execute([] { throw std::runtime_error("no"); }, {}, "bad"), std::runtime_error);
  // The entry is on the undo stack although its action threw, so it is stored before the action
  // runs, and the notice comes only after an action that returns.
  EXPECT_TRUE(history->CanUndo());
  EXPECT_EQ(changes, 0);
  history->Dispose();
}

}  // namespace
}  // namespace orbisk
