// The player's boosts read through the client's own bag, so that the sandbox reckons a figure by the rule the
// client shows it with.
#pragma once

#include <algorithm>
#include <cstdint>

#include "gamedata/boosts_bag.h"
#include "gamedata/boosts_bag_base.h"
#include "protocol/messages.h"
#include "sandbox/player.h"

namespace orbisk::sandbox {

// The player's boosts as the client's bag reads them: the hero's own (talents, gear, sets) count for a kind that
// relies on the hero only when the hero goes along. The hero's own march takes the hero's boosts.
class PlayerBoosts final : public ISimpleBoostsBag, public IExtendedBoostsBag {
 public:
  PlayerBoosts(const Player& player, const GDBundle& data) : _state(player.State.Get()), _data(data) {}
  PlayerBoosts(const UserFullState& state, const GDBundle& data) : _state(&state), _data(data) {}
  std::uint64_t GetCurrentValue(BoostKind kind) const override { return GetCurrentValue(kind, true); }
  std::uint64_t GetCurrentValue(BoostKind kind, bool withHero) const override {
    const bool heroOnly = std::ranges::find(_data.HeroReliableBoosts, kind) != _data.HeroReliableBoosts.end();
    std::uint64_t total = 0;
    if (!_state || !_state->Boosts) return total;
    for (const auto& boost : _state->Boosts->Boosts) {
      if (!boost || !boost->BoostWithProvider || boost->BoostWithProvider->BoostKind != kind) continue;
      if (!withHero && heroOnly && GetBoostProviderType(*boost->BoostWithProvider) == BoostProviderType::HeroAddon)
        continue;
      total += boost->Value;
    }
    return total;
  }

 private:
  const UserFullState* _state;
  const GDBundle& _data;
};

}  // namespace orbisk::sandbox
