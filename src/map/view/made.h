// Made: what a piece of the map's view makes once it is set up, kept in an optional until then: a controller's
// signals and lifetimes, made in Preinitialize, and the template's, made when it wakes.
#pragma once

#include <optional>

#include "core/errors.h"

namespace orbisk {

// The value made; InvalidOperationError while there is none, when it is subscribed to or fired before its owner
// is set up.
template <class T>
T& Made(std::optional<T>& made) {
  if (!made) throw InvalidOperationError("A piece of the map's view is used before it is set up");
  return *made;
}

}  // namespace orbisk
