/*
 * Looks up states and parameters by name with a linear search; of duplicates, the first wins.
 */
#include "engine/motion/animator_controller.h"

#include <algorithm>

namespace orbisk::engine {

const AnimatorState* AnimatorController::FindState(const std::string& name) const {
  auto it = std::find_if(states.begin(), states.end(), [&name](const AnimatorState& s) { return s.name == name; });
  // The pointer leads into the vector itself, so it holds only while the controller lives and its
  // list is unchanged.
  return it == states.end() ? nullptr : &*it;
}

const AnimatorParameter* AnimatorController::FindParameter(const std::string& name) const {
  auto it = std::find_if(parameters.begin(), parameters.end(),
                         [&name](const AnimatorParameter& p) { return p.name == name; });
  return it == parameters.end() ? nullptr : &*it;
}

}  // namespace orbisk::engine
