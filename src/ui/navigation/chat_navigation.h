// Where the user menu's "copy name" puts a player's name: the input line of the chat view that is showing. Each
// view installs its input for as long as it shows; when it stops, the view installed before it takes names again.
#pragma once

#include <functional>
#include <string>

#include "core/lifetime.h"

namespace orbisk::ChatNavigation {

void SetCopyNameTarget(const Lifetime& lifetime, std::function<void(const std::string&)> target);
// False when no chat view takes names now.
bool CopyName(const std::string& name);
bool HasCopyNameTarget();

}  // namespace orbisk::ChatNavigation
