#include "support/log_capture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>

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

namespace {
// The least room a kept line's block grows to.
constexpr size_t kLineRoom = 128;
}  // namespace

void LogCapture::LogFormat(LogType type, const LogContext*, std::string_view format,
                           std::span<const std::string> args) {
  std::string text = FormatComposite(format, args);
  std::lock_guard lock(_mutex);
  switch (type) {
    case LogType::Warning: _warnings.push_back(std::move(text)); break;
    case LogType::Log:
      if (_messagesKept == 0) {
        ++_messagesDropped;
      } else if (_messages.size() < _messagesKept) {
        _messages.push_back(std::move(text));
      } else {
        // The oldest's block takes the new text: one too small grows to the text's size class, so that lines of
        // other lengths seldom make it grow again, and one more than twice that class goes with the line it held,
        // so that a place that once held a long line does not keep its room for short ones.
        std::string& oldest = _messages[_oldest];
        const size_t room = std::bit_ceil(std::max(text.size(), kLineRoom));
        if (oldest.capacity() > 2 * room) {
          oldest = std::move(text);
        } else {
          if (oldest.capacity() < text.size()) oldest.reserve(room);
          oldest.assign(text);
        }
        _oldest = (_oldest + 1) % _messages.size();
        ++_messagesDropped;
      }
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
  return KeptMessages(0);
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
  return KeptMessages(std::max(from, _messagesDropped) - _messagesDropped);
}

void LogCapture::KeepLastMessages(size_t count) {
  std::lock_guard lock(_mutex);
  PutOldestFirst();
  if (_messages.size() > count) {
    const auto dropped = static_cast<std::ptrdiff_t>(_messages.size() - count);
    _messages.erase(_messages.begin(), _messages.begin() + dropped);
    _messagesDropped += static_cast<size_t>(dropped);
  }
  _messagesKept = count;
  // Room for all of them at once, so that filling the ring never moves what it holds.
  constexpr size_t kMostReserved = size_t{1} << 20;
  if (count <= kMostReserved) _messages.reserve(count);
}

std::vector<std::string> LogCapture::KeptMessages(size_t skip) const {
  std::vector<std::string> kept;
  if (skip < _messages.size()) kept.reserve(_messages.size() - skip);
  for (size_t i = skip; i < _messages.size(); ++i) kept.push_back(_messages[(_oldest + i) % _messages.size()]);
  return kept;
}

void LogCapture::PutOldestFirst() {
  std::rotate(_messages.begin(), _messages.begin() + static_cast<std::ptrdiff_t>(_oldest), _messages.end());
  _oldest = 0;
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
