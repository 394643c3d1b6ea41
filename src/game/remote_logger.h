// RemoteLogger: ships logged exceptions (in every build) and, in debug builds, every other record to the log
// collector as GELF. Records are built and sent on the thread that logs; none leave when no collector host is set.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "core/remote_logger.h"
#include "core/wall_clock.h"

namespace orbisk {

class GelfPublisher;

class RemoteLogger final : public IRemoteLogger, public LogContext {
 public:
  static constexpr std::size_t ShortMessageMaxLength = 250;

  struct Device {
    std::string Name;  // empty or "<unknown>": "UD-" and the id stand for it
    std::string Id;
    std::string Model;
    std::string Type = "Desktop";
    std::string OperatingSystem;
  };
  struct Options {
    std::string Host;  // empty: nothing is sent
    int Port = 12201;
    Device Device;
    std::string AppVersion;
    const IWallClock* Clock = nullptr;  // the system's when null
    std::function<bool()> IsDebug;
    std::function<std::string()> UserId;
    // "Prelogin" while no connection manager exists.
    std::function<std::string()> TargetServer;
  };

  explicit RemoteLogger(Options options);
  ~RemoteLogger() override;

  void LogFormat(LogType type, const LogContext* context, std::string_view format,
                 std::span<const std::string> args) override;
  void LogException(const std::exception_ptr& error, const LogContext* context) override;
  std::string LogName() const override { return "RemoteLogger"; }

  // The GELF level of a log type; ArgumentOutOfRangeError "logLevel" for another value.
  static std::int64_t GelfSeverity(LogType type);
  GelfPublisher* Publisher() const noexcept { return _publisher.get(); }
  // The stack of the call that logs, without its 5 innermost frames (the logger's own), one frame a line; also
  // logged here as "[CallstackCatched] : \n" and the stack, as a plain message of this logger, so that the echo
  // stays local.
  std::string GetCallstack();

 private:
  void Publish(LogType type, const std::string& shortText, const std::string& fullText, const std::string& stack,
               bool withUser);

  Options _options;
  std::string _localAddress;
  std::unique_ptr<GelfPublisher> _publisher;
};

}  // namespace orbisk
