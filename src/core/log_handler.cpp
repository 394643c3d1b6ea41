/*
 * Fans each record out to the console, the remote logger and the previous handler, translating the
 * log type only for the console.
 */
#include "core/log_handler.h"

#include <array>
#include <string>

#include "core/errors.h"

namespace orbisk {

// The fallback reads Log::Handler() at construction, so build this object before installing it;
// otherwise it would forward to itself.
LogHandler::LogHandler(ILogConsole& console, std::weak_ptr<IRemoteLogger> remote, ILogHandler* previous)
    : _console(console), _grayLog(std::move(remote)), _prevLogHandler(previous ? *previous : Log::Handler()) {
  _console.SetForwardToLog(false);
}

ConsoleSeverity LogHandler::GetLogSeverity(LogType logType) {
  // Indexed by the value of LogType: error, assertion, warning, message, exception.
  static constexpr std::array kSeverities = {ConsoleSeverity::Error, ConsoleSeverity::Error, ConsoleSeverity::Warning,
                                             ConsoleSeverity::Message, ConsoleSeverity::Error};
  auto index = static_cast<int>(logType);
  // The table is indexed by number, so a new LogType needs an entry here, at its own position.
  if (index < 0 || index >= static_cast<int>(kSeverities.size()))
    throw ArgumentOutOfRangeError("logType", std::to_string(index));
  return kSeverities[static_cast<size_t>(index)];
}

void LogHandler::LogFormat(LogType type, const LogContext* context, std::string_view format,
                           std::span<const std::string> args) {
  // Computed first because it can throw; no sink has been called by then.
  auto severity = GetLogSeverity(type);
  _console.Record("", context, severity, format, args);
  // The locked pointer keeps the remote logger alive until its call returns, even if its owner
  // lets go meanwhile.
  if (auto remote = _grayLog.lock()) remote->LogFormat(type, context, format, args);
  _prevLogHandler.LogFormat(type, context, format, args);
}

void LogHandler::LogException(const std::exception_ptr& error, const LogContext* context) {
  // Passed as arguments, so braces in an error message are not read as placeholders.
  const std::array<std::string, 2> args = {ExceptionMessage(error), ExceptionStackTrace(error)};
  _console.Record("", context, ConsoleSeverity::Error, "{0} : {1}", args);
  if (auto remote = _grayLog.lock()) remote->LogException(error, context);
  _prevLogHandler.LogException(error, context);
}

}  // namespace orbisk
