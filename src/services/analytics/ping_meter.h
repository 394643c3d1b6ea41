// Measures the round trip to the game server once: waits, resolves the host (a single ":port" is dropped), pings the
// first address and reports the time. Frame-driven: Update is called each frame with the unscaled frame time. A ping
// that has not answered within the time-out ends the measurement without a report.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace orbisk {

// The platform's name lookup and ping.
class IPingPlatform {
 public:
  class IPing {
   public:
    virtual ~IPing() = default;
    virtual bool Done() const = 0;
    virtual int32_t Milliseconds() const = 0;
  };
  virtual ~IPingPlatform() = default;
  // The first address of the host in text form; nothing when the lookup fails or finds none.
  virtual std::optional<std::string> Resolve(const std::string& host) = 0;
  virtual std::unique_ptr<IPing> Start(const std::string& address) = 0;
};

class PingMeter {
 public:
  using Report = std::function<void(int32_t milliseconds)>;
  static constexpr double kTimeoutSeconds = 10.0;

  PingMeter(IPingPlatform& platform, std::string address, Report report, double waitSeconds);
  void Update(double unscaledDelta);
  bool Finished() const noexcept { return _stage == Stage::Finished; }

  // "host:port" gives the host; anything else (no colon, or several) is taken whole.
  static std::string HostOf(const std::string& address);

 private:
  enum class Stage { Waiting, Pinging, Finished };
  void Begin();

  IPingPlatform& _platform;
  std::string _address;
  Report _report;
  double _wait, _elapsed = 0;
  Stage _stage = Stage::Waiting;
  std::unique_ptr<IPingPlatform::IPing> _ping;
};

}  // namespace orbisk
