/*
 * Follows a log message or exception through LogHandler to the console, the remote logger and the
 * previous handler, in that order. Fakes for the three write to one shared journal, which the
 * tests compare line by line. The remaining tests cover how Catch::Error turns an exception into a
 * logged error, and how DescribeException writes out an exception with its nested causes.
 */
#include "core/log_handler.h"

#include <gtest/gtest.h>

#include <exception>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/catch.h"
#include "core/errors.h"
#include "support/log_capture.h"

namespace orbisk {
namespace {

// Every sink writes into one journal, so the order across sinks shows.
using Journal = std::vector<std::string>;

// Writes the severity as its number, so journal lines read 0 for a message, 1 for a warning and 2
// for an error.
struct Console final : ILogConsole {
  explicit Console(Journal& j) : journal(j) {}
  void Record(std::string_view channel, const LogContext*, ConsoleSeverity severity, std::string_view format,
              std::span<const std::string> args) override {
    journal.push_back("console " + std::to_string(static_cast<int>(severity)) + " " + FormatComposite(format, args));
  }
  void SetForwardToLog(bool value) override { forwards = value; }
  Journal& journal;
  // Starts true so that the test can see the handler's constructor switch it off.
  bool forwards = true;
};

// The remote logger and the platform log take the same calls; one fake, named, serves for both.
struct Named final : IRemoteLogger {
  Named(Journal& j, std::string n) : journal(j), name(std::move(n)) {}
  void LogFormat(LogType, const LogContext*, std::string_view format, std::span<const std::string> args) override {
    journal.push_back(name + " " + FormatComposite(format, args));
  }
  void LogException(const std::exception_ptr& e, const LogContext*) override {
    // Records the message alone. These sinks receive the exception itself, while the console is
    // given finished text that includes the stack trace.
    journal.push_back(name + " exception " + ExceptionMessage(e));
  }
  Journal& journal;
  std::string name;
};

struct Sinks : ::testing::Test {
  // Declared first because the fakes below hold references to it: members are built in this order
  // and destroyed in reverse.
  Journal journal;
  Console console{journal};
  // Shared so that a test can drop it while the handler lives. The handler must not keep it alive,
  // or the reset would not silence it.
  std::shared_ptr<Named> remote = std::make_shared<Named>(journal, "remote");
  Named platform{journal, "platform"};
};

TEST_F(Sinks, ConsoleThenRemoteThenThePreviousHandler) {
  LogHandler handler(console, remote, &platform);
  EXPECT_FALSE(console.forwards);
  const std::string args[] = {"42"};
  handler.LogFormat(LogType::Warning, nullptr, "gold {0}", args);
  handler.LogException(std::make_exception_ptr(IoError("socket closed")), nullptr);
  ASSERT_EQ(journal.size(), 6u);
  EXPECT_EQ(journal[0], "console 1 gold 42");
  EXPECT_EQ(journal[1], "remote gold 42");
  EXPECT_EQ(journal[2], "platform gold 42");
  // Only the start is compared, because the stack trace after it varies between builds.
  EXPECT_EQ(journal[3].rfind("console 2 socket closed : ", 0), 0u);
  EXPECT_NE(journal[3].find("  at "), std::string::npos);  // the stack trace follows the message
  EXPECT_EQ(journal[4], "remote exception socket closed");
  EXPECT_EQ(journal[5], "platform exception socket closed");

  journal.clear();
  remote.reset();  // the remote logger went away: the other two still serve
  handler.LogFormat(LogType::Log, nullptr, "{0}", args);
  EXPECT_EQ(journal, (Journal{"console 0 42", "platform 42"}));

  // The unknown type is refused before any sink is written to, so the journal keeps its two lines.
  EXPECT_THROW(handler.LogFormat(static_cast<LogType>(9), nullptr, "lost", args), ArgumentOutOfRangeError);
  EXPECT_EQ(journal.size(), 2u);
}

TEST(LogHandler, SeverityOfEachKind) {
  // Assertions and exceptions count as errors; only Warning and Log map to anything milder.
  const std::pair<LogType, ConsoleSeverity> table[] = {
      {LogType::Error, ConsoleSeverity::Error},     {LogType::Assert, ConsoleSeverity::Error},
      {LogType::Warning, ConsoleSeverity::Warning}, {LogType::Log, ConsoleSeverity::Message},
      {LogType::Exception, ConsoleSeverity::Error},
  };
  for (auto [type, severity] : table) EXPECT_EQ(LogHandler::GetLogSeverity(type), severity);
  EXPECT_THROW(LogHandler::GetLogSeverity(static_cast<LogType>(-1)), ArgumentOutOfRangeError);
}

TEST(Catch, LogsWhatTheActionRaisesAndReturns) {
  LogCapture log;
  Catch::Error([] {}, "Exception while firing event Manager->OnChanged: {0}");
  EXPECT_TRUE(log.Errors().empty());
  int got = 0;
  // The 7 is handed to the action, not to the format. The format's {0} is filled with the
  // exception's type and message, and the exception goes no further than this call.
  Catch::Error(
      [&](int v) {
        got = v;
        throw KeyNotFoundError("no such city");
      },
      7, "Exception while firing event Manager->OnChanged: {0}");
  EXPECT_EQ(got, 7);
  ASSERT_EQ(log.Errors().size(), 1u);
  EXPECT_EQ(log.Errors()[0].rfind("Exception while firing event Manager->OnChanged: KeyNotFoundError: no such city", 0),
            0u);
  log.ExpectErrors(1);
}

TEST(DescribeException, NamesTheCausesThatAnErrorCarriesNested) {
  std::exception_ptr error;
  try {
    try {
      throw InvalidOperationError("the arrow's target has no canvas");
    } catch (...) {
      // Must be called inside the catch block, since it takes the exception being handled as the
      // nested cause.
      std::throw_with_nested(std::runtime_error("Error tutorial errow, target object:Place3"));
    }
  } catch (...) {
    error = std::current_exception();
  }
  const std::string text = DescribeException(error);
  // The search begins at the colon because throw_with_nested throws a library type derived from
  // runtime_error, whose name is not fixed.
  EXPECT_NE(text.find(": Error tutorial errow, target object:Place3"), std::string::npos) << text;
  EXPECT_NE(text.find("\nCaused by InvalidOperationError: the arrow's target has no canvas"), std::string::npos)
      << text;
  const std::string alone = DescribeException(std::make_exception_ptr(IoError("socket closed")));
  EXPECT_EQ(alone.rfind("IoError: socket closed", 0), 0u);
  // With nothing nested, no cause line may be added.
  EXPECT_EQ(alone.find("Caused by"), std::string::npos);
}

}  // namespace
}  // namespace orbisk
