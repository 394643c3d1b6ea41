/*
 * Keeps two records per stage: a counter that feeds the tree version, and a list of watched
 * objects whose children changed. NoteChildrenChange adds to the list and TakeChildrenChanged
 * empties it and rearms the flags.
 */
#include "engine/scene/tree_version.h"

#include <unordered_map>
#include <utility>

#include "engine/scene/scene_object.h"
#include "engine/scene/stage.h"

namespace orbisk::engine {
namespace {

struct TreeChanges {
  uint64_t count = 0;
};

// The watched objects, each with whether a change of its children is noted since the last take, and those noted.
struct ChildrenChanges {
  // Keys are plain addresses, so an object must be unwatched before it is gone.
  std::unordered_map<const SceneObject*, bool> watched;
  std::vector<Handle<SceneObject>> noted;
};

}  // namespace

uint64_t TreeVersion(Stage& stage) { return stage.LiveVersion() + stage.Local<TreeChanges>().count; }

void CountTreeChange(Stage& stage) { ++stage.Local<TreeChanges>().count; }

void WatchChildren(SceneObject& object, bool watched) {
  auto& changes = object.Stage().Local<ChildrenChanges>();
  // try_emplace leaves an existing flag alone, so watching twice can't cause a second note.
  if (watched)
    changes.watched.try_emplace(&object, false);
  else
    changes.watched.erase(&object);
}

void NoteChildrenChange(SceneObject& object) {
  auto& changes = object.Stage().Local<ChildrenChanges>();
  if (changes.watched.empty()) return;
  auto found = changes.watched.find(&object);
  if (found == changes.watched.end() || found->second) return;
  found->second = true;
  changes.noted.push_back(object.Self());
}

std::vector<Handle<SceneObject>> TakeChildrenChanged(Stage& stage) {
  auto& changes = stage.Local<ChildrenChanges>();
  std::vector<Handle<SceneObject>> taken = std::exchange(changes.noted, {});
  for (const Handle<SceneObject>& object : taken) {
    // An object gone since its note stays in the result as an empty handle; only its flag is
    // skipped.
    if (!object) continue;
    if (auto found = changes.watched.find(object.Get()); found != changes.watched.end()) found->second = false;
  }
  return taken;
}

}  // namespace orbisk::engine
