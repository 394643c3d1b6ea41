// The read side of the player's boosts: the sum of each boost kind over all its providers. Values of "Percent"
// kinds are per mille, "Value" kinds plain amounts, "Flag" kinds 0 or 1.
#pragma once

#include <cstdint>

#include "protocol/messages.h"

namespace orbisk {

class ISimpleBoostsBag {
 public:
  virtual ~ISimpleBoostsBag() = default;
  virtual std::uint64_t GetCurrentValue(BoostKind kind) const = 0;
};

// The same with the hero's own boosts forced in or out, for figures shown for a march with or without the hero.
class IExtendedBoostsBag {
 public:
  virtual ~IExtendedBoostsBag() = default;
  virtual std::uint64_t GetCurrentValue(BoostKind kind, bool forceIncludeHeroBoosts) const = 0;
};

}  // namespace orbisk
