// Names the build kind in the names and messages of tests parameterised over it, where the test framework would
// otherwise print the value's bytes.
#pragma once

#include <ostream>

#include "ui/screen_catalogue.h"

namespace orbisk {

inline void PrintTo(BuildKind kind, std::ostream* out) { *out << EnumName(kind); }

}  // namespace orbisk
