// The tree version of a stage: what the UI's watchers look for before they look again (ChangeWatch). It counts what
// the stage's live version counts, any object's children added, removed, moved, or shown or hidden by their own flag
// (live or not), and each CountTreeChange. Equal versions mean that none of these happened.
#pragma once

#include <cstdint>

namespace orbisk::engine {

class Stage;

uint64_t TreeVersion(Stage& stage);
// A change that the watchers look for beside the tree's own: a canvas group's flags, or a watcher's wish to look
// again.
void CountTreeChange(Stage& stage);

}  // namespace orbisk::engine
