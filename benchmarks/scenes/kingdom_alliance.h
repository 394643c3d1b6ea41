// The signed-in player made the chief of the sandbox's alliance of the kingdom, as the scenes of its screens need.
#pragma once

#include <cstdint>

#include "journeys/home_city.h"
#include "journeys/support/journey.h"
#include "sandbox/alliance_book.h"
#include "sandbox/sandbox_server.h"
#include "sandbox/sandbox_world.h"
#include "sandbox/starter_city.h"

namespace orbisk::bench {

inline void StandAsChiefOfTheKingdomsAlliance(sandbox::SandboxServer& server, journeys::Player& player) {
  journeys::OnServer(server, player, [](sandbox::SandboxWorld& world, sandbox::Player& self, sandbox::Outbox& pushes) {
    auto& book = world.Alliances();
    auto& oaks = book.Fellowship(sandbox::StarterCity::Kingdom);
    book.AddMember(oaks, self.Account.Id);
    sandbox::AllianceBook::SetStanding(self, oaks.Info, AllianceMemberRank::Chief,
                                       {static_cast<std::int32_t>(AllianceMemberRole::ChiefRole)}, pushes);
  });
}

}  // namespace orbisk::bench
