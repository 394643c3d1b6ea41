// The tree version of a stage: what the UI's watchers look for before they look again (ChangeWatch). It counts what
// the stage's live version counts, any object's children added, removed, moved, or shown or hidden by their own flag
// (live or not), and each CountTreeChange. Equal versions mean that none of these happened.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/scene/handle.h"

namespace orbisk::engine {

class SceneObject;
class Stage;

uint64_t TreeVersion(Stage& stage);
// A change that the watchers look for beside the tree's own: a canvas group's flags, or a watcher's wish to look
// again.
void CountTreeChange(Stage& stage);

// Whether something reads the object's children after they change (a layout group on it). The changes of a watched
// object's children are noted, each object once until the notes are taken, so that such readers are asked only when
// their own children changed rather than after every change on the stage.
void WatchChildren(SceneObject& object, bool watched);
// The object's children changed (counted in its ChildrenVersion): noted where it is watched.
void NoteChildrenChange(SceneObject& object);
// The watched objects whose children changed since the last take, each once.
std::vector<Handle<SceneObject>> TakeChildrenChanged(Stage& stage);

}  // namespace orbisk::engine
