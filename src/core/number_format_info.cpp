/*
 * Holds the fixed invariant symbols and one replaceable set, whose reads and writes share a mutex.
 */
#include "core/number_format_info.h"

#include <mutex>

namespace orbisk {

namespace {
std::mutex g_mutex;
// Call only with g_mutex held; the reference itself is unguarded.
NumberFormatInfo& CurrentInfo() {
  static NumberFormatInfo info;
  return info;
}
}  // namespace

const NumberFormatInfo& NumberFormatInfo::Invariant() {
  static const NumberFormatInfo info;
  return info;
}

NumberFormatInfo NumberFormatInfo::Current() {
  std::lock_guard lock(g_mutex);
  // The copy is made before the lock is released.
  return CurrentInfo();
}

void NumberFormatInfo::SetCurrent(NumberFormatInfo info) {
  std::lock_guard lock(g_mutex);
  CurrentInfo() = std::move(info);
}

}  // namespace orbisk
