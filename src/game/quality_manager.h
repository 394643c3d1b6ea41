// QualityManager: the device's quality level, which chooses the default of the graphics settings.
#pragma once

#include <cstdint>

#include "engine/system/device_info.h"

namespace orbisk {

enum class QualityLevel : std::int32_t { Low = 0, Medium = 1, High = 2 };

class QualityManager {
 public:
  QualityManager() = delete;
  // Unknown memory and browser builds are High; under 751 MB Low; up to 1024 MB Medium (an iPhone with a longer
  // side of 1136 pixels or more goes on); otherwise High only with a longer side above 1280 pixels or on an iPhone.
  static QualityLevel DeviceLevel(const engine::DeviceInfo& device, bool browserBuild);
};

}  // namespace orbisk
