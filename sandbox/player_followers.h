// Player followers: what runs after every change of a player, once a call of theirs has been handled and once a
// timer of theirs has run out, with the pushes that go out with it. An area registers its follower once, at start.
#pragma once

namespace orbisk::sandbox {

class Outbox;
class SandboxWorld;
struct Player;

using PlayerFollower = void (*)(SandboxWorld& world, Player& player, Outbox& pushes);

// Registers a follower; returns true, so that a namespace-scope constant can hold the registration.
bool AddPlayerFollower(PlayerFollower follower);
void FollowPlayer(SandboxWorld& world, Player& player, Outbox& pushes);

}  // namespace orbisk::sandbox
