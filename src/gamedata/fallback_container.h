// FallbackContainer: the ruin yield places used when the game data give none (the client's data never do).
#pragma once

#include <vector>

#include "core/ref.h"
#include "protocol/messages.h"

namespace orbisk::FallbackContainer {

// A new list of 30 places on every call: Wood, Silver, Stone, Food, Iron, each with tiers 1 to 6.
std::vector<Ref<RuinYieldPlaceDescriptor>> RuinYieldPlaceFallback();

}  // namespace orbisk::FallbackContainer
