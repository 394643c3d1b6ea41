// What the army's journeys share: signing in to the city, the orders of a unit's row, typing a count, and changing
// the signed-in player's state in the sandbox.
#pragma once

#include <algorithm>
#include <functional>
#include <string>
#include <string_view>

#include "engine/input/pointer_event.h"
#include "journeys/support/journey.h"

namespace orbisk::journeys {

class ArmyJourney : public Journey {
 protected:
  bool IsPc() const { return GetParam() == BuildKind::Pc; }
  // An order of a unit's row, named after the unit: "Train" or "Dismiss".
  static void OpenUnit(Player& player, std::string_view unit, std::string_view order) {
    player.Tap(std::string(unit) + "." + std::string(order));
    player.Frames(12);
  }
  // Replaces the count in the chooser's field.
  static void TypeAmount(Player& player, const std::string& amount) {
    player.Tap("Amount");
    player.Press('a', engine::kModCtrl);
    player.Type(amount);
    player.Press(engine::keys::kReturn);
    player.Frames(4);
  }
  // Changes the state of every signed-in player in the sandbox.
  void ChangePlayers(const std::function<void(sandbox::Player&)>& change) {
    Server().Run([&](sandbox::SandboxWorld& world) {
      for (const auto& account : world.Accounts().Accounts())
        if (auto* owner = world.FindPlayer(account.Id)) change(*owner);
    });
  }
};

}  // namespace orbisk::journeys
