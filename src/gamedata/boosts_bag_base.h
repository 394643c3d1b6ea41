// BoostsBagBase: the player's boosts, each provider's value and the sum per kind, with the hero's own boosts (talents,
// equipment, sets) kept apart so that they can be left out while the hero is away. The client's boost manager
// derives from it and fills it from the login snapshot and the boost pushes.
#pragma once

#include <cstdint>
#include <string>

#include "core/ref.h"
#include "gamedata/boosts_bag.h"
#include "gamedata/ordered_map.h"
#include "protocol/messages.h"

namespace orbisk {

class IGameDataStorage;

enum class BoostProviderType : std::int32_t { UsualBoost = 1, HeroAddon = 2 };

// HeroAddon for talents, hero equipment and sets; UsualBoost for every other provider kind.
BoostProviderType GetBoostProviderType(const BoostWithProvider& key) noexcept;

class BoostsBagBase : public ISimpleBoostsBag, public IExtendedBoostsBag {
 public:
  struct ProviderValue {
    Ref<BoostWithProvider> Key;
    std::uint64_t Value = 0;
  };
  // Providers are keyed by the value of their key record, never by identity.
  using ProviderMap = OrderedMap<std::string, ProviderValue>;
  using KindMap = OrderedMap<BoostKind, std::uint64_t>;

  std::uint64_t GetCurrentValue(BoostKind kind, bool applyHeroBoosts) const override;
  std::uint64_t GetCurrentValue(BoostKind kind) const override;

  const KindMap& CurrentBoosts() const noexcept { return _currentBoosts; }
  const ProviderMap& BoostsByProvider() const noexcept { return _boostsByProvider; }
  const KindMap& HeroBoosts() const noexcept { return _heroBoosts; }
  const ProviderMap& HeroAddonsByProvider() const noexcept { return _heroAddonsByProvider; }

  // Every non-zero provider value, ordinary ones first; hero boosts of kinds that rely on the hero only when
  // `applyHeroBoosts`.
  Ref<ExtendedBoostList> GetExtendedCurrentBoostSnapshot(bool applyHeroBoosts) const;

 protected:
  // Sets one provider's value (0 removes it) and keeps the kind's sum; `wasChanged` tells whether it differed.
  Ref<BoostValueWithProvider> AddInternal(const Ref<BoostWithProvider>& key, std::uint64_t value, bool& wasChanged);

  virtual const IGameDataStorage& GameDataStorage() const = 0;
  // Whether the hero's boosts count now (the client: while the hero is not on a march).
  virtual bool ApplyHeroBoosts() const = 0;

 private:
  // The sums and the providers of one provider type: the ordinary pair or the hero's.
  struct Context {
    KindMap& Sums;
    ProviderMap& Providers;
  };
  Context GetFromContext(BoostProviderType type);

  KindMap _currentBoosts;
  ProviderMap _boostsByProvider;
  KindMap _heroBoosts;
  ProviderMap _heroAddonsByProvider;
};

}  // namespace orbisk
