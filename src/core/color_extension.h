#pragma once

#include "core/color.h"

namespace orbisk::ColorExtension {

// The colour with its alpha replaced; red, green and blue are kept bit for bit, and `a` is taken as given, even
// outside 0 to 1.
constexpr Color WithAlpha(Color color, float a) { return {color.r, color.g, color.b, a}; }

}  // namespace orbisk::ColorExtension
