#include "support/log_capture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/log.h"

namespace orbisk {
namespace {

using Lines = std::vector<std::string>;

// A reader that takes what is new by the count of messages it has read goes on counting from the first message
// logged, also once the first ones are no longer kept.
TEST(LogCapture, KeepsTheLastMessagesAndCountsFromTheFirstLogged) {
  LogCapture log;
  for (const char* line : {"one", "two"}) Log::Format(LogType::Log, line, {});
  log.KeepLastMessages(3);
  for (const char* line : {"three", "four", "five"}) Log::Format(LogType::Log, line, {});
  Log::Format(LogType::Warning, "a warning", {});

  EXPECT_EQ(log.Messages(), (Lines{"three", "four", "five"}));
  struct Case {
    size_t from;
    Lines expected;
  };
  for (const Case& c : {Case{0, {"three", "four", "five"}}, Case{2, {"three", "four", "five"}}, Case{4, {"five"}},
                        Case{5, {}}, Case{9, {}}})
    EXPECT_EQ(log.MessagesFrom(c.from), c.expected) << "from " << c.from;
  EXPECT_EQ(log.Warnings(), (Lines{"a warning"}));

  log.KeepLastMessages(1);
  EXPECT_EQ(log.Messages(), (Lines{"five"}));
  EXPECT_EQ(log.MessagesFrom(4), (Lines{"five"}));

  // Kept over the oldest's place, then more kept again: the order and the count hold across the ring's turns.
  Log::Format(LogType::Log, "six", {});
  log.KeepLastMessages(3);
  for (const char* line : {"seven", "eight", "nine"}) Log::Format(LogType::Log, line, {});
  EXPECT_EQ(log.Messages(), (Lines{"seven", "eight", "nine"}));
  EXPECT_EQ(log.MessagesFrom(7), (Lines{"eight", "nine"}));
}

}  // namespace
}  // namespace orbisk
