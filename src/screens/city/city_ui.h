// The UI manager of the current stage, for the city's screens and actions, which run from buttons and replies and
// close or look through the screens; empty, with a warning, while no UI is loaded.
#pragma once

#include <string_view>

#include "engine/scene/handle.h"

namespace orbisk {

class UIManager;

namespace CityUi {

engine::Handle<UIManager> Manager();
// Closes every window and popup; nothing without a UI.
void CloseAll();
// Whether a page of the history is the window whose template root bears that name.
bool HasWindowInHistory(std::string_view windowName);

}  // namespace CityUi
}  // namespace orbisk
