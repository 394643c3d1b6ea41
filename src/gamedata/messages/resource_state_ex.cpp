/*
 * Projects a stock from its last update to a given moment.
 */
#include "gamedata/messages/resource_state_ex.h"

#include <cmath>

#include "core/numeric.h"

namespace orbisk {

std::uint64_t ResourceStateEx::AmountAt(const ResourceInfo& resource, const ResourceState& state,
                                        LocalTicks now) noexcept {
  const auto seconds = now.Subtract(LocalTicks(state.LastUpdateState)).TotalSeconds();
  // Only the change is truncated: a rate of -0.5 over 3 seconds gives -1, so 10 becomes 9.
  const double change = std::trunc(resource.Delta * static_cast<double>(seconds));
  const double amount = static_cast<double>(resource.Amount) + change;
  return amount <= 0.0 ? 0u : SaturatingCast<std::uint64_t>(amount);
}

}  // namespace orbisk
