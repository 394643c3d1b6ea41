// The shared action that does nothing. Code that receives actions may recognise it, in any copy, and skip it.
#pragma once

#include <functional>

namespace orbisk::EmptyAction {

inline void DoNothing() {}

inline const std::function<void()>& Instance() {
  static const std::function<void()> instance(&DoNothing);
  return instance;
}

inline bool IsEmptyAction(const std::function<void()>& action) {
  auto* target = action.target<void (*)()>();
  return target && *target == &DoNothing;
}

}  // namespace orbisk::EmptyAction
