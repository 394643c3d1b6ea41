// LogHandler: the client's log handler. Every record goes to three sinks, always in this order: the in-game console,
// the remote logger (while it exists) and the handler that was installed before this one (the platform log).
//
// The sinks are called one after another without a guard. The handler keeps no state that changes after
// construction and takes no lock, so it may be called from any thread.
#pragma once

#include <memory>

#include "core/log.h"
#include "core/log_console.h"
#include "core/remote_logger.h"

namespace orbisk {

class LogHandler final : public ILogHandler {
 public:
  // `previous` defaults to the handler installed now. Turns off the console's forwarding to the log. The console
  // and the previous handler must outlive this one; the remote logger may be absent or go away at any time. The
  // caller installs the handler (Log::SetHandler) and uninstalls it before destroying it.
  LogHandler(ILogConsole& console, std::weak_ptr<IRemoteLogger> remote, ILogHandler* previous = nullptr);

  // ArgumentOutOfRangeError for a kind outside the table, before any sink sees the record.
  static ConsoleSeverity GetLogSeverity(LogType logType);

  void LogFormat(LogType type, const LogContext* context, std::string_view format,
                 std::span<const std::string> args) override;
  // The console shows it as one error record, "{0} : {1}" with the message and the stack trace.
  void LogException(const std::exception_ptr& error, const LogContext* context) override;

 private:
  ILogConsole& _console;
  std::weak_ptr<IRemoteLogger> _grayLog;
  ILogHandler& _prevLogHandler;
};

}  // namespace orbisk
