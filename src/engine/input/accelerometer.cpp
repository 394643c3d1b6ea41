/*
 * Serves the injected reading while one is set, and otherwise polls the first accelerometer SDL
 * lists, opened on first use.
 */
#include "engine/input/accelerometer.h"

#include <SDL.h>

namespace orbisk::engine {

namespace {

SDL_Sensor* OpenAccelerometer() {
  // Runs once per process, so a failed search is remembered and not repeated.
  static SDL_Sensor* sensor = []() -> SDL_Sensor* {
    if (!SDL_WasInit(SDL_INIT_SENSOR) && SDL_InitSubSystem(SDL_INIT_SENSOR) != 0) return nullptr;
    for (int i = 0; i < SDL_NumSensors(); ++i)
      if (SDL_SensorGetDeviceType(i) == SDL_SENSOR_ACCEL) return SDL_SensorOpen(i);
    return nullptr;
  }();
  return sensor;
}

std::optional<Vector3>& Injected() {
  static std::optional<Vector3> reading;
  return reading;
}

}  // namespace

bool Accelerometer::Available() { return Injected() || OpenAccelerometer() != nullptr; }

void Accelerometer::Inject(std::optional<Vector3> reading) { Injected() = reading; }

std::optional<Vector3> Accelerometer::Read() {
  if (Injected()) return Injected();
  SDL_Sensor* sensor = OpenAccelerometer();
  if (!sensor) return std::nullopt;
  // Refreshes the values SDL holds, so the read does not depend on the event loop having run.
  SDL_SensorUpdate();
  float data[3] = {};
  if (SDL_SensorGetData(sensor, data, 3) != 0) return std::nullopt;
  return Vector3{data[0], data[1], data[2]};
}

}  // namespace orbisk::engine
