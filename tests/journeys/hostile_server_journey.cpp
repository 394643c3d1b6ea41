// A hostile server: every push, and the replies and pushes of a session, with sub-records missing, unknown ids,
// extreme numbers and texts full of tags and braces. The client may log, show an empty state or go back to the
// login; it never crashes and never hangs (a frame that does not settle fails the journey).
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <set>
#include <string>

#include "engine/input/input_injector.h"
#include "engine/scene/stage.h"
#include "game/game.h"
#include "game/i_state_switcher.h"
#include "journeys/support/hostile_records.h"
#include "journeys/support/journey.h"
#include "protocol/message_serializer.h"
#include "protocol/services.h"
#include "protocol/type_registry.h"
#include "sandbox/handler_sets.h"
#include "ui/tab.h"
#include "ui/ui_manager.h"

namespace orbisk::journeys {
namespace {

// Bodies of each push; ORBISK_HOSTILE_ROUNDS raises it for a long run, ORBISK_HOSTILE_SEED changes the data.
int Rounds() {
  const char* rounds = std::getenv("ORBISK_HOSTILE_ROUNDS");
  return rounds ? std::max(1, std::atoi(rounds)) : 2;
}

std::uint64_t Seed(std::uint64_t fallback) {
  const char* seed = std::getenv("ORBISK_HOSTILE_SEED");
  return seed ? std::strtoull(seed, nullptr, 0) : fallback;
}

class HostileServerJourney : public Journey {
 protected:
  // Taps over a grid of the screen, so that whatever the data put there is laid out, shown and touched.
  void TouchAbout(Player& player, int seed) {
    const auto& device = player.Stage().Device();
    engine::InputInjector input(player.Stage());
    for (int i = 0; i < 6; ++i) {
      const float x = static_cast<float>((seed * 37 + i * 131) % 100) / 100.0f * static_cast<float>(device.screenWidth);
      const float y = static_cast<float>((seed * 53 + i * 71) % 100) / 100.0f * static_cast<float>(device.screenHeight);
      input.Tap({x, y});
      player.Frames(3);
    }
    input.PressKey(27);  // Escape closes what the taps opened
    player.Frames(3);
  }
};

// Every push, in the city and then on the map, whose view follows the cells' and the marches' pushes while it shows.
TEST_P(HostileServerJourney, EveryPushFilledWithHostileValuesLeavesTheClientStanding) {
  Player player = SignIn(GetParam());
  TolerateHostileServer();
  HostileRecords records(ORBISK_SCHEMA_DESCRIPTORS, Seed(0xB0D1E5));
  const auto& types = MessageSerializer::Types();
  for (const GameState where : {GameState::City, GameState::Kingdom}) {
    SCOPED_TRACE(Name(where));
    if (where == GameState::Kingdom) {
      if (Game::Manager().CurrentState() != GameState::City) continue;  // the pushes sent it back to the login
      player.ShowKingdom();
      if (Game::Manager().CurrentState() != GameState::Kingdom) continue;
    }
    int sent = 0;
    for (int round = 0; round < Rounds(); ++round) {
      for (const auto& method : PushMethods) {
        const auto* payload = types.Find(method.RequestKey);
        ASSERT_NE(payload, nullptr) << method.Name;
        if (payload->IsEnum) continue;
        const auto began = std::chrono::steady_clock::now();
        Server().PushToAll(method.Name, records.Make(payload->FullName));
        ++sent;
        player.Frames(2);
        const auto took = std::chrono::steady_clock::now() - began;
        if (std::getenv("ORBISK_HOSTILE_DEBUG") && took > std::chrono::seconds(1))
          std::fprintf(stderr, "T: %.*s took %.1f s\n", static_cast<int>(method.Name.size()), method.Name.data(),
                       std::chrono::duration<double>(took).count());
      }
      TouchAbout(player, round);
    }
    EXPECT_GT(sent, 70);
  }
  // Whatever the pushes did, the client still runs its frames and shows something: the city, the map or the login.
  player.Wait(std::chrono::seconds(5));
  if (std::getenv("ORBISK_HOSTILE_DEBUG")) {
    for (const auto& e : log.Errors()) std::fprintf(stderr, "E: %.300s\n", e.c_str());
    for (const auto& e : log.Warnings()) std::fprintf(stderr, "W: %.300s\n", e.c_str());
    for (const auto& line : player.Screen()) std::fprintf(stderr, "S: %s\n", line.c_str());
  }
  EXPECT_FALSE(player.Screen().empty());
}

// Every tab of every window of the build is opened while every reply and push is rewritten: what each tab asks for
// comes back broken. One call of each area that the tabs reach must have had its reply rewritten.
TEST_P(HostileServerJourney, EveryTabOfEveryWindowOverRewrittenReplies) {
  Player player = SignIn(GetParam());
  TolerateHostileServer();
  Server().TurnHostile(Seed(0x7AB5) + static_cast<int>(GetParam()), 1.0);
  int opened = 0;
  // A copy: broken replies may restart the game, and its interface and catalogue with it.
  const ScreenCatalogue catalogue = player.Screens()->Catalogue();
  for (std::int32_t i = 0; i <= static_cast<std::int32_t>(WindowId::CroppedBank); ++i) {
    const auto window = static_cast<WindowId>(i);
    if (!catalogue.Has(window) || catalogue.IsUnbuilt(window)) continue;
    const auto tabs = catalogue.WindowOf(window).tabs;
    for (std::size_t t = 0; t < tabs.size(); ++t) {
      if (catalogue.IsUnbuilt(tabs[t])) continue;
      // Broken replies may send the client back to its login: it signs in again before the next tab.
      if (Game::Manager().CurrentState() != GameState::City) {
        player.Wait(std::chrono::seconds(5));
        if (Game::Manager().CurrentState() != GameState::City) continue;
      }
      UIManager* screens = player.Screens();
      if (!screens) continue;
      SCOPED_TRACE(EnumName(window) + " " + std::to_string(t));
      if (auto tab = screens->GetTab(window, t)) tab->Open();
      player.Frames(8);
      ++opened;
      if (t + 1 == tabs.size()) {
        screens->CloseAll();
        player.Frames(4);
      }
    }
  }
  EXPECT_GT(opened, 100);
  const auto rewritten = Server().HostileRewrittenNames();
  std::set<std::string> reached;
  for (const auto& [area, methods] : sandbox::HandlerSets::MethodsByArea())
    for (const auto& method : methods)
      if (rewritten.contains(method)) reached.insert(area);
  std::string list;
  for (const auto& area : reached) list += " " + area;
  std::fprintf(stderr, "The areas whose replies were rewritten:%s\n", list.c_str());
  for (const char* area :
       {"Account", "Alliance", "Army", "City", "Equipment", "Forge", "Hero", "Items", "Profile", "Reports", "Social"})
    EXPECT_TRUE(reached.contains(area)) << area;
}

TEST_P(HostileServerJourney, ASessionOfRewrittenRepliesAndPushesNeitherCrashesNorHangs) {
  Player player = SignIn(GetParam());
  TolerateHostileServer();
  // Half of what the sandbox sends is rewritten, the login's replies included: the restarted client signs in
  // through broken replies or goes back to the login and tries again.
  Server().TurnHostile(Seed(0xC0FFEE) + static_cast<int>(GetParam()), 0.5);
  player.Stop();
  Player again = Launch(GetParam());
  for (int step = 0; step < 6 * Rounds(); ++step) {
    again.Wait(std::chrono::seconds(2));
    TouchAbout(again, step);
  }
  EXPECT_GT(Server().HostileRewrites(), 0u);
  // Once the server behaves again, the client finds its way into the city.
  Server().ClearFaults();
  again.Stop();
  Player healed = Launch(GetParam());
  healed.FinishSignIn();
  EXPECT_TRUE(healed.SignedIn());
}

ORBISK_JOURNEY_KINDS(HostileServerJourney);

}  // namespace
}  // namespace orbisk::journeys
