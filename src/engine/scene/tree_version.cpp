#include "engine/scene/tree_version.h"

#include "engine/scene/stage.h"

namespace orbisk::engine {
namespace {

struct TreeChanges {
  uint64_t count = 0;
};

}  // namespace

uint64_t TreeVersion(Stage& stage) { return stage.LiveVersion() + stage.Local<TreeChanges>().count; }

void CountTreeChange(Stage& stage) { ++stage.Local<TreeChanges>().count; }

}  // namespace orbisk::engine
