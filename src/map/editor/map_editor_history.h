// MapEditorHistory: the undo and redo stacks that every editing tool of one map records its changes in. A change is
// a redo action (performed at once by Execute), an undo action and a description. The stacks are unbounded; the
// history lasts until Dispose (the first tool to end disposes it) and a later Get makes a fresh one.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/lifetime.h"
#include "core/signal.h"

namespace orbisk {

class MapEditorHistory {
 public:
  struct HistoryItem {
    std::function<void()> Redo;
    std::function<void()> Undo;
    std::string Description;
  };

  explicit MapEditorHistory(LifetimeDefinition lifetime);
  MapEditorHistory(const MapEditorHistory&) = delete;
  MapEditorHistory& operator=(const MapEditorHistory&) = delete;

  // The history of a context object (the tools use the view's map context), made on first use.
  static std::shared_ptr<MapEditorHistory> Get(const void* context);

  // Records the change and performs it. An action that throws leaves the item where it moved; Change is not raised.
  void Execute(std::function<void()> redo, std::function<void()> undo, std::string description);
  void Undo();
  void Redo();
  bool CanUndo() const noexcept { return !_undo.empty(); }
  bool CanRedo() const noexcept { return !_redo.empty(); }
  std::string UndoDescription() const { return _undo.empty() ? std::string() : _undo.back().Description; }
  std::string RedoDescription() const { return _redo.empty() ? std::string() : _redo.back().Description; }
  // Newest first.
  std::vector<const HistoryItem*> UndoActions() const;
  // The undone changes, newest in the timeline first: followed by UndoActions they read as the whole timeline.
  std::vector<const HistoryItem*> RedoActions() const;

  // Raised after every change of the stacks by Execute, Undo or Redo.
  void SubscribeOnChange(const Lifetime& lifetime, std::function<void()> handler);
  bool Disposed() const { return _lifetime.IsTerminated(); }
  // Drops every subscriber and ends the history; a second call does nothing.
  void Clear();
  void Dispose() { Clear(); }

 private:
  LifetimeDefinition _lifetime;
  Signal<> _change;
  std::vector<HistoryItem> _undo;
  std::vector<HistoryItem> _redo;
};

}  // namespace orbisk
