/*
 * Builds the errors thrown by Ref handles, with type names made readable.
 */
#include "core/ref.h"

#include <cxxabi.h>

#include <cstdlib>
#include <string>

namespace orbisk::detail {
namespace {

std::string TypeName(const char* mangled) {
  int status = 0;
  char* out = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
  // A name that fails to demangle is used as it stands.
  std::string name = status == 0 && out ? out : mangled;
  // The demangler's buffer comes from malloc; name already holds a copy.
  std::free(out);
  return name;
}

}  // namespace

void ThrowEmptyRef(const char* type) { throw NullReferenceError("Use of an empty Ref<" + TypeName(type) + ">"); }

void ThrowBadRefCast(const char* from, const char* to) {
  throw InvalidCastError("Unable to cast " + TypeName(from) + " to " + TypeName(to));
}

}  // namespace orbisk::detail
