// What the information tab and its upgrade panel order: a new building of a type, the next level of a built cell,
// or the next level of a research.
#pragma once

#include <cstdint>

#include "core/enum_names.h"

namespace orbisk {

enum class ContentType : int32_t { Build = 0, Upgrade = 1, Research = 2 };
ORBISK_ENUM_NAMES(ContentType, Build, Upgrade, Research)

}  // namespace orbisk
