/*
 * Looks up a template by its path; a suite without a template list contains nothing.
 */
#include "map/editor/brush_suite.h"

#include <algorithm>

namespace orbisk {

bool BrushSuite::Contains(const std::string& path) const {
  return Templates && std::ranges::any_of(*Templates, [&](const BrushTemplate& t) { return t.Path == path; });
}

}  // namespace orbisk
