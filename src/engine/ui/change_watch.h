// ChangeWatch: layout groups and controls read the tree around them (which children are shown, the canvas groups
// above them and their flags), and what they read changes only when the tree does. While live they stand on their
// stage's watch, which asks them to look again only after a change: before each layout pass, and once after the late
// updates, the stage's tree version is compared with the one of the last look. A frame in which nothing changed costs
// one comparison, however many of them are shown. A watcher that reads only its own object's children (a layout
// group) is asked only once those children changed, or once it asks itself: over the map, where labels come and go in
// every frame of a drag, the thousands of groups in the labels are otherwise each read after every change.
#pragma once

#include <cstddef>

namespace orbisk::engine {
class Component;
class Stage;
}  // namespace orbisk::engine

namespace orbisk::engine::ui {

// A component that looks at the tree around it after each change. It joins from OnEnabled and leaves from OnDisabled.
class TreeWatcher {
 public:
  // The tree has changed since the last look, or the watcher has joined since.
  virtual void OnTreeChanged() = 0;

 protected:
  TreeWatcher() = default;
  // A copy belongs to another component: it stands on no watch yet.
  TreeWatcher(const TreeWatcher&) noexcept {}
  TreeWatcher& operator=(const TreeWatcher&) noexcept { return *this; }
  ~TreeWatcher() = default;

 private:
  friend class ChangeWatch;
  static constexpr size_t kNowhere = static_cast<size_t>(-1);
  size_t _slot = kNowhere;    // its place on the watch
  bool _ownChildren = false;  // joined as reading its own object's children only
};

class ChangeWatch {
 public:
  // What a watcher reads: the tree around it, or only which children its own object has, in what order and shown.
  enum class Reads { Tree, OwnChildren };
  // `component` is the watcher itself. Joining counts as a change, so the next look asks it.
  static void Join(Component& component, TreeWatcher& watcher, Reads reads = Reads::Tree);
  static void Leave(Component& component, TreeWatcher& watcher);
  // Has the next look ask the watcher, though nothing it reads changed (a group that turned itself).
  static void AskAgain(Component& component, TreeWatcher& watcher);
  // Asks every watcher of the stage to look again when the tree has changed since the last time. An error that
  // escapes a watcher is logged with it as context.
  static void Look(Stage& stage);
  // How many looks found a change on this stage so far.
  static int LookCount(Stage& stage);
};

}  // namespace orbisk::engine::ui
