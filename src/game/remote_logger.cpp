/*
 * Turns log entries and exceptions into GELF messages for the publisher. LogFormat and
 * LogException filter the entry, gather its text and stack, and leave the message to Publish. What
 * fails on the way is caught and logged with this logger as the context, which both entry points
 * turn away, so a failure does not feed itself. Without a host there is no publisher and both do
 * nothing.
 */
#include "game/remote_logger.h"

#include "core/errors.h"
#include "core/log.h"
#include "core/utf8.h"
#include "game/gelf_publisher.h"
#include "game/settings_helper.h"

namespace orbisk {
namespace {

// Whole seconds since 1970; the integer division drops the fraction.
std::int64_t UnixSeconds(DateTime time) { return (time.Ticks() - DateTime(1970, 1, 1).Ticks()) / kTicksPerSecond; }

}  // namespace

RemoteLogger::RemoteLogger(Options options) : _options(std::move(options)) {
  const auto& device = _options.Device;
  // A device without a usable name is told apart by its id: id "42" gives "UD-42".
  _localAddress = device.Name.empty() || device.Name == "<unknown>" ? "UD-" + device.Id : device.Name;
  // An empty host leaves the publisher null. Publish uses it unchecked, so its callers must test
  // it first.
  if (!_options.Host.empty()) _publisher = std::make_unique<GelfPublisher>(_options.Host, _options.Port);
}

RemoteLogger::~RemoteLogger() = default;

// A lower number is more severe, so an exception ranks above an error. A value outside the enum
// throws, which the callers of Publish catch and log.
std::int64_t RemoteLogger::GelfSeverity(LogType type) {
  switch (type) {
    case LogType::Error:
    case LogType::Assert: return 3;
    case LogType::Warning: return 4;
    case LogType::Log: return 6;
    case LogType::Exception: return 0;
  }
  throw ArgumentOutOfRangeError("logLevel", std::to_string(static_cast<int>(type)));
}

void RemoteLogger::Publish(LogType type, const std::string& shortText, const std::string& fullText,
                           const std::string& stack, bool withUser) {
  GelfMessage message;
  message.SetFacility(std::string(SettingsHelper::LogFacility));
  message.SetShortMessage(shortText);
  message.SetFullMessage(fullText);
  message.SetLevel(GelfSeverity(type));
  message.SetHost(_localAddress);
  static const SystemWallClock systemClock;
  // The clock is optional; the system clock stands in when none is given.
  const IWallClock& clock = _options.Clock ? *_options.Clock : systemClock;
  message.SetTimeStamp(UnixSeconds(clock.UtcNow()));
  // Cut in its place, third after the facility and the version.
  if (shortText.size() > ShortMessageMaxLength) {
    // The limit is compared with the size in bytes. Only the short message is cut; the full
    // message keeps the whole text.
    message.SetShortMessage(std::string(Utf8::Truncate(shortText, ShortMessageMaxLength)));
  }
  if (withUser) message.AddField("userId", _options.UserId ? _options.UserId() : std::string("NRY"));
  message.AddField("deviceId", _options.Device.Id);
  message.AddField("deviceModel", _options.Device.Model);
  message.AddField("deviceType", _options.Device.Type);
  message.AddField("deviceoperatingSystem", _options.Device.OperatingSystem);
  message.AddField("appVersion", _options.AppVersion);
  message.AddField("targetServer", _options.TargetServer ? _options.TargetServer() : std::string("Prelogin"));
  // An error's and every exception's record carries its stack, an empty one too.
  if (type == LogType::Error || type == LogType::Exception) message.AddField("stackTrace", stack);
  _publisher->Publish(message);
}

// Takes the stack from a fresh Error and drops its first five lines. A trace of five lines or
// fewer leaves an empty text, because `start` stops at the end.
std::string RemoteLogger::GetCallstack() {
  constexpr size_t kSkipped = 5;
  const std::string whole = Error().StackTrace();
  size_t start = 0;
  for (size_t skipped = 0; skipped < kSkipped && start < whole.size(); ++skipped) {
    const size_t end = whole.find('\n', start);
    start = end == std::string::npos ? whole.size() : end + 1;
  }
  std::string stack = whole.substr(start);
  // Logged with this logger as the context, so that LogFormat does not publish the stack as a
  // record of its own.
  Log::Message("[CallstackCatched] : \n" + stack, this);
  return stack;
}

void RemoteLogger::LogFormat(LogType type, const LogContext* context, std::string_view format,
                             std::span<const std::string> args) {
  // Formatted entries go out only while IsDebug is set and returns true; it is asked anew for each
  // entry, so the answer may change at run time.
  if (!_publisher || context == this || !_options.IsDebug || !_options.IsDebug()) return;
  try {
    std::string text = FormatComposite(format, args);
    // Only errors pay for a stack here; Publish adds no stack field for the other types that are
    // not exceptions.
    std::string stack = type == LogType::Error ? GetCallstack() : std::string();
    Publish(type, text, text, stack, true);
  } catch (...) {
    Log::Error("Error in RemoteLogger:" + DescribeException(std::current_exception()), this);
  }
}

void RemoteLogger::LogException(const std::exception_ptr& error, const LogContext* context) {
  // Debug mode is not asked here: exceptions are published either way.
  if (!_publisher || context == this) return;
  try {
    std::string message;
    const std::string stack = ExceptionStackTrace(error);
    try {
      // Rethrown only to learn the type and take its message for the short text; whatever is not a
      // standard exception gets a fixed text. The inner handlers keep it from reaching the outer
      // one, which is for failures of the logging itself.
      std::rethrow_exception(error);
    } catch (const Error& typed) {
      message = typed.Message();
    } catch (const std::exception& other) {
      message = other.what();
    } catch (...) {
      message = "unknown exception";
    }
    Publish(LogType::Exception, message, DescribeException(error), stack, false);
  } catch (...) {
    Log::Error("Error in RemoteLogger:" + DescribeException(std::current_exception()), this);
  }
}

}  // namespace orbisk
