// ILogConsole: the in-game log console, as the log handler sees it.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "core/log.h"

namespace orbisk {

// The console's three severities.
enum class ConsoleSeverity { Message = 0, Warning = 1, Error = 2 };

class ILogConsole {
 public:
  virtual ~ILogConsole() = default;
  // Records one entry and formats it itself (`format` with its `args`, as FormatComposite). Called from any thread.
  virtual void Record(std::string_view channel, const LogContext* context, ConsoleSeverity severity,
                      std::string_view format, std::span<const std::string> args) = 0;
  // Whether the console passes its own records on to the client's log; the log handler turns it off, so that a
  // record never comes back to it through the console.
  virtual void SetForwardToLog(bool forward) = 0;
};

}  // namespace orbisk
