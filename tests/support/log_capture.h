// Collects what the code under test logs. Any error or exception that a test did not declare with ExpectErrors
// fails it: a logged error is a defect unless the test provoked it.
#pragma once

#include <mutex>
#include <string>
#include <vector>

#include "core/log.h"

namespace orbisk {

class LogCapture final : public ILogHandler {
 public:
  LogCapture();
  ~LogCapture() override;
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  void LogFormat(LogType type, const LogContext* context, std::string_view format,
                 std::span<const std::string> args) override;
  void LogException(const std::exception_ptr& error, const LogContext* context) override;

  std::vector<std::string> Errors() const;
  std::vector<std::string> Warnings() const;
  std::vector<std::string> Messages() const;
  // The warnings and messages logged after the first `from`: a long run reads only what is new.
  std::vector<std::string> WarningsFrom(size_t from) const;
  std::vector<std::string> MessagesFrom(size_t from) const;
  // Declares that exactly `count` errors (errors and exceptions together) were meant to be logged.
  void ExpectErrors(size_t count) { _expectedErrors = count; }
  // Declares that any number of errors may be logged: a test that plays a hostile peer provokes them.
  void AllowAnyErrors() { _anyErrors = true; }

 private:
  mutable std::mutex _mutex;
  std::vector<std::string> _errors, _warnings, _messages;
  size_t _expectedErrors = 0;
  bool _anyErrors = false;
  ILogHandler* _previous;
};

}  // namespace orbisk
