#include "app/game_console.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <thread>

#include "core/errors.h"
#include "support/log_capture.h"

namespace orbisk {
namespace {

TEST(GameConsole, KeepsTheLastThousandRecordsOldestFirst) {
  LogCapture log;
  GameConsole console;
  const struct {
    int added;
    int oldest;
  } cases[] = {{1001, 2}, {1499, 1501}};  // cumulative: 1001 records, then 2500
  int total = 0;
  for (const auto& c : cases) {
    for (int i = 0; i < c.added; ++i) console.AddMessage("m" + std::to_string(++total));
    console.Update();
    ASSERT_EQ(console.Count(), GameConsole::Capacity);
    EXPECT_EQ(console.At(0).Message, "m" + std::to_string(c.oldest));
    EXPECT_EQ(console.At(999).Message, "m" + std::to_string(total));
  }
  EXPECT_THROW(console.At(1000), IndexOutOfRangeError);
  console.Clear();
  EXPECT_EQ(console.Count(), 0u);
  EXPECT_TRUE(console.VisibleRows(0, 12).empty());
}

TEST(GameConsole, IsTheLogHandlerWhileItLivesAndPassesEveryCallOn) {
  LogCapture log;
  ILogHandler* before = &Log::Handler();
  {
    GameConsole console;
    EXPECT_NE(&Log::Handler(), before);
    Log::Warning("careful {0}");  // the text is not a format
    Log::Format(LogType::Log, "value {0}", {"7"});
    Log::Exception(std::make_exception_ptr(DataError("bad")));
    console.Update();
    ASSERT_EQ(console.Count(), 2u) << "exceptions pass on without an entry";
    EXPECT_EQ(console.At(0).Type, LogType::Warning);
    EXPECT_EQ(console.At(1).Message, "value 7");
    log.ExpectErrors(1);
  }
  EXPECT_EQ(&Log::Handler(), before) << "a destroyed console is no longer installed";
  EXPECT_EQ(log.Warnings().size(), 1u);
  Log::Message("after");
}

TEST(GameConsole, ALaterHandlerThatStillLeadsToAGoneConsoleReachesTheReplacedOne) {
  LogCapture log;
  auto console = std::make_unique<GameConsole>();
  // A handler installed above the console, which passes every call to what it replaced.
  struct Above final : ILogHandler {
    explicit Above(ILogHandler& next) : next(next) {}
    void LogFormat(LogType type, const LogContext* context, std::string_view format,
                   std::span<const std::string> args) override {
      next.LogFormat(type, context, format, args);
    }
    void LogException(const std::exception_ptr& error, const LogContext* context) override {
      next.LogException(error, context);
    }
    ILogHandler& next;
  } above(Log::Handler());
  ILogHandler* relay = Log::SetHandler(&above);
  console.reset();
  Log::Warning("after the console");
  EXPECT_EQ(log.Warnings().size(), 1u);
  Log::SetHandler(relay);
  Log::Warning("through the relay alone");
  EXPECT_EQ(log.Warnings().size(), 2u);
  Log::SetHandler(&log);
}

TEST(GameConsole, WritersOnOtherThreadsNeverReachADestroyedConsole) {
  LogCapture log;
  std::atomic<bool> stop = false;
  std::atomic<int> written = 0;
  std::vector<std::thread> writers;
  writers.reserve(3);
  for (int t = 0; t < 3; ++t) {
    writers.emplace_back([&] {
      while (!stop) {
        Log::Message("from a worker");
        ++written;
      }
    });
  }
  // Consoles come and go while the workers write, until each has seen many of their records.
  for (int round = 0; round < 50 || written < 3000; ++round) {
    GameConsole console;
    std::this_thread::yield();
    console.Update();
  }
  stop = true;
  for (auto& writer : writers) writer.join();
  EXPECT_EQ(log.Messages().size(), static_cast<std::size_t>(written.load()));
}

TEST(GameConsole, TurnedOffTheLogDropsMessagesAndWarningsButNeverErrors) {
  LogCapture log;
  GameConsole console;
  console.SetLogEnabled(false);
  Log::Message("quiet");
  Log::Warning("quiet too");
  Log::Error("still heard");
  log.ExpectErrors(1);
  console.Update();
  ASSERT_EQ(console.Count(), 1u);
  EXPECT_EQ(console.At(0).Type, LogType::Error);
  EXPECT_TRUE(log.Warnings().empty());
  console.SetLogEnabled(true);
  Log::Message("heard");
  console.Update();
  EXPECT_EQ(console.Count(), 2u);
}

TEST(GameConsole, RecordsOfOtherThreadsWaitForTheMainThread) {
  LogCapture log;
  GameConsole console;
  std::vector<std::thread> writers;
  writers.reserve(4);
  for (int t = 0; t < 4; ++t) {
    writers.emplace_back([&] {
      for (int i = 0; i < 200; ++i) Log::Message("from a worker");
    });
  }
  for (auto& writer : writers) writer.join();
  EXPECT_EQ(console.Count(), 0u);
  console.Update();
  EXPECT_EQ(console.Count(), 800u);
  EXPECT_EQ(console.FilteredCount(), 800u);
}

TEST(GameConsole, RowsShowTheEntriesInViewFromTheScrollPosition) {
  LogCapture log;
  GameConsole console;
  for (int i = 0; i < 5; ++i) console.AddMessage("m" + std::to_string(i));
  console.Update();
  auto rows = console.VisibleRows(-130, 10);  // two rows scrolled away
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[0].Entry, 2u);
  EXPECT_FLOAT_EQ(rows[0].Y, -64 * 2 - 32);
  EXPECT_FLOAT_EQ(rows[2].Y, -64 * 2 - 32 - 128);
  EXPECT_EQ(console.VisibleRows(0, 2).size(), 2u);
}

TEST(GameConsole, TheCommandLineKeepsAHistoryAndRunsNothing) {
  LogCapture log;
  GameConsole console;
  std::string input = "   ";
  console.EnterButtonClick(input);
  input.clear();
  console.EnterButtonClick(input);
  EXPECT_TRUE(console.History().empty());

  input = "  give  gold 100 ";
  console.EnterButtonClick(input);
  EXPECT_EQ(input, "");
  EXPECT_EQ(console.History(), std::vector<std::string>{"give  gold 100"});
  EXPECT_EQ(console.LastArguments(), (std::vector<std::string>{"gold", "100"}));
  EXPECT_TRUE(GameConsole::CheckArguments(console.LastArguments(), 2));

  console.ExecuteCommand("B");
  input = "typed";
  const char* steps[][2] = {
      {"up", "B"}, {"up", "give  gold 100"}, {"up", "give  gold 100"}, {"down", "B"}, {"down", "B"}};
  for (const auto& [step, expected] : steps) {
    std::string_view(step) == "up" ? console.UpButtonClick(input) : console.DownButtonClick(input);
    EXPECT_EQ(input, expected) << step;
  }
  EXPECT_FALSE(GameConsole::AcceptsCharacter(U'`'));
  EXPECT_TRUE(GameConsole::AcceptsCharacter(U'a'));
}

}  // namespace
}  // namespace orbisk
