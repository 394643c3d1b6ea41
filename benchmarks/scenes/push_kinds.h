// Every kind of push the client handles, each with a maker of a valid push of its kind for the world a new player
// signs in to, and a figure of the client's state that the push changes, so that a burst is known to have reached
// its handler.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "sandbox/sandbox_server.h"

namespace orbisk::bench {

struct PushKind {
  std::string_view name;
  // Sends the i-th push of a burst.
  std::function<void(sandbox::SandboxServer& server, int i)> send;
  // What the client shows of what the pushes changed; it differs once a burst has been handled.
  std::function<std::string()> figure;
  // Works on what the kind before it made (the timers it started, the marches it showed, the quests it gave), so
  // that its bursts follow on the same client.
  bool follows = false;
};

// The kinds in the order their bursts follow one another, so that the timers started are then moved and ended.
// Read from the signed-in player's world in `server`.
std::vector<PushKind> PushKinds(sandbox::SandboxServer& server);

}  // namespace orbisk::bench
