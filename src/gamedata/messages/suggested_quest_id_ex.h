// The game-data id of a suggested quest ("Quest12" for the number 12).
#pragma once

#include <string>

#include "protocol/messages.h"

namespace orbisk::SuggestedQuestIdEx {

std::string GetGDId(const SuggestedQuestId& quest);

}  // namespace orbisk::SuggestedQuestIdEx
