// The device's accelerometer, where it has one: acceleration in m/s² along the device's axes. A desktop has none,
// and says so rather than reporting zero. Tests and journeys stand a reading in for the sensor's.
#pragma once

#include <optional>

#include "core/vectors.h"

namespace orbisk::engine {

class Accelerometer {
 public:
  static bool Available();
  // The latest reading; nullopt when there is no sensor.
  static std::optional<Vector3> Read();
  // A reading that Read returns in place of the sensor's from now on; nullopt gives the sensor back.
  static void Inject(std::optional<Vector3> reading);
};

}  // namespace orbisk::engine
