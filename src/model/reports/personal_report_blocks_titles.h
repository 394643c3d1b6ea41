// The titles of the blocks of a personal battle report; each member's name is its term.
#pragma once

#include "core/enum_names.h"

namespace orbisk {

enum class PersonalReportBlocksTitles { Trophies = 0, Result = 1, Losses = 2, Received = 3 };
ORBISK_ENUM_NAMES(PersonalReportBlocksTitles, Trophies, Result, Losses, Received)

}  // namespace orbisk
