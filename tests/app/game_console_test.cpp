#include "app/game_console.h"

#include <gtest/gtest.h>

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
    EXPECT_EQ(&Log::Handler(), &console);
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

TEST(GameConsole, RecordsOfOtherThreadsWaitForTheMainThread) {
  LogCapture log;
  GameConsole console;
  std::vector<std::thread> writers;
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
