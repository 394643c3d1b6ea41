// The quest line's text of a suggested quest: what it asks for, in the player's words ("Upgrade a Farm to level 8").
#pragma once

#include <string>

#include "protocol/messages.h"

namespace orbisk {

std::string HudQuestText(const QuestDescriptor& quest);

}  // namespace orbisk
