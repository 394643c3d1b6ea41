// The inventory item id of a resource: the resource's name ("Food", ..., "Gold"; "UnknownResource" for 0).
#pragma once

#include <string>

#include "protocol/city/name_or_number.h"
#include "protocol/messages.h"

namespace orbisk::ResourceTypeEx {

inline std::string ToItemId(ResourceType type) { return NameOrNumber(type); }

}  // namespace orbisk::ResourceTypeEx
