// A list scrolled the way a player brings a row below its fold into view: the wheel turned over a text the list
// shows (on a PC), or the list dragged up from it (on a phone), a turn at a time until the wanted text shows, and one
// turn more so that the whole of its row is in view.
#pragma once

#include <algorithm>
#include <string>
#include <string_view>

#include "engine/input/input_injector.h"
#include "journeys/support/journey.h"
#include "journeys/support/screen_reader.h"

namespace orbisk::journeys {

// False when `over` is not shown, or `text` still is not after twenty turns.
inline bool ScrollUntilSeen(Player& player, BuildKind kind, std::string_view over, std::string_view text,
                            int settleFrames) {
  const auto texts = ScreenReader(player.Stage()).Texts();
  const auto found = std::ranges::find(texts, std::string(over), &ShownText::text);
  if (found == texts.end()) return player.Sees(text);
  const Vector2 at = found->screen.Center();
  engine::InputInjector input(player.Stage());
  for (int turn = 0; turn < 20 && !player.Sees(text); ++turn) {
    if (kind == BuildKind::Pc)
      input.Wheel(at, {0, -1});
    else
      input.Drag(at, at + Vector2{0, 120}, 8, 0, 1.0 / 30);
    player.Frames(2);
  }
  if (kind == BuildKind::Pc) input.Wheel(at, {0, -1});
  player.Frames(settleFrames);
  return player.Sees(text);
}

}  // namespace orbisk::journeys
