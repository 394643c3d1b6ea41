// A vector as template text: its components separated by blanks ("20 10 30"), written and read in the classic locale
// whatever the process's locale says.
#pragma once

#include <string>

#include "core/vectors.h"

namespace orbisk::engine {

std::string VectorText(Vector3 value);
// ArgumentError naming the text when it is not three numbers.
Vector3 ParseVector3(const std::string& text);

}  // namespace orbisk::engine
