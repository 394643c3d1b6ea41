// Counts of the sandbox's player set on the sandbox's side and pushed together as one change, as a purchase
// elsewhere would push them.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "journeys/support/journey.h"
#include "sandbox/inventory.h"
#include "sandbox/methods.h"
#include "sandbox/sandbox_server.h"
#include "sandbox/sandbox_world.h"

namespace orbisk::journeys {

using ItemCounts = std::vector<std::pair<std::string, std::uint64_t>>;

inline void SetCounts(sandbox::SandboxServer& server, Player& player, const ItemCounts& counts) {
  InventoryItems changed;
  server.Run([&](sandbox::SandboxWorld& world) {
    auto* owner = world.FindPlayer(sandbox::AccountStore::FirstId);
    ASSERT_NE(owner, nullptr);
    for (const auto& [id, count] : counts) {
      const auto entry = sandbox::InventoryEntry(*owner, id, true);
      entry->Count = count;
      changed.Items.push_back(MakeRef<InventoryItem>(*entry));
    }
  });
  server.Push<sandbox::push::InventoryChanged>(changed);
  player.Frames(2);
}

}  // namespace orbisk::journeys
