/*
 * Keeps one process-wide list of callbacks and calls them in registration order.
 */
#include "sandbox/player_followers.h"

#include <vector>

namespace orbisk::sandbox {
namespace {

std::vector<PlayerFollower>& Followers() {
  // Built on first use, so a registration during static initialization finds the list ready.
  static std::vector<PlayerFollower> followers;
  return followers;
}

}  // namespace

bool AddPlayerFollower(PlayerFollower follower) {
  Followers().push_back(follower);
  return true;
}

void FollowPlayer(SandboxWorld& world, Player& player, Outbox& pushes) {
  for (const auto follower : Followers()) follower(world, player, pushes);
}

}  // namespace orbisk::sandbox
