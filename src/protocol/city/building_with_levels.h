// The shared instance of each building type and level pair. Game data names the same few pairs in thousands of
// requirements, descriptors and quests; one record per pair keeps them small and cheap to compare. The instances are
// shared, so nobody may change one.
#pragma once

#include <cstdint>

#include "core/ref.h"
#include "protocol/messages.h"

namespace orbisk::BuildingWithLevels {

// The same record for equal pairs, made on first request and kept for the life of the process. Main thread only.
Ref<BuildingWithLevel> Create(BuildingType buildingType, std::int32_t level);

}  // namespace orbisk::BuildingWithLevels
