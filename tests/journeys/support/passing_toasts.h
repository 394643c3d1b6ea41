// Toasts that a journey's setting up raises (a building put up for it, a reward given) and that would lie over the
// screens it then pictures.
#pragma once

#include "journeys/support/journey.h"

namespace orbisk::journeys {

// Drops the toasts still waiting and lets the one shown pass, failing the journey when it does not within ten
// seconds.
void LetToastsPass(Player& player);

}  // namespace orbisk::journeys
