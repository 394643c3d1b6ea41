#include "support/log_capture.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "core/errors.h"

namespace orbisk {

LogCapture::LogCapture() : _previous(Log::SetHandler(this)) {}

LogCapture::~LogCapture() {
  Log::SetHandler(_previous);
  std::lock_guard lock(_mutex);
  if (!_anyErrors && _errors.size() != _expectedErrors) {
    std::string all;
    for (const auto& e : _errors) all += "\n  " + e;
    ADD_FAILURE() << "expected " << _expectedErrors << " logged errors, got " << _errors.size() << ":" << all;
  }
}

void LogCapture::LogFormat(LogType type, const LogContext*, std::string_view format,
                           std::span<const std::string> args) {
  std::string text = FormatComposite(format, args);
  std::lock_guard lock(_mutex);
  switch (type) {
    case LogType::Warning: _warnings.push_back(std::move(text)); break;
    case LogType::Log:
      _messages.push_back(std::move(text));
      DropOldMessages();
      break;
    default: _errors.push_back(std::move(text)); break;
  }
}

void LogCapture::LogException(const std::exception_ptr& error, const LogContext*) {
  std::lock_guard lock(_mutex);
  _errors.push_back(DescribeException(error));
}

std::vector<std::string> LogCapture::Errors() const {
  std::lock_guard lock(_mutex);
  return _errors;
}
std::vector<std::string> LogCapture::Warnings() const {
  std::lock_guard lock(_mutex);
  return _warnings;
}
std::vector<std::string> LogCapture::Messages() const {
  std::lock_guard lock(_mutex);
  return {_messages.begin(), _messages.end()};
}

namespace {
template <class Lines>
std::vector<std::string> Tail(const Lines& lines, size_t from) {
  return {lines.begin() + static_cast<std::ptrdiff_t>(std::min(from, lines.size())), lines.end()};
}
}  // namespace

std::vector<std::string> LogCapture::WarningsFrom(size_t from) const {
  std::lock_guard lock(_mutex);
  return Tail(_warnings, from);
}
std::vector<std::string> LogCapture::MessagesFrom(size_t from) const {
  std::lock_guard lock(_mutex);
  return Tail(_messages, std::max(from, _messagesDropped) - _messagesDropped);
}

void LogCapture::KeepLastMessages(size_t count) {
  std::lock_guard lock(_mutex);
  _messagesKept = count;
  DropOldMessages();
}

void LogCapture::DropOldMessages() {
  while (_messages.size() > _messagesKept) {
    _messages.pop_front();
    ++_messagesDropped;
  }
}

namespace {

// Outside a LogCapture, any logged error fails the running test.
class FailOnLoggedError final : public ILogHandler {
 public:
  void LogFormat(LogType type, const LogContext*, std::string_view format, std::span<const std::string> args) override {
    if (type == LogType::Warning || type == LogType::Log) return;
    ADD_FAILURE() << "unexpected logged error: " << FormatComposite(format, args);
  }
  void LogException(const std::exception_ptr& error, const LogContext*) override {
    ADD_FAILURE() << "unexpected logged exception: " << DescribeException(error);
  }
};

class LogEnvironment final : public ::testing::Environment {
 public:
  void SetUp() override { Log::SetHandler(&_handler); }
  void TearDown() override { Log::SetHandler(nullptr); }

 private:
  FailOnLoggedError _handler;
};

[[maybe_unused]] auto* const g_environment = ::testing::AddGlobalTestEnvironment(new LogEnvironment);

}  // namespace
}  // namespace orbisk
