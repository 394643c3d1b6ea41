/*
 * Builds the two errors that handles throw, outside the templates; type names appear just as
 * typeid gives them.
 */
#include "engine/scene/handle.h"

#include <string>

#include "core/errors.h"

namespace orbisk::engine::detail {

void ThrowEmptyHandle(const char* type) {
  throw NullReferenceError(std::string("Use of an empty or destroyed Handle<") + type + ">");
}

void ThrowBadHandleCast(const char* from, const char* to) {
  throw InvalidCastError(std::string("A ") + from + " is not a " + to);
}

}  // namespace orbisk::engine::detail
