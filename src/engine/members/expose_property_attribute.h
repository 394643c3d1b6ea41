// A mark that a property may carry to say it is exposed. It has no fields and no behaviour, and nothing reads it:
// every property of a component is reached through its class's member table whether it is marked or not.
#pragma once

namespace orbisk::engine {

struct ExposePropertyAttribute {};

}  // namespace orbisk::engine
