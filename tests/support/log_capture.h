// Collects what the code under test logs. Any error or exception that a test did not declare with ExpectErrors
// fails it: a logged error is a defect unless the test provoked it.
#pragma once

#include <cstdint>
#include <deque>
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
  // The messages kept: every one, or the last ones after KeepLastMessages.
  std::vector<std::string> Messages() const;
  // The warnings and messages logged after the first `from`: a long run reads only what is new. `from` counts every
  // message logged, also those no longer kept.
  std::vector<std::string> WarningsFrom(size_t from) const;
  std::vector<std::string> MessagesFrom(size_t from) const;
  // From now on keeps only the last `count` messages, so that a long run that logs a line for each of hundreds of
  // thousands of requests neither grows without bound nor moves all it holds each time its store doubles; a reader
  // that falls more than `count` behind misses the messages dropped.
  void KeepLastMessages(size_t count);
  // Declares that exactly `count` errors (errors and exceptions together) were meant to be logged.
  void ExpectErrors(size_t count) { _expectedErrors = count; }
  // Declares that any number of errors may be logged: a test that plays a hostile peer provokes them.
  void AllowAnyErrors() { _anyErrors = true; }

 private:
  // Under the lock.
  void DropOldMessages();

  mutable std::mutex _mutex;
  std::vector<std::string> _errors, _warnings;
  std::deque<std::string> _messages;
  // The messages dropped from the front of `_messages`, and how many it keeps at most.
  size_t _messagesDropped = 0;
  size_t _messagesKept = SIZE_MAX;
  size_t _expectedErrors = 0;
  bool _anyErrors = false;
  ILogHandler* _previous;
};

}  // namespace orbisk
