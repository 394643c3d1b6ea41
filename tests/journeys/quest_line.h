// The HUD's quest line draws anew at each rebind whether it shows the recommended quest or, now and then, the
// campaign's task. A journey that follows the recommended quest from the line holds the draw on the recommended quest.
#pragma once

#include "core/random.h"
#include "engine/scene/stage.h"
#include "journeys/support/journey.h"
#include "screens/hud/town_top_quests_part.h"

namespace orbisk::journeys {

// Every draw of the line is 1 of 0..8: odd, so it keeps the recommended quest while there is one.
inline IRandom& OddDraws() {
  static ScriptedRandom odd({0x30000000u});
  return odd;
}

// From now on, until the client starts again, the line names the recommended quest outside the tutorial.
inline void HoldQuestLineOnRecommended(Player& player) {
  auto line = player.Stage().FindObjectOfType<TownTopQuestsPart>();
  ASSERT_TRUE(line) << "the HUD shows the quest line";
  line->SetRandom(OddDraws());
  line->RebindAll();
  player.Frame();
}

}  // namespace orbisk::journeys
