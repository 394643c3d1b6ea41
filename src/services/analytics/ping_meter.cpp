/*
 * Update moves the measurement through its stages: it adds up frame time, calls Begin after the
 * wait, then polls the ping until it answers or times out. Finished is final, so at most one
 * report is made.
 */
#include "services/analytics/ping_meter.h"

#include <algorithm>

#include "core/log.h"

namespace orbisk {

PingMeter::PingMeter(IPingPlatform& platform, std::string address, Report report, double waitSeconds)
    : _platform(platform), _address(std::move(address)), _report(std::move(report)), _wait(waitSeconds) {}

std::string PingMeter::HostOf(const std::string& address) {
  if (std::ranges::count(address, ':') != 1) return address;
  return address.substr(0, address.find(':'));
}

void PingMeter::Begin() {
  // Set first, so that a failed lookup or a ping that cannot start ends the measurement on return.
  _stage = Stage::Finished;
  const auto resolved = _platform.Resolve(HostOf(_address));
  if (!resolved || resolved->empty()) return;
  _ping = _platform.Start(*resolved);
  if (!_ping) return;
  _stage = Stage::Pinging;
  _elapsed = 0;
}

void PingMeter::Update(double unscaledDelta) {
  _elapsed += unscaledDelta;
  switch (_stage) {
    case Stage::Waiting:
      if (_elapsed >= _wait) Begin();
      return;
    case Stage::Pinging:
      // Checked before the time-out, so an answer found in a late frame is still reported.
      if (_ping->Done()) {
        _stage = Stage::Finished;
        _report(_ping->Milliseconds());
      } else if (_elapsed >= kTimeoutSeconds) {
        _stage = Stage::Finished;
        Log::Format(LogType::Log, "Ping to {0} went unanswered", {_address});
      }
      _ping = _stage == Stage::Finished ? nullptr : std::move(_ping);
      return;
    case Stage::Finished: return;
  }
}

}  // namespace orbisk
