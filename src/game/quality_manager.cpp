/*
 * Rates a device by memory first and then by screen and platform; the first rule that matches
 * decides.
 */
#include "game/quality_manager.h"

#include <algorithm>

namespace orbisk {

QualityLevel QualityManager::DeviceLevel(const engine::DeviceInfo& device, bool browserBuild) {
  const int64_t memory = device.systemMemoryMb;
  const int longerSide = std::max(device.screenWidth, device.screenHeight);
  const bool iPhone = device.platform == engine::Platform::Ios;
  if (memory <= 0 || browserBuild) return QualityLevel::High;
  if (memory < 751) return QualityLevel::Low;
  // With 1024 MB, an iPhone of 1136 pixels passes this rule and the next and gets High; another
  // platform gets Medium whatever its screen.
  if (memory <= 1024 && !(iPhone && longerSide >= 1136)) return QualityLevel::Medium;
  if (longerSide <= 1280 && !iPhone) return QualityLevel::Medium;
  return QualityLevel::High;
}

}  // namespace orbisk
