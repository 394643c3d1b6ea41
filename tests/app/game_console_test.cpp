/*
 * Checks the console's record ring, its place under the log handler, its scrolled rows and its
 * command line. Records are queued as they arrive and enter the ring in Update, so the tests call
 * Update before they count. Some tests use a console on its own, which passes its entries on to
 * the log; others put it under a LogHandler, where the handler supplies the log and the console
 * must not. LogCapture stands for the platform log throughout.
 */
#include "app/game_console.h"

#include <gtest/gtest.h>

#include <span>
#include <thread>

#include "app/debug/ui_console_input.h"
#include "core/errors.h"
#include "core/log_handler.h"
#include "support/log_capture.h"

namespace orbisk {
namespace {

// More records between two updates than the ring holds, from an empty, a part-filled and a full ring: the queue
// keeps only the newest, and the ring ends as if it had taken every one.
TEST(GameConsole, KeepsTheLastThousandRecordsOldestFirst) {
  LogCapture log;
  GameConsole console;
  struct Step {
    int added;
    std::size_t count;
    int oldest;
  };
  // The oldest number is the running total less 999: after 2500 records it is 1501, after 2507 it
  // is 1508.
  const Step fromEmpty[] = {{1001, 1000, 2}, {1499, 1000, 1501}, {7, 1000, 1508}};  // cumulative: 1001, 2500, 2507
  const Step partFilled[] = {{300, 300, 1}, {1250, 1000, 551}};
  for (const std::span<const Step> run : {std::span<const Step>(fromEmpty), std::span<const Step>(partFilled)}) {
    // The second run starts over on the same console, so the filtered count has to begin at zero
    // again.
    console.Clear();
    console.ApplyFilter();
    int total = 0;
    for (const auto& c : run) {
      for (int i = 0; i < c.added; ++i) console.AddMessage("m" + std::to_string(++total));
      console.Update();
      ASSERT_EQ(console.Count(), c.count);
      // The filtered count is not held to the capacity: after 2507 records it is 2507, while Count
      // stays at 1000.
      EXPECT_EQ(console.FilteredCount(), static_cast<std::size_t>(total));
      EXPECT_EQ(console.At(0).Message, "m" + std::to_string(c.oldest));
      EXPECT_EQ(console.At(c.count - 1).Message, "m" + std::to_string(total));
      // In a full ring the oldest entry lies in the slot written next: 2507 records leave it in
      // slot 507.
      if (c.count == GameConsole::Capacity)
        EXPECT_EQ(console.GetRecursiveEntryIndex(0), static_cast<std::size_t>(total) % GameConsole::Capacity);
    }
  }
  // The last run ended with a full ring, so 1000 is the first index past its end.
  EXPECT_THROW(console.At(1000), IndexOutOfRangeError);
  console.Clear();
  EXPECT_EQ(console.Count(), 0u);
  EXPECT_THROW(console.GetRecursiveEntryIndex(0), InvalidOperationError);
  EXPECT_TRUE(console.VisibleRows(0, 12).empty());
}

TEST(UIConsoleInput, AppendsWhatIsTypedButTheBackquote) {
  UIConsoleInput input;
  for (char32_t c : {U'a', U'`', U' ', U'\u00e9', U'`', U'7'}) input.Append(c);
  EXPECT_EQ(input.Text(), "a \u00e97");  // the literal is UTF-8, as the line is
}

// The console as the game has it: the first sink of the log handler, above the platform log (the capture).
struct ConsoleUnderHandler {
  GameConsole console;
  LogHandler handler{console, {}};
  ILogHandler* previous = Log::SetHandler(&handler);
  // Puts the previous handler back before the console and the handler it points to are destroyed.
  ~ConsoleUnderHandler() { Log::SetHandler(previous); }
};

TEST(GameConsole, KeepsEveryRecordOfTheLogHandlerAndTheLogStillHearsThem) {
  LogCapture log;
  ConsoleUnderHandler under;
  EXPECT_FALSE(under.console.ForwardsToLog()) << "its own entries would come back to it";
  Log::Warning("careful {0}");  // the text is not a format
  Log::Format(LogType::Log, "value {0}", {"7"});
  Log::Exception(std::make_exception_ptr(DataError("bad")));
  // The logged exception counts as an error, which the capture is told to expect.
  log.ExpectErrors(1);
  under.console.Update();
  ASSERT_EQ(under.console.Count(), 3u);
  EXPECT_EQ(under.console.At(0).Type, LogType::Warning);
  EXPECT_EQ(under.console.At(0).Message, "careful {0}");
  EXPECT_EQ(under.console.At(1).Message, "value 7");
  EXPECT_EQ(under.console.At(2).Type, LogType::Error);
  // Tests for a prefix, leaving open what follows the message's own text.
  EXPECT_EQ(under.console.At(2).Message.rfind("bad : ", 0), 0u) << under.console.At(2).Message;
  EXPECT_EQ(log.Warnings().size(), 1u);
  EXPECT_EQ(log.Messages().size(), 1u);
}

TEST(GameConsole, TurnedOffItKeepsOnlyErrorsWhileTheLogHearsEverything) {
  LogCapture log;
  ConsoleUnderHandler under;
  under.console.SetLogEnabled(false);
  Log::Message("quiet");
  Log::Warning("quiet too");
  Log::Error("still heard");
  log.ExpectErrors(1);
  under.console.Update();
  ASSERT_EQ(under.console.Count(), 1u);
  EXPECT_EQ(under.console.At(0).Type, LogType::Error);
  EXPECT_EQ(log.Warnings(), std::vector<std::string>{"quiet too"});
  EXPECT_EQ(log.Messages(), std::vector<std::string>{"quiet"});
  under.console.SetLogEnabled(true);
  Log::Message("heard");
  under.console.Update();
  // Two, not four: what was logged while the console was off is not made up for later.
  EXPECT_EQ(under.console.Count(), 2u);
}

// A console of its own forwards from the start, without being told to. Both warnings are kept in
// it either way; the switch decides what the log hears.
TEST(GameConsole, ItsOwnEntriesReachTheLogOnlyWhileItForwards) {
  LogCapture log;
  GameConsole console;
  console.AddWarning("forwarded");
  console.SetForwardToLog(false);
  console.AddWarning("kept to itself");
  console.Update();
  EXPECT_EQ(console.Count(), 2u);
  EXPECT_EQ(log.Warnings(), std::vector<std::string>{"forwarded"});
}

// Four threads with 200 messages each make 800, below the capacity, so none may be missing.
// Joining them first makes the zero before Update certain to mean waiting records, not late ones.
// The log itself has all of them without an Update.
TEST(GameConsole, RecordsOfOtherThreadsWaitForTheMainThread) {
  LogCapture log;
  ConsoleUnderHandler under;
  std::vector<std::thread> writers;
  writers.reserve(4);
  for (int t = 0; t < 4; ++t) {
    writers.emplace_back([&] {
      for (int i = 0; i < 200; ++i) Log::Message("from a worker");
    });
  }
  for (auto& writer : writers) writer.join();
  EXPECT_EQ(under.console.Count(), 0u);
  under.console.Update();
  EXPECT_EQ(under.console.Count(), 800u);
  EXPECT_EQ(under.console.FilteredCount(), 800u);
  EXPECT_EQ(log.Messages().size(), 800u);
}

TEST(GameConsole, RowsShowTheEntriesInViewFromTheScrollPosition) {
  LogCapture log;
  GameConsole console;
  for (int i = 0; i < 5; ++i) console.AddMessage("m" + std::to_string(i));
  console.Update();
  // Rows are 64 high, so 130 hides two whole rows and the view begins with entry 2. Ten rows are
  // asked for, but only entries 2, 3 and 4 remain.
  auto rows = console.VisibleRows(-130, 10);  // two rows scrolled away
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[0].Entry, 2u);
  // Y is the middle of a row, counted downwards as negative: -160 for entry 2 and -288 for entry
  // 4.
  EXPECT_FLOAT_EQ(rows[0].Y, -64 * 2 - 32);
  EXPECT_FLOAT_EQ(rows[2].Y, -64 * 2 - 32 - 128);
  // Here the number asked for is the limit, although five entries exist.
  EXPECT_EQ(console.VisibleRows(0, 2).size(), 2u);
}

TEST(GameConsole, TheCommandLineKeepsAHistoryAndRunsNothing) {
  LogCapture log;
  GameConsole console;
  // A line of spaces counts as empty and leaves no history.
  std::string input = "   ";
  console.EnterButtonClick(input);
  input.clear();
  console.EnterButtonClick(input);
  EXPECT_TRUE(console.History().empty());

  input = "  give  gold 100 ";
  console.EnterButtonClick(input);
  EXPECT_EQ(input, "");
  // Spaces at the ends are trimmed but those inside stay, while the arguments are split without
  // empty ones and without the command word.
  EXPECT_EQ(console.History(), std::vector<std::string>{"give  gold 100"});
  EXPECT_EQ(console.LastArguments(), (std::vector<std::string>{"gold", "100"}));
  EXPECT_TRUE(GameConsole::CheckArguments(console.LastArguments(), 2));

  // A command run directly enters the history as well, as its newest entry.
  console.ExecuteCommand("B");
  input = "typed";
  // Going up replaces the typed text with the newest entry and stops at the oldest; going down
  // stops at the newest and does not bring the typed text back.
  const char* steps[][2] = {
      {"up", "B"}, {"up", "give  gold 100"}, {"up", "give  gold 100"}, {"down", "B"}, {"down", "B"}};
  for (const auto& [step, expected] : steps) {
    std::string_view(step) == "up" ? console.UpButtonClick(input) : console.DownButtonClick(input);
    EXPECT_EQ(input, expected) << step;
  }
}

}  // namespace
}  // namespace orbisk
