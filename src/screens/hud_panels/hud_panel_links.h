// What the HUD panels hear of the UI manager: that every screen over the HUD has closed, when their rows renew
// the texts and pictures that a screen may have changed.
#pragma once

#include <functional>

#include "core/lifetime.h"

namespace orbisk::HudPanelLinks {

// Nothing while no UI manager is loaded.
void RefreshWhenScreensClose(const Lifetime& lifetime, std::function<void()> refresh);

}  // namespace orbisk::HudPanelLinks
