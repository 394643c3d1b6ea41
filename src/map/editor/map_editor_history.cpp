/*
 * Keeps one history per context in a registry and moves items between two stacks as changes are
 * done, undone and redone. The back of each stack is the next item to act on. Execute, Undo and
 * Redo first move the item, then run its action, then raise the change signal, so subscribers see
 * the finished state. Ending the lifetime removes the registry entry and empties both stacks.
 */
#include "map/editor/map_editor_history.h"

#include <map>

namespace orbisk {

namespace {

std::map<const void*, std::shared_ptr<MapEditorHistory>>& Registry() {
  static std::map<const void*, std::shared_ptr<MapEditorHistory>> registry;
  return registry;
}

}  // namespace

MapEditorHistory::MapEditorHistory(LifetimeDefinition lifetime)
    : _lifetime(std::move(lifetime)), _change(_lifetime.Lifetime()) {
  _lifetime.Lifetime().AddAction([this] {
    _undo.clear();
    _redo.clear();
  });
}

std::shared_ptr<MapEditorHistory> MapEditorHistory::Get(const void* context) {
  auto& registry = Registry();
  if (const auto found = registry.find(context); found != registry.end()) return found->second;
  auto definition = Lifetimes::Define(Lifetime::Eternal(), "MapEditorHistory");
  // Taken before the definition is moved into the history, which leaves the local one unusable.
  const auto lifetime = definition.Lifetime();
  auto history = std::make_shared<MapEditorHistory>(std::move(definition));
  registry[context] = history;
  // Removed before the stacks empty (actions run newest first); the tools keep the object alive meanwhile.
  lifetime.AddAction([context, raw = history.get()] {
    auto& entries = Registry();
    // The context may have a newer history by now, so the entry goes only if it is still this one.
    // The raw pointer is compared, never dereferenced.
    if (const auto found = entries.find(context); found != entries.end() && found->second.get() == raw) {
      entries.erase(found);
    }
  });
  return history;
}

void MapEditorHistory::Execute(std::function<void()> redo, std::function<void()> undo, std::string description) {
  _undo.push_back({std::move(redo), std::move(undo), std::move(description)});
  // A new change starts a new branch, so the undone ones can no longer be redone.
  _redo.clear();
  // Runs a copy: an action that records another change could reallocate the stack and destroy the
  // function while it runs.
  const auto action = _undo.back().Redo;
  if (action) action();
  if (!_change.IsEmpty()) _change.Fire();
}

void MapEditorHistory::Undo() {
  if (_undo.empty()) return;
  _redo.push_back(std::move(_undo.back()));
  _undo.pop_back();
  const auto action = _redo.back().Undo;
  if (action) action();
  _change.Fire();
}

void MapEditorHistory::Redo() {
  if (_redo.empty()) return;
  _undo.push_back(std::move(_redo.back()));
  _redo.pop_back();
  const auto action = _undo.back().Redo;
  if (action) action();
  _change.Fire();
}

std::vector<const MapEditorHistory::HistoryItem*> MapEditorHistory::UndoActions() const {
  // The pointers refer into the stack and hold only until it next changes.
  std::vector<const HistoryItem*> result;
  result.reserve(_undo.size());
  for (auto it = _undo.rbegin(); it != _undo.rend(); ++it) result.push_back(&*it);
  return result;
}

std::vector<const MapEditorHistory::HistoryItem*> MapEditorHistory::RedoActions() const {
  std::vector<const HistoryItem*> result;
  result.reserve(_redo.size());
  // Already in the promised order: after A, B, C and two undos the stack is C, B, and UndoActions
  // continues with A.
  for (const auto& item : _redo) result.push_back(&item);
  return result;
}

void MapEditorHistory::SubscribeOnChange(const Lifetime& lifetime, std::function<void()> handler) {
  // Once the history has ended, the handler is dropped without being called.
  if (_lifetime.IsTerminated()) return;
  _change.Subscribe(lifetime, std::move(handler));
}

void MapEditorHistory::Clear() {
  if (_lifetime.IsTerminated()) return;
  _lifetime.Terminate();
}

}  // namespace orbisk
