// The log: one replaceable handler receives every record and every logged exception, from any thread.
//
// Records carry a composite format ("{0} of {1}") and its arguments, already turned into text, so that a handler can
// keep them apart (the console shows them, the remote logger ships them). The default handler writes to stderr.
#pragma once

#include <exception>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>

namespace orbisk {

// The kinds of record, numbered as the handlers expect them.
enum class LogType { Error = 0, Assert = 1, Warning = 2, Log = 3, Exception = 4 };

// What a record concerns: a scene object, say. Opaque down here; the engine gives it meaning.
class LogContext {
 public:
  virtual ~LogContext() = default;
  virtual std::string LogName() const = 0;
};

class ILogHandler {
 public:
  virtual ~ILogHandler() = default;
  virtual void LogFormat(LogType type, const LogContext* context, std::string_view format,
                         std::span<const std::string> args) = 0;
  virtual void LogException(const std::exception_ptr& error, const LogContext* context) = 0;
};

namespace Log {

// The installed handler. Never null: without one of ours, the stderr handler.
ILogHandler& Handler();
// Installs a handler (nullptr restores the stderr one) and returns the one it replaces. The caller keeps ownership
// and must uninstall it before destroying it.
ILogHandler* SetHandler(ILogHandler* handler);
ILogHandler& StderrHandler();

void Format(LogType type, std::string_view format, std::initializer_list<std::string> args = {},
            const LogContext* context = nullptr);
void Message(std::string_view text, const LogContext* context = nullptr);
void Warning(std::string_view text, const LogContext* context = nullptr);
void Error(std::string_view text, const LogContext* context = nullptr);
void Exception(const std::exception_ptr& error, const LogContext* context = nullptr);

}  // namespace Log

// Replaces {0}, {1}, … by the arguments; {{ and }} stand for braces. An index without an argument stays as written.
// Only for log formats written in the code: text from outside is always an argument, never the format.
std::string FormatComposite(std::string_view format, std::span<const std::string> args);

}  // namespace orbisk
