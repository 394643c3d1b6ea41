// The device's accelerometer, where it has one: acceleration in m/s² along the device's axes. A desktop has none,
// and says so rather than reporting zero.
#pragma once

#include <optional>

#include "core/vectors.h"

namespace orbisk::engine {

class Accelerometer {
 public:
  static bool Available();
  // The latest reading; nullopt when there is no sensor.
  static std::optional<Vector3> Read();
};

}  // namespace orbisk::engine
