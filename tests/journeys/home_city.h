// What the journeys of the army at home set up on the sandbox's side: work on the signed-in player's record, with
// its pushes delivered as the server delivers its own, a building put on a free plate of the city, and a place in
// the sandbox's own alliance.
#pragma once

#include <functional>

#include "journeys/support/journey.h"
#include "sandbox/alliance_book.h"
#include "sandbox/methods.h"
#include "sandbox/sandbox_server.h"
#include "sandbox/sandbox_world.h"
#include "sandbox/starter_city.h"

namespace orbisk::journeys {

using ServerWork = std::function<void(sandbox::SandboxWorld&, sandbox::Player&, sandbox::Outbox&)>;

// Runs `work` on the first account's player and delivers what it pushes; then a few frames.
inline void OnServer(sandbox::SandboxServer& server, Player& player, const ServerWork& work) {
  server.Run([&](sandbox::SandboxWorld& world) {
    auto* owner = world.FindPlayer(sandbox::AccountStore::FirstId);
    ASSERT_NE(owner, nullptr);
    sandbox::Outbox pushes;
    work(world, *owner, pushes);
    world.Deliver(owner->Account.Id, pushes);
  });
  player.Frames(6);
}

// A boost of that kind given as a limit, by no provider of the game's: what a city kept from the sandbox's earlier
// days may hold.
inline Ref<BoostValueWithProvider> FlatLimit(BoostKind kind, std::uint64_t value) {
  auto flat = MakeRef<BoostValueWithProvider>();
  flat->BoostWithProvider = MakeRef<BoostWithProvider>();
  flat->BoostWithProvider->BoostKind = kind;
  flat->BoostWithProvider->ProviderId = MakeRef<BoostProviderId>();
  flat->BoostWithProvider->ProviderId->ProviderKind = static_cast<std::int32_t>(ProviderKind::UndefinedProvider);
  flat->Value = value;
  return flat;
}

// A finished building of that type and level on the plate, pushed as a construction that has ended.
inline void PlaceBuilding(sandbox::Player& owner, int place, BuildingType type, int level, sandbox::Outbox& pushes) {
  auto entry = MakeRef<BuildingWithCell>();
  entry->CellId = MakeRef<CityCellId>();
  entry->CellId->Id = place;
  entry->Cell = MakeRef<CityCell>();
  entry->Cell->Building = MakeRef<BuildingWithLevel>();
  entry->Cell->Building->BuildingType = type;
  entry->Cell->Building->Level = level;
  entry->Cell->State = BuildingCellState::Normal;
  owner.State->Buildings->Buildings.push_back(entry);
  BuildingChangedNotification built;
  built.CellId = entry->CellId;
  built.Building = entry->Cell;
  built.Action = BuildAction::Builded;
  pushes.Push<sandbox::push::BuildingChanged>(built);
}

// The player joins Silver Oaks, the sandbox's alliance of the player's kingdom, with that rank and no role.
inline void JoinSilverOaks(sandbox::SandboxServer& server, Player& player, AllianceMemberRank rank) {
  OnServer(server, player, [rank](sandbox::SandboxWorld& world, sandbox::Player& self, sandbox::Outbox& pushes) {
    auto& book = world.Alliances();
    auto& oaks = book.Fellowship(sandbox::StarterCity::Kingdom);
    book.AddMember(oaks, self.Account.Id);
    sandbox::AllianceBook::SetStanding(self, oaks.Info, rank, {static_cast<std::int32_t>(AllianceMemberRole::NoRole)},
                                       pushes);
  });
}

// The player opens the own alliance's window from the menu, through the profile; a dozen frames settle each step.
inline void OpenMyAlliance(Player& player) {
  for (const char* step : {"Menu", "ShowProfile", "ShowMyAllianceTab"}) {
    player.Tap(step);
    player.Frames(12);
  }
}

}  // namespace orbisk::journeys
