// A hostile server: every push, and the replies and pushes of a session, with sub-records missing, unknown ids,
// extreme numbers and texts full of tags and braces. The client may log, show an empty state or go back to the
// login; it never crashes and never hangs (a frame that does not settle fails the journey).
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "engine/input/input_injector.h"
#include "engine/scene/stage.h"
#include "game/game.h"
#include "game/i_state_switcher.h"
#include "journeys/home_city.h"
#include "journeys/support/hostile_records.h"
#include "journeys/support/journey.h"
#include "journeys/support/rewritten_replies.h"
#include "journeys/support/screen_reader.h"
#include "protocol/message_serializer.h"
#include "protocol/services.h"
#include "protocol/type_registry.h"
#include "sandbox/alliance_book.h"
#include "sandbox/handler_sets.h"
#include "sandbox/sandbox_world.h"
#include "sandbox/starter_city.h"
#include "support/build_paths.h"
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
  // Plays `act` in each built tab of `windows` while every reply and push is rewritten, the tab opened first over a
  // sound server when `openSoundly`. A broken reply may send the client back to its login: the server then behaves
  // until the client is in its city again. Returns the areas with a call whose reply was rewritten, and counts the
  // tabs played in `played`.
  std::set<std::string> OverRewrittenReplies(Player& player, const std::vector<WindowId>& windows, bool openSoundly,
                                             const std::function<void()>& act, int& played) {
    // A copy: broken replies may restart the game, and its interface and catalogue with it. The player reads the
    // interface of the game that runs now.
    const ScreenCatalogue catalogue = player.Screens()->Catalogue();
    std::uint64_t seed = Seed(0x7AB5) + static_cast<int>(GetParam()) * 1000;
    std::set<std::string> rewritten;
    for (const WindowId window : windows) {
      if (!catalogue.Has(window) || catalogue.IsUnbuilt(window)) continue;
      const auto tabs = catalogue.WindowOf(window).tabs;
      for (std::size_t t = 0; t < tabs.size(); ++t) {
        if (catalogue.IsUnbuilt(tabs[t])) continue;
        if (Game::Manager().CurrentState() != GameState::City) {
          if (!BackInTheCity(Server(), player)) {
            if (std::getenv("ORBISK_HOSTILE_DEBUG")) {
              std::fprintf(stderr, "T: %s %zu in %s\n", EnumName(window).c_str(), t,
                           Name(Game::Manager().CurrentState()).data());
              for (const auto& line : player.Screen()) std::fprintf(stderr, "S: %s\n", line.c_str());
              const auto errors = log.Errors();
              for (std::size_t e = errors.size() > 3 ? errors.size() - 3 : 0; e < errors.size(); ++e)
                std::fprintf(stderr, "E: %.300s\n", errors[e].c_str());
              const auto messages = log.Messages();
              for (std::size_t m = messages.size() > 8 ? messages.size() - 8 : 0; m < messages.size(); ++m)
                std::fprintf(stderr, "M: %.200s\n", messages[m].c_str());
            }
            continue;
          }
        }
        UIManager* screens = player.Screens();
        if (!screens) continue;
        SCOPED_TRACE(EnumName(window) + " " + std::to_string(t));
        if (!openSoundly) Server().TurnHostile(seed++, 1.0);
        if (auto tab = screens->GetTab(window, t)) tab->Open();
        player.Frames(8);
        if (openSoundly) Server().TurnHostile(seed++, 1.0);
        act();
        ++played;
        const auto names = Server().HostileRewrittenNames();
        for (const auto& name : names) rewritten.insert(name);
        Server().ClearFaults();
        if (std::getenv("ORBISK_HOSTILE_DEBUG")) {
          std::string list;
          for (const auto& name : names) list += " " + name;
          std::fprintf(stderr, "R: %s %zu%s:%s\n", EnumName(window).c_str(), t,
                       Game::Manager().CurrentState() != GameState::City ? " (left the city)" : "", list.c_str());
        }
        // The frames may have restarted the game, and its interface with it.
        if (UIManager* after = player.Screens()) after->CloseAll();
        player.Frames(4);
      }
    }
    std::set<std::string> reached;
    for (const auto& [area, methods] : sandbox::HandlerSets::MethodsByArea())
      for (const auto& method : methods)
        if (rewritten.contains(method)) reached.insert(area);
    std::string list;
    for (const auto& area : reached) list += " " + area;
    std::fprintf(stderr, "The areas whose replies were rewritten:%s\n", list.c_str());
    return reached;
  }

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
  HostileRecords records(test_paths::SchemaDescriptors(), Seed(0xB0D1E5));
  const auto& types = MessageSerializer::Types();
  for (const GameState where : {GameState::City, GameState::Kingdom}) {
    SCOPED_TRACE(Name(where));
    if (where == GameState::Kingdom) {
      if (Game::Manager().CurrentState() != GameState::City) continue;  // the pushes sent it back to the login
      player.ShowKingdom();
      if (Game::Manager().CurrentState() != GameState::Kingdom) continue;
    }
    if (std::getenv("ORBISK_HOSTILE_DEBUG")) std::fprintf(stderr, "T: the pushes begin in %s\n", Name(where).data());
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
  std::vector<WindowId> windows;
  for (std::int32_t i = 0; i <= static_cast<std::int32_t>(WindowId::CroppedBank); ++i)
    windows.push_back(static_cast<WindowId>(i));
  int opened = 0;
  const auto reached = OverRewrittenReplies(
      player, windows, false, [] {}, opened);
  EXPECT_GT(opened, 100);
  // The areas whose calls the tabs make as they open; the army's, the hero's, the forge's and the city's tabs show
  // what the full state holds and call nothing until the player acts. The alliance halls', the events', the marches'
  // and the rewards' areas are called by the city as it is entered, whose replies the session's case rewrites.
  for (const char* area :
       {"Account", "Alliance", "AllianceHelp", "AllianceMembers", "AllianceShop", "Bank", "JointAttack", "KingdomMap",
        "Players", "Profile", "Reports", "Satellites", "Social", "SuggestedQuests", "Watchtower"})
    EXPECT_TRUE(reached.contains(area)) << area;
}

// The windows where the player acts: each tab is opened over a sound server, then every control it shows is tapped
// once, and then every control of what those taps opened, while every reply is rewritten, so that the replies of
// what the taps do come back broken. The player is a rookie of the sandbox's alliance, for its members' replies.
TEST_P(HostileServerJourney, EveryControlOfTheActingWindowsOverRewrittenReplies) {
  Player player = SignIn(GetParam());
  TolerateHostileServer();
  OnServer(Server(), player, [](sandbox::SandboxWorld& world, sandbox::Player& owner, sandbox::Outbox& pushes) {
    auto& alliances = world.Alliances();
    auto& fellowship = alliances.Fellowship(sandbox::StarterCity::Kingdom);
    alliances.AddMember(fellowship, owner.Account.Id);
    sandbox::AllianceBook::SetStanding(owner, fellowship.Info, AllianceMemberRank::Rookie, {}, pushes);
  });
  int tapped = 0, played = 0;
  const auto tapEveryControl = [&] {
    std::set<const engine::SceneObject*> seen;
    for (int depth = 0; depth < 2; ++depth) {
      // The window's own controls, and then those of the popups the taps opened; the HUD's and the buttons that
      // close a window or popup stay untouched.
      std::vector<engine::Handle<engine::SceneObject>> controls;
      for (const auto& target : ScreenReader(player.Stage()).Controls())
        if (!target.control->Scene().Name().starts_with("Scene_Hud") &&
            target.control->Name().find("Close") == std::string::npos && seen.insert(target.control.Get()).second)
          controls.push_back(target.control);
      for (const auto& control : controls) {
        const ScreenReader reader(player.Stage());
        std::string why;
        const auto target = reader.Locate(control, why);
        if (!target) continue;
        const auto top = reader.TopAt(target->point);
        if (!top || (top != control && !top->IsChildOf(*control))) continue;  // something the taps opened covers it
        engine::InputInjector(player.Stage()).Tap(target->point);
        player.Frames(6);
        ++tapped;
      }
    }
  };
  const auto reached = OverRewrittenReplies(
      player,
      {WindowId::Barracks, WindowId::Troops, WindowId::Hospital, WindowId::Market, WindowId::MarketResourcesHelp,
       WindowId::Forge, WindowId::CraftEquipmentItem, WindowId::EquipmentItems, WindowId::HeroHouse,
       WindowId::HeroSkills, WindowId::HeroSkillsUpgrade, WindowId::GachaChest, WindowId::Workshop,
       WindowId::ChooseArmy, WindowId::Staff, WindowId::Alliance},
      true, tapEveryControl, played);
  EXPECT_GT(played, 10);
  EXPECT_GT(tapped, 100);
  // What the taps reach of a starter city's actions: the gacha chest's openings and the items used or bought.
  for (const char* area : {"Gacha", "Items"}) EXPECT_TRUE(reached.contains(area)) << area;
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
