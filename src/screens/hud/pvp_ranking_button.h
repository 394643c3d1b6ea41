// PVPRankingButton: the look of the button that opens the PvP rankings, on the button it is placed in. The rankings
// stay locked, drawn grey, until the citadel passes level 6; a tap on the locked button only says so. The look is
// taken each time the button shows.
#pragma once

#include "engine/scene/component.h"

namespace orbisk {

class PlayerState;

class PVPRankingButton : public engine::Component {
 public:
  static void Describe(engine::Members<PVPRankingButton>& members) { (void)members; }

  // The citadel level that the rankings open above.
  static constexpr int kLockedUpToCitadel = 6;
  static bool Unlocked(const PlayerState& state);
  // The lock's message when locked; false then, and true when the rankings are open.
  static bool OnCLick(const PlayerState& state);

 protected:
  void OnEnabled() override;
};

}  // namespace orbisk
