// JourneyTab: a tab of the journeys' test windows. Each activation subscribes to Pulse() on its own lifetime and
// counts itself live until that lifetime ends, so a journey can tell whether every subscription really ended:
// LiveSubscriptions() counts the lifetimes not yet ended, and a Pulse reaches exactly the live handlers.
#pragma once

#include <string>

#include "core/signal.h"
#include "engine/members/members.h"
#include "ui/tab.h"

namespace orbisk::journeys {

class JourneyTab : public Tab {
 public:
  static void Describe(engine::Members<JourneyTab>& members);

  static Signal<>& Pulse();
  static int LiveSubscriptions() noexcept;
  // The handlers that the last Pulse reached.
  static int Heard() noexcept;
  static void Beat();

  // What the tab shows, for the player to read.
  std::string caption;

 protected:
  void ActivateCore(const std::any& data) override;
};

}  // namespace orbisk::journeys
