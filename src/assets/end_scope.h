// Ends an optional scope and forgets it. Dropping a definition does not end its lifetime, so a scope that is to stop
// what it owns (subscriptions, routines) is ended this way.
#pragma once

#include <optional>
#include <utility>

#include "core/lifetime.h"

namespace orbisk::assets {

inline void EndScope(std::optional<LifetimeDefinition>& scope) {
  if (!scope) return;
  auto ending = std::move(*scope);
  scope.reset();
  ending.Terminate();
}

}  // namespace orbisk::assets
