/*
 * Keeps the sum of each boost kind in step with the providers' values and answers reads from them.
 * AddInternal picks the ordinary or the hero's pair of maps by the key's provider kind, then
 * updates the sum and the provider entry together. Reads of one kind use just the sums, while the
 * snapshot walks the provider entries, so both agree only as long as the two maps of a pair change
 * together.
 */
#include "gamedata/boosts_bag_base.h"

#include "gamedata/i_game_data_storage.h"
#include "protocol/our_serializer.h"

namespace orbisk {
namespace {

// The serialized bytes serve as the map key, so two separate records with equal content find the
// same entry.
std::string KeyOf(const BoostWithProvider& key) {
  const Bytes bytes = OurSerializer::Serialize(key);
  return std::string(bytes.begin(), bytes.end());
}

std::uint64_t ValueIn(const BoostsBagBase::KindMap& map, BoostKind kind) {
  const auto* value = map.Find(kind);
  return value ? *value : 0;
}

}  // namespace

BoostProviderType GetBoostProviderType(const BoostWithProvider& key) noexcept {
  if (!key.ProviderId) return BoostProviderType::UsualBoost;
  switch (static_cast<ProviderKind>(key.ProviderId->ProviderKind)) {
    case ProviderKind::HeroTalentProvider:
    case ProviderKind::HeroEquipmentProvider:
    case ProviderKind::SetProvider: return BoostProviderType::HeroAddon;
    default: return BoostProviderType::UsualBoost;
  }
}

BoostsBagBase::Context BoostsBagBase::GetFromContext(BoostProviderType type) {
  if (type == BoostProviderType::HeroAddon) return {_heroBoosts, _heroAddonsByProvider};
  return {_currentBoosts, _boostsByProvider};
}

std::uint64_t BoostsBagBase::GetCurrentValue(BoostKind kind, bool applyHeroBoosts) const {
  const std::uint64_t usual = ValueIn(_currentBoosts, kind);
  // With 100 usual and 50 from the hero, a kind that relies on the hero gives 100 here; any other
  // kind gives 150.
  if (!applyHeroBoosts && GameDataStorage().CheckIfBoostReliesOnHeroPresence(kind)) return usual;
  return usual + ValueIn(_heroBoosts, kind);
}

std::uint64_t BoostsBagBase::GetCurrentValue(BoostKind kind) const { return GetCurrentValue(kind, ApplyHeroBoosts()); }

Ref<BoostValueWithProvider> BoostsBagBase::AddInternal(const Ref<BoostWithProvider>& key, std::uint64_t value,
                                                       bool& wasChanged) {
  // The context holds references, so the const binding still lets the maps themselves be changed.
  const auto [sums, providers] = GetFromContext(GetBoostProviderType(*key));
  const std::string id = KeyOf(*key);

  const auto* held = providers.Find(id);
  const std::uint64_t old = held ? held->Value : 0;
  // Only the difference goes into the sum: with a sum of 500, a provider going from 200 to 350
  // gives 500 + 350 - 200 = 650.
  const std::uint64_t sum = ValueIn(sums, key->BoostKind) + value - old;
  wasChanged = value != old;
  if (sum == 0) {
    sums.Remove(key->BoostKind);
  } else {
    sums.Set(key->BoostKind, sum);
  }
  if (value == 0) {
    providers.Remove(id);
  } else {
    providers.Set(id, {key, value});
  }
  auto result = MakeRef<BoostValueWithProvider>();
  result->BoostWithProvider = key;
  result->Value = value;
  return result;
}

Ref<ExtendedBoostList> BoostsBagBase::GetExtendedCurrentBoostSnapshot(bool applyHeroBoosts) const {
  auto list = MakeRef<ExtendedBoostList>();
  for (const auto* providers : {&_boostsByProvider, &_heroAddonsByProvider}) {
    for (const auto& [id, entry] : providers->Entries()) {
      // The same rule as in GetCurrentValue, so the values listed for a kind add up to its current
      // value.
      const bool keep = applyHeroBoosts || GetBoostProviderType(*entry.Key) == BoostProviderType::UsualBoost ||
                        !GameDataStorage().CheckIfBoostReliesOnHeroPresence(entry.Key->BoostKind);
      if (!keep || entry.Value == 0) continue;
      auto boost = MakeRef<BoostValueWithProvider>();
      boost->BoostWithProvider = entry.Key;
      boost->Value = entry.Value;
      list->Boosts.push_back(boost);
    }
  }
  return list;
}

}  // namespace orbisk
