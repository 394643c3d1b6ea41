// Thrown when no window with an OpenGL ES 3 context can be made: no display, no driver, or a GPU without ES 3.
// The program reports its message and exits with a non-zero code.
#pragma once

#include "core/errors.h"

namespace orbisk::engine {

ORBISK_ERROR_KIND(GraphicsUnavailableError, Error);

}  // namespace orbisk::engine
