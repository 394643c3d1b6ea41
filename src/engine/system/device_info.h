// What the client knows about the machine: the screen, the platform, memory and processors. The stage holds one,
// filled from the system at start and by the window when it opens or resizes; tests set their own.
#pragma once

#include <cstdint>
#include <string>

#include "core/enum_names.h"

namespace orbisk::engine {

enum class Platform { Linux, Windows, MacOs, Android, Ios, Web };
ORBISK_ENUM_NAMES(Platform, Linux, Windows, MacOs, Android, Ios, Web)

// The graphics API the window draws with; the client makes an OpenGL ES 3 context, older phones had only 2.
enum class GraphicsDeviceType { OpenGLES3, OpenGLES2 };
ORBISK_ENUM_NAMES(GraphicsDeviceType, OpenGLES3, OpenGLES2)

bool IsMobile(Platform platform) noexcept;
bool IsDesktop(Platform platform) noexcept;

struct DeviceInfo {
  int screenWidth = 0;  // pixels
  int screenHeight = 0;
  float dpi = 96;
  Platform platform = Platform::Linux;
  int64_t systemMemoryMb = 0;
  int processorCount = 1;
  std::string deviceModel;
  std::string operatingSystem;
  GraphicsDeviceType graphicsDevice = GraphicsDeviceType::OpenGLES3;

  // The facts of the machine this runs on; the screen stays 0 by 0 until a window reports its size.
  static DeviceInfo FromSystem();

  friend bool operator==(const DeviceInfo&, const DeviceInfo&) = default;
};

}  // namespace orbisk::engine
