// Playing an action while the sandbox rewrites every reply and push it sends, and finding the way back into the
// city once it behaves again.
#pragma once

#include <cstdint>
#include <functional>
#include <set>
#include <string>
#include <string_view>

#include "journeys/support/journey.h"

namespace orbisk::journeys {

// Plays `act` while every reply and push is rewritten (from `seed`, moved by ORBISK_HOSTILE_SEED when it is set),
// then gives the client a second of frames to take what came. Returns the names of the replies and pushes rewritten;
// the server behaves again afterwards.
std::set<std::string, std::less<>> UnderRewrittenReplies(sandbox::SandboxServer& server, Player& player,
                                                         std::uint64_t seed, const std::function<void()>& act);

// Whether the client answered a broken reply where a player sees it: still in its game with `shown` on its screen
// (the window of the action, or what the action led to) or an error's notice, or at its login with the connection
// problem and a way to try again.
bool ShowsAnAnswer(Player& player, std::string_view shown);

// Over a server that behaves, brings a client that a broken reply sent back to its login into its city again, trying
// the login again as a player does. Whether it is in its city within 20 s.
bool BackInTheCity(sandbox::SandboxServer& server, Player& player);

// Closes every window of the interface that runs now, so that the next action starts from the city.
void CloseEverything(Player& player);

}  // namespace orbisk::journeys
