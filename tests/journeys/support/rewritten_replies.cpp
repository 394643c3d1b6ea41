#include "journeys/support/rewritten_replies.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>

#include "engine/input/input_injector.h"
#include "engine/scene/stage.h"
#include "game/game.h"
#include "game/i_state_switcher.h"
#include "journeys/support/screen_reader.h"
#include "sandbox/sandbox_server.h"
#include "ui/ui_manager.h"

namespace orbisk::journeys {

std::set<std::string, std::less<>> UnderRewrittenReplies(sandbox::SandboxServer& server, Player& player,
                                                         std::uint64_t seed, const std::function<void()>& act) {
  if (const char* moved = std::getenv("ORBISK_HOSTILE_SEED")) seed += std::strtoull(moved, nullptr, 0);
  server.TurnHostile(seed, 1.0);
  act();
  player.Wait(std::chrono::seconds(1));
  auto rewritten = server.HostileRewrittenNames();
  if (std::getenv("ORBISK_HOSTILE_DEBUG")) {
    std::fprintf(stderr, "T: in %s\n", Name(Game::Manager().CurrentState()).data());
    for (const auto& line : player.Screen()) std::fprintf(stderr, "S: %s\n", line.c_str());
    for (const auto& name : rewritten) std::fprintf(stderr, "R: %s\n", name.c_str());
  }
  server.ClearFaults();
  return rewritten;
}

bool ShowsAnAnswer(Player& player, std::string_view shown) {
  if (Game::Manager().CurrentState() == GameState::Login)
    return player.Sees("Connection problem") && player.Sees("Try again");
  // A reply that came back as an error puts its notice over the action's window.
  return player.Sees(std::string(shown)) || (player.Sees("Notice") && player.Sees("Ok"));
}

bool BackInTheCity(sandbox::SandboxServer& server, Player& player) {
  server.ClearFaults();
  for (int second = 0; second < 20 && Game::Manager().CurrentState() != GameState::City; ++second) {
    // The login's connection problem waits for the player to try again.
    std::string why;
    if (const auto again = ScreenReader(player.Stage()).Find("Try again", why))
      engine::InputInjector(player.Stage()).Tap(again->point);
    player.Wait(std::chrono::seconds(1));
  }
  // The city asks for what it shows in the frames after it is entered: those calls are answered soundly before the
  // caller turns the server hostile again, so that what the caller does next meets the broken replies alone.
  if (Game::Manager().CurrentState() == GameState::City) player.Wait(std::chrono::seconds(1));
  return Game::Manager().CurrentState() == GameState::City;
}

void CloseEverything(Player& player) {
  // The interface of the game that runs now: a restarted game built its own.
  if (UIManager* screens = player.Screens()) screens->CloseAll();
  player.Frames(12);
}

}  // namespace orbisk::journeys
