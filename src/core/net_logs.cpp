/*
 * Keeps the latest traffic records in a deque guarded by one mutex. Push turns a message into
 * masked text, appends it and trims the front; readers get copies.
 */
#include "core/net_logs.h"

#include <array>
#include <chrono>

namespace orbisk {
namespace {

// Ticks from the year 1 to the Unix epoch.
constexpr int64_t kUnixEpochTicks = 621'355'968'000'000'000;

int64_t WallClockTicks() {
  auto sinceEpoch = std::chrono::system_clock::now().time_since_epoch();
  // The clock's own period depends on the platform, so it is converted explicitly to 100 ns units.
  return kUnixEpochTicks +
         std::chrono::duration_cast<std::chrono::duration<int64_t, std::ratio<1, 10'000'000>>>(sinceEpoch).count();
}

constexpr std::array<std::string_view, 3> kIoNames = {"Response", "Call", "Notify"};

}  // namespace

std::string_view Name(PacketLogIO io) {
  auto index = static_cast<size_t>(io);
  // A value outside the enumeration gives an empty name; a negative one becomes a huge index and
  // fails the same test.
  return index < kIoNames.size() ? kIoNames[index] : std::string_view();
}

NetLogs::NetLogs(int32_t limit, Clock clock) : _limit(limit), _clock(clock ? std::move(clock) : WallClockTicks) {}

std::string NetLogs::Mask(std::string_view secret) { return secret.empty() ? std::string() : std::string("***"); }

void NetLogs::Push(int64_t id, std::string key, const INetLogValue& value, PacketLogIO io) {
  // Rendering and reading the clock happen before the lock, so neither blocks other threads.
  // Records pushed concurrently may therefore stand slightly out of time order.
  PacketLog record{id, std::move(key), value.MaskedText(), _clock(), io};
  std::lock_guard lock(_mutex);
  // Appended first, then trimmed: with a limit of 2, a third record pushes out the first. The size
  // is compared as a signed number so that a negative limit empties the deque.
  _records.push_back(std::move(record));
  while (!_records.empty() && static_cast<int64_t>(_records.size()) > _limit) _records.pop_front();
}

std::vector<PacketLog> NetLogs::Collection() const {
  std::lock_guard lock(_mutex);
  return {_records.begin(), _records.end()};
}

int32_t NetLogs::Limit() const {
  std::lock_guard lock(_mutex);
  return _limit;
}

void NetLogs::SetLimit(int32_t limit) {
  std::lock_guard lock(_mutex);
  _limit = limit;
}

void NetLogs::Clear() {
  std::lock_guard lock(_mutex);
  _records.clear();
}

}  // namespace orbisk
