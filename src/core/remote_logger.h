// IRemoteLogger: the sink that ships records to the log collection server, as the log handler sees it.
#pragma once

#include <exception>
#include <span>
#include <string>
#include <string_view>

#include "core/log.h"

namespace orbisk {

// Guards itself: a failure inside it must not escape, and it ignores records whose context is itself, so that its
// own error reports do not loop through it.
class IRemoteLogger {
 public:
  virtual ~IRemoteLogger() = default;
  virtual void LogFormat(LogType type, const LogContext* context, std::string_view format,
                         std::span<const std::string> args) = 0;
  virtual void LogException(const std::exception_ptr& error, const LogContext* context) = 0;
};

}  // namespace orbisk
