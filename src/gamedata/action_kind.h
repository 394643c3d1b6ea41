// How an order is paid: with its gold price (the request's twin ending in "ForGold") or with its resources.
#pragma once

#include <cstdint>

#include "core/enum_names.h"

namespace orbisk {

enum class ActionKind : int32_t { ForGold = 0, ForResources = 1 };
ORBISK_ENUM_NAMES(ActionKind, ForGold, ForResources)

}  // namespace orbisk
