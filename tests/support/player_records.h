// Records of a player's state as the server sends them: the boosts he has and the items he holds.
#pragma once

#include <cstdint>
#include <string>
#include <utility>

#include "protocol/messages.h"

namespace orbisk::testing {

// A boost of the given kind and value, from the kingdom's first boost provider.
inline Ref<BoostValueWithProvider> Boost(BoostKind kind, std::uint64_t value) {
  auto entry = MakeRef<BoostValueWithProvider>();
  entry->BoostWithProvider = MakeRef<BoostWithProvider>();
  entry->BoostWithProvider->BoostKind = kind;
  entry->BoostWithProvider->ProviderId = MakeRef<BoostProviderId>();
  entry->BoostWithProvider->ProviderId->ProviderKind = 1;
  entry->BoostWithProvider->ProviderId->KingdomBoostId = "1";
  entry->Value = value;
  return entry;
}

inline Ref<InventoryItem> Item(std::string id, std::uint64_t count) {
  auto item = MakeRef<InventoryItem>();
  item->Itemid = std::move(id);
  item->Count = count;
  return item;
}

}  // namespace orbisk::testing
