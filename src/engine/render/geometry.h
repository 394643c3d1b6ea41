// Matrices for drawing; points and rectangles are the core's plain values. Canvas and world units are floats; screen
// points are pixels of the drawable with the origin at the bottom left and y up, as the GPU sees them.
#pragma once

#include <array>

#include "core/rect.h"
#include "core/vectors.h"

namespace orbisk::engine {

// A 4x4 matrix in column-major order, as OpenGL takes it.
using Mat4 = std::array<float, 16>;

}  // namespace orbisk::engine
