#include "engine/system/device_info.h"

#include <sys/utsname.h>
#include <unistd.h>

#include <array>
#include <thread>
#include <utility>

namespace orbisk::engine {
namespace {

constexpr std::array<std::pair<Platform, std::string_view>, 6> kPlatformNames{{
    {Platform::Linux, "Linux"},
    {Platform::Windows, "Windows"},
    {Platform::MacOs, "MacOs"},
    {Platform::Android, "Android"},
    {Platform::Ios, "Ios"},
    {Platform::Web, "Web"},
}};

}  // namespace

std::string_view PlatformName(Platform platform) noexcept {
  for (const auto& [value, name] : kPlatformNames) {
    if (value == platform) return name;
  }
  return {};
}

std::optional<Platform> ParsePlatform(std::string_view name) noexcept {
  for (const auto& [value, text] : kPlatformNames) {
    if (text == name) return value;
  }
  return std::nullopt;
}

bool IsMobile(Platform platform) noexcept { return platform == Platform::Android || platform == Platform::Ios; }

bool IsDesktop(Platform platform) noexcept {
  return platform == Platform::Linux || platform == Platform::Windows || platform == Platform::MacOs;
}

DeviceInfo DeviceInfo::FromSystem() {
  DeviceInfo info;
  info.platform = Platform::Linux;
  info.processorCount = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
  long pages = sysconf(_SC_PHYS_PAGES);
  long pageSize = sysconf(_SC_PAGESIZE);
  if (pages > 0 && pageSize > 0) info.systemMemoryMb = static_cast<int64_t>(pages) * pageSize / (1024 * 1024);
  utsname name{};
  if (uname(&name) == 0) {
    info.operatingSystem = std::string(name.sysname) + " " + name.release;
    info.deviceModel = name.machine;
  }
  return info;
}

}  // namespace orbisk::engine
