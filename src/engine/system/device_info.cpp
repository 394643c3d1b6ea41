/*
 * Sorts platforms into mobile and desktop and fills a DeviceInfo from Linux system calls, leaving
 * defaults where a call fails.
 */
#include "engine/system/device_info.h"

#include <sys/utsname.h>
#include <unistd.h>

#include <algorithm>
#include <thread>

namespace orbisk::engine {

bool IsMobile(Platform platform) noexcept { return platform == Platform::Android || platform == Platform::Ios; }

bool IsDesktop(Platform platform) noexcept {
  return platform == Platform::Linux || platform == Platform::Windows || platform == Platform::MacOs;
}

DeviceInfo DeviceInfo::FromSystem() {
  DeviceInfo info;
  info.platform = Platform::Linux;
  // hardware_concurrency may return 0 when the count is unknown.
  info.processorCount = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
  long pages = sysconf(_SC_PHYS_PAGES);
  long pageSize = sysconf(_SC_PAGESIZE);
  // Widened to 64 bits before multiplying; 4194304 pages of 4096 bytes give 16384 MB.
  if (pages > 0 && pageSize > 0) info.systemMemoryMb = static_cast<int64_t>(pages) * pageSize / (int64_t{1024} * 1024);
  utsname name{};
  if (uname(&name) == 0) {
    info.operatingSystem = std::string(name.sysname) + " " + name.release;
    info.deviceModel = name.machine;
  }
  return info;
}

}  // namespace orbisk::engine
