/*
 * Routes each log call to one current handler, found through an atomic pointer, and falls back to
 * stderr when none is installed. The text helpers go through Format, which passes format and
 * arguments on unjoined; exceptions go straight to the handler. Only the stderr handler here joins
 * them, using FormatComposite.
 */
#include "core/log.h"

#include <atomic>
#include <cstdio>
#include <mutex>
#include <vector>

#include "core/errors.h"
#include "core/text_format.h"

namespace orbisk {
namespace {

class StderrLogHandler final : public ILogHandler {
 public:
  void LogFormat(LogType type, const LogContext* context, std::string_view format,
                 std::span<const std::string> args) override {
    // The text is built before Write takes the lock, so threads wait for each other only while a
    // line is printed.
    Write(type, FormatComposite(format, args), context);
  }
  void LogException(const std::exception_ptr& error, const LogContext* context) override {
    Write(LogType::Exception, DescribeException(error), context);
  }

 private:
  static const char* Tag(LogType type) {
    switch (type) {
      case LogType::Error: return "error";
      case LogType::Assert: return "assert";
      case LogType::Warning: return "warning";
      case LogType::Log: return "info";
      case LogType::Exception: return "exception";
    }
    // Reached only by a value outside the enumeration; the record is still printed.
    return "log";
  }
  void Write(LogType type, const std::string& text, const LogContext* context) {
    // Keeps lines from different threads whole. LogName runs under this lock too, so it must not
    // log through this handler: std::mutex is not recursive.
    std::lock_guard lock(_mutex);
    if (context) {
      std::fprintf(stderr, "[%s] %s (%s)\n", Tag(type), text.c_str(), context->LogName().c_str());
    } else {
      std::fprintf(stderr, "[%s] %s\n", Tag(type), text.c_str());
    }
  }
  std::mutex _mutex;
};

// Null stands for the stderr handler. The pointer owns nothing.
std::atomic<ILogHandler*> g_handler{nullptr};

}  // namespace

namespace Log {

ILogHandler& StderrHandler() {
  // Built on first use, so a record logged during static initialisation already finds it.
  static StderrLogHandler handler;
  return handler;
}

ILogHandler& Handler() {
  // Pairs with the release in SetHandler: a thread that sees the pointer also sees the handler
  // fully constructed.
  ILogHandler* handler = g_handler.load(std::memory_order_acquire);
  return handler ? *handler : StderrHandler();
}

ILogHandler* SetHandler(ILogHandler* handler) {
  // Swapping in one step gives two concurrent installers different predecessors, so none is lost.
  ILogHandler* previous = g_handler.exchange(handler, std::memory_order_acq_rel);
  return previous ? previous : &StderrHandler();
}

void Format(LogType type, std::string_view format, std::initializer_list<std::string> args, const LogContext* context) {
  // The span points into the caller's temporary list, so a handler that keeps arguments beyond the
  // call must copy them.
  Handler().LogFormat(type, context, format, std::span<const std::string>(args.begin(), args.size()));
}

// A plain text is passed as the argument of "{0}", so braces in it are never read as a format.
void Message(std::string_view text, const LogContext* context) {
  Format(LogType::Log, "{0}", {std::string(text)}, context);
}
void Warning(std::string_view text, const LogContext* context) {
  Format(LogType::Warning, "{0}", {std::string(text)}, context);
}
void Error(std::string_view text, const LogContext* context) {
  Format(LogType::Error, "{0}", {std::string(text)}, context);
}
void Exception(const std::exception_ptr& error, const LogContext* context) { Handler().LogException(error, context); }

}  // namespace Log

// Log formats follow the one formatter's rules; their arguments are text already, so item formats do not apply.
std::string FormatComposite(std::string_view format, std::span<const std::string> args) {
  // The vector must live through the call, since the span only points into it.
  std::vector<FormatArg> list(args.begin(), args.end());
  return FormatComposite(format, std::span<const FormatArg>(list), NumberFormatInfo::Invariant());
}

}  // namespace orbisk
