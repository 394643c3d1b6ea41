// HeroTours: what the hero's screens ask of the tutorial, which lives floors above them; the shell plugs it in for
// as long as the game's scenes last. Unplugged, asking does nothing.
#pragma once

#include <functional>

namespace orbisk::HeroTours {

// The doll has shown the player's own hero for the first time in its opening: the talents' tour may start.
void Plug(std::function<void()> askForTalentsTour);
void AskForTalentsTour();

}  // namespace orbisk::HeroTours
