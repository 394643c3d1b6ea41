// ICityManager: what the requirement checks ask of the city.
#pragma once

#include <cstdint>

#include "protocol/messages.h"

namespace orbisk {

class ICityManager {
 public:
  virtual ~ICityManager() = default;
  // The highest level among the standing buildings of the type, 0 when none stands.
  virtual std::int32_t GetEffectiveLevelOfBuilding(BuildingType type) const = 0;
  // True when no cell is being upgraded or deconstructed: the building queue has one place.
  virtual bool CheckQueueIsEmpty() const = 0;
};

}  // namespace orbisk
