/*
 * Turns UTC moments into local readings and back by shifting their ticks by the offset that a zone
 * reports for a UTC moment, and reads the device's offsets through the C library.
 */
#include "core/time_zone.h"

#include <time.h>

#include <algorithm>
#include <ctime>

namespace orbisk {

namespace {
DateTime Shift(DateTime moment, TimeSpan offset) {
  int64_t ticks = std::clamp(moment.Ticks() + offset.Ticks(), int64_t{0}, DateTime::kMaxTicks);
  return DateTime(ticks);
}
}  // namespace

DateTime ITimeZone::ToLocal(DateTime utc) const { return Shift(utc, UtcOffset(utc)); }

DateTime ITimeZone::ToUtc(DateTime local) const {
  // The offset at the local reading taken as UTC is off by at most one change; one refinement settles it.
  TimeSpan guess = UtcOffset(Shift(local, TimeSpan()));
  // With the offset going from +1 h to +2 h at 01:00 UTC, local 01:30 first guesses +2 h and lands
  // on 23:30 the day before; +1 h holds there, so the second shift gives 00:30 UTC.
  DateTime utc = Shift(local, -guess);
  TimeSpan actual = UtcOffset(utc);
  return actual == guess ? utc : Shift(local, -actual);
}

TimeSpan SystemTimeZone::UtcOffset(DateTime utc) const {
  std::time_t seconds = static_cast<std::time_t>(utc.ToUnixSeconds());
  std::tm local{};
  if (!localtime_r(&seconds, &local)) return TimeSpan();
  return TimeSpan::FromSeconds(local.tm_gmtoff);
}

std::string SystemTimeZone::Id() const {
  std::time_t now = std::time(nullptr);
  std::tm local{};
  if (!localtime_r(&now, &local) || !local.tm_zone) return "UTC";
  return local.tm_zone;
}

const SystemTimeZone& SystemTimeZone::Instance() {
  static const SystemTimeZone zone;
  return zone;
}

}  // namespace orbisk
