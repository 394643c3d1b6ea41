// ActionName: a property value that names an action of the view-model in scope, as a button's click does
// (click="DestroyInTime"). Templates check the name against the model's table, so a misspelt action is an error with
// file and line rather than a dead button.
#pragma once

#include <string>

namespace orbisk::engine {

struct ActionName {
  std::string name;

  friend bool operator==(const ActionName&, const ActionName&) = default;
};

}  // namespace orbisk::engine
