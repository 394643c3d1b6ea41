// NetLogs: a bounded record of recent network traffic (requests sent, replies and pushes received) for viewing in
// the game. One lock per log; Collection hands out a copy, so a viewer can walk it while others push.
//
// The log never keeps a message: a push renders it at once, through INetLogValue, as text in which every secret is
// masked, and keeps only that text.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace orbisk {

enum class PacketLogIO : int32_t { Response = 0, Call = 1, Notify = 2 };
std::string_view Name(PacketLogIO io);

// What a message gives the network log. The protocol code implements it for its messages.
class INetLogValue {
 public:
  virtual ~INetLogValue() = default;
  // The message as text, with the value of every secret field (login and social tokens, passwords, session keys,
  // authorization codes) replaced by NetLogs::Mask(value). Called once per push, on the pushing thread.
  virtual std::string MaskedText() const = 0;
};

// One record. `id` is the call id of a request or reply, -1 for a push; `key` the method or push name; `text` the
// message's masked text; `time` the clock's reading at the push, in ticks.
struct PacketLog {
  int64_t id = 0;
  std::string key;
  std::string text;
  int64_t time = 0;
  PacketLogIO io = PacketLogIO::Response;
};

class NetLogs {
 public:
  // Ticks of 100 ns since the year 1.
  using Clock = std::function<int64_t()>;

  // Without a clock, the wall clock (universal time).
  explicit NetLogs(int32_t limit, Clock clock = {});

  // What stands in a log for a secret: "***", or nothing when the secret is empty, so that one can still see whether
  // it was sent.
  static std::string Mask(std::string_view secret);

  // Appends a record and drops the oldest ones beyond the limit.
  void Push(int64_t id, std::string key, const INetLogValue& value, PacketLogIO io);
  // The records, oldest first.
  std::vector<PacketLog> Collection() const;
  // A lowered limit takes effect at the next Push. A negative limit keeps nothing.
  int32_t Limit() const;
  void SetLimit(int32_t limit);
  void Clear();

 private:
  mutable std::mutex _mutex;
  int32_t _limit;
  Clock _clock;
  std::deque<PacketLog> _records;
};

}  // namespace orbisk
