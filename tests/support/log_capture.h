// Collects what the code under test logs. Any error or exception that a test did not declare with ExpectErrors
// fails it: a logged error is a defect unless the test provoked it.
#pragma once

#include <cstdint>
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
  // that falls more than `count` behind misses the messages dropped. Once `count` are kept, each new message is
  // written over the oldest one's text, in its block: the lines a benchmark's bursts log, made and dropped in the
  // client's measured time, neither allocate nor free, nor leave their blocks among the client's own.
  void KeepLastMessages(size_t count);
  // Declares that exactly `count` errors (errors and exceptions together) were meant to be logged.
  void ExpectErrors(size_t count) { _expectedErrors = count; }
  // Declares that any number of errors may be logged: a test that plays a hostile peer provokes them.
  void AllowAnyErrors() { _anyErrors = true; }

 private:
  // Under the lock: the messages kept after the first `skip`, oldest first, and the oldest put first again.
  std::vector<std::string> KeptMessages(size_t skip) const;
  void PutOldestFirst();

  mutable std::mutex _mutex;
  std::vector<std::string> _errors, _warnings;
  // The messages kept, a ring once it holds as many as it keeps: the oldest at `_oldest`, which is 0 until then.
  std::vector<std::string> _messages;
  size_t _oldest = 0;
  // The messages dropped, and how many it keeps at most.
  size_t _messagesDropped = 0;
  size_t _messagesKept = SIZE_MAX;
  size_t _expectedErrors = 0;
  bool _anyErrors = false;
  ILogHandler* _previous;
};

}  // namespace orbisk
