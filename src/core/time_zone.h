// The zone in which moments are shown. Game times are UTC; only display turns them local.
#pragma once

#include <string>

#include "core/date_time.h"

namespace orbisk {

class ITimeZone {
 public:
  virtual ~ITimeZone() = default;
  // The offset from UTC in force at the UTC moment `utc`. Safe from any thread.
  virtual TimeSpan UtcOffset(DateTime utc) const = 0;
  virtual std::string Id() const = 0;

  // Clamped into the calendar's range.
  DateTime ToLocal(DateTime utc) const;
  // For a local time that a change of offset makes occur twice, the earlier offset's reading wins.
  DateTime ToUtc(DateTime local) const;
};

// The device's zone, as the system's time-zone rules give it.
class SystemTimeZone final : public ITimeZone {
 public:
  TimeSpan UtcOffset(DateTime utc) const override;
  std::string Id() const override;
  static const SystemTimeZone& Instance();
};

class FixedTimeZone final : public ITimeZone {
 public:
  explicit FixedTimeZone(TimeSpan offset, std::string id = "Fixed") : _offset(offset), _id(std::move(id)) {}
  TimeSpan UtcOffset(DateTime) const override { return _offset; }
  std::string Id() const override { return _id; }

 private:
  TimeSpan _offset;
  std::string _id;
};

}  // namespace orbisk
