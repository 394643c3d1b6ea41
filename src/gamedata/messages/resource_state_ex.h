// The amount of a changing stock (a map cell's resources) at a moment: the stored amount plus the change per second
// over the whole seconds since the stock's last update, never below 0.
#pragma once

#include <cstdint>

#include "gamedata/local_ticks.h"
#include "protocol/messages.h"

namespace orbisk::ResourceStateEx {

// The product of rate and seconds is truncated toward zero; amounts beyond 64 bits saturate.
std::uint64_t AmountAt(const ResourceInfo& resource, const ResourceState& state, LocalTicks now) noexcept;

}  // namespace orbisk::ResourceStateEx
