/*
 * Tests the login history, kept as one text in the token store: a line per login, with name,
 * token, host and time separated by semicolons. The tests write raw text or call the tools, then
 * read the list back, so both the stored format and the parsing are checked. Entries are found by
 * their token. The hand-set clock and a fixed zone two hours ahead make the stored times exact.
 */
#include "game/login_history_tools.h"

#include <gtest/gtest.h>

#include "core/time_zone.h"
#include "core/wall_clock.h"
#include "game/settings_helper.h"
#include "login_fixture.h"
#include "support/fake_connection.h"

namespace orbisk {
namespace {

class LoginHistoryToolsTest : public ::testing::Test {
 protected:
  LoginHistoryToolsTest() { connection.host = "game.example:443"; }
  std::optional<std::string> Stored() const { return tokens.Read(SettingsHelper::LoginHistoryParamKey); }
  void Store(const std::string& text) { tokens.Write(SettingsHelper::LoginHistoryParamKey, text); }

  testing::MemoryTokens tokens;
  testing::FakeConnection connection;
  ManualWallClock clock{DateTime(2026, 3, 4, 5, 6, 7)};
  FixedTimeZone zone{TimeSpan::FromHours(2)};
  // Built from the four members above, so it has to be declared after them.
  LoginHistoryTools tools{tokens, connection, clock, zone};
};

TEST_F(LoginHistoryToolsTest, ReadsWellFormedLinesAndSkipsTheRest) {
  EXPECT_TRUE(tools.RestoreHistory().empty());
  // Two of the four lines survive: "broken;line" has two fields and the last line five, while an
  // empty name is allowed.
  Store("ann;t1;h1;2026.01.02 03:04:05\nbroken;line\n;t2;h2;2026.01.01 00:00:00\na;b;c;d;e\n");
  auto list = tools.RestoreHistory();
  ASSERT_EQ(list.size(), 2u);
  EXPECT_EQ(list[0], (LoginHistoryData{"ann", "t1", "h1", "2026.01.02 03:04:05"}));
  EXPECT_EQ(list[1].Token, "t2");
  EXPECT_EQ(list[1].Name, "");
}

TEST_F(LoginHistoryToolsTest, WritesTheStoredFormatAndAtMostTenEntries) {
  std::vector<LoginHistoryData> list;
  list.reserve(12);
  for (int i = 0; i < 12; ++i) list.push_back({"n" + std::to_string(i), "t" + std::to_string(i), "h", "d"});
  tools.SaveHistory(list);
  auto text = Stored().value();
  EXPECT_TRUE(text.starts_with("n0;t0;h;d\nn1;t1;h;d\n"));
  // Of n0 to n11 the first ten are kept, so the last one read is t9.
  auto read = tools.RestoreHistory();
  ASSERT_EQ(read.size(), 10u);
  EXPECT_EQ(read.back().Token, "t9");

  tools.ResetHistory();
  // Resetting removes the key rather than storing an empty text.
  EXPECT_EQ(Stored(), std::nullopt);
}

TEST_F(LoginHistoryToolsTest, ANameWithSeparatorsLineFeedsOrEscapesSurvivesARename) {
  Store("old;tok;host;2026.01.01 00:00:00\nother;tok2;host;2025.01.01 00:00:00\n");
  // Besides the separators, the backslash itself has to be escaped: "\s literal" already looks
  // like an escape, and "end\" would otherwise run into the semicolon after it.
  for (std::string name : {"a;b", "two\nlines", "back\\slash", "\\s literal", "end\\"}) {
    // Only the name is taken over; the stored host and time stay, though the argument leaves them
    // empty.
    EXPECT_TRUE(tools.Rename({name, "tok", "", ""}));
    auto list = tools.RestoreHistory();
    ASSERT_EQ(list.size(), 2u) << name;
    EXPECT_EQ(list[0], (LoginHistoryData{name, "tok", "host", "2026.01.01 00:00:00"}));
    EXPECT_EQ(list[1].Name, "other");
  }
  EXPECT_FALSE(tools.Rename({"x", "unknown", "", ""}));
}

TEST_F(LoginHistoryToolsTest, RenameAndRemoveTakeTheFirstEntryWithTheToken) {
  Store("a;same;h;3\nb;same;h;2\nc;other;h;1\n");
  EXPECT_TRUE(tools.Rename({"renamed", "same", "", ""}));
  EXPECT_EQ(tools.RestoreHistory()[1].Name, "b");
  // The first "same" is now the renamed entry, so it goes and b, with the same token, stays.
  EXPECT_TRUE(tools.Remove({"", "same", "", ""}));
  auto list = tools.RestoreHistory();
  ASSERT_EQ(list.size(), 2u);
  EXPECT_EQ(list[0].Name, "b");
  EXPECT_FALSE(tools.Remove({"", "missing", "", ""}));
  EXPECT_EQ(tools.RestoreHistory().size(), 2u);
}

TEST_F(LoginHistoryToolsTest, StoringTheCurrentTokenAddsOrRefreshesItLatestFirst) {
  // Neither the connection's initial token nor an empty one may create an entry.
  tools.StoreCurrentLoginToken();
  connection.token = "";
  tools.StoreCurrentLoginToken();
  EXPECT_EQ(Stored(), std::nullopt);

  Store("old;known;h0;2025.01.01 00:00:00\nnewer;x;h1;2026.01.01 00:00:00\n");
  connection.token = "known";
  tools.StoreCurrentLoginToken();
  auto list = tools.RestoreHistory();
  ASSERT_EQ(list.size(), 2u);
  // A known token keeps its name and its own host h0; only the time changes, 05:06:07 plus two
  // hours.
  EXPECT_EQ(list[0], (LoginHistoryData{"old", "known", "h0", "2026.03.04 07:06:07"}));

  connection.token = "fresh";
  clock.Advance(TimeSpan::FromSeconds(1));
  tools.StoreCurrentLoginToken();
  list = tools.RestoreHistory();
  ASSERT_EQ(list.size(), 3u);
  // A new token goes to the front, without a name and with the connection's host, one second
  // later.
  EXPECT_EQ(list[0], (LoginHistoryData{"", "fresh", "game.example:443", "2026.03.04 07:06:08"}));
  EXPECT_EQ(list[2].Token, "x");
}

TEST_F(LoginHistoryToolsTest, TokensAreMaskedForShowing) {
  LoginHistoryData entry{"n", "secret-token-value", "h", "d"};
  EXPECT_EQ(entry.MaskedToken().find("secret-token-value"), std::string::npos);
}

}  // namespace
}  // namespace orbisk
