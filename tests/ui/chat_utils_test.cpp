/*
 * Checks the text helpers of the chat and the way its list is put together from messages.
 * AddNewMessage appends at the bottom, AddHistoryMessages puts an older page above what is there,
 * and both add a line naming the day where one starts. Days are counted in the local time of the
 * context's zone, two hours ahead of UTC, against a fixed present. The list tests compare the
 * order of entries as a string of letters.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/time_zone.h"
#include "protocol/messages.h"
#include "ui/chat/chat_utils.h"

namespace orbisk {
namespace {

TEST(ChatUtilsTest, OnlySpacesLineBreaksAndNulAreBlank) {
  using namespace std::string_literals;
  EXPECT_TRUE(ChatUtils::MessageIsEmpty(""));
  // The s suffix keeps the length, so the NUL and the space after it are part of the text.
  EXPECT_TRUE(ChatUtils::MessageIsEmpty(" \n\r \0 "s));
  EXPECT_FALSE(ChatUtils::MessageIsEmpty("\t"));
  EXPECT_FALSE(ChatUtils::MessageIsEmpty("\u00a0"));
  const struct {
    std::string in, out;
  } cases[] = {{"  word  ", "word"},   {" \n word", " word"}, {"word\r\n", "word"},
               {"word\n\r", "word\n"}, {"wo\0rd"s, "word"},   {"a  b\nc", "a  b\nc"}};
  // The results are those of trimming spaces, then \n, then \r, once each: "word\n\r" loses its \r
  // but keeps the \n, which was not last when its turn came. NULs go even from the middle, while
  // inner spaces and breaks stay.
  for (const auto& [in, out] : cases) EXPECT_EQ(ChatUtils::NormalizeMessage(in), out) << in;
  EXPECT_EQ(ChatUtils::WordsCensor("<b>any</b>"), "<b>any</b>");
}

TEST(ChatUtilsTest, TheTranslationLanguageIsTheTwoLetterCodeOfTheSetting) {
  EXPECT_EQ(ChatUtils::TranslationCodeOf("English"), "en");
  EXPECT_EQ(ChatUtils::TranslationCodeOf("Portuguese"), "pt");
  // Not simply the first two letters of the name; a name that isn't known falls back to "en".
  EXPECT_EQ(ChatUtils::TranslationCodeOf("Hebrew"), "iw");
  EXPECT_EQ(ChatUtils::TranslationCodeOf("Klingon"), "en");
}

class ChatListTest : public ::testing::Test {
 protected:
  // Noon of 10 March, two hours ahead of UTC.
  FixedTimeZone zone{TimeSpan::FromHours(2)};
  DateTime now = DateTime(2026, 3, 10, 10, 0, 0);
  // Reads `zone` and `now`, so it must be declared after them. Author 1 is the player; a null id
  // is nobody.
  ChatListContext context{
      .Zone = &zone, .UtcNow = now, .IsPlayer = [](const Ref<UserId>& id) { return id && id->Id == 1; }};

  Ref<ClientChatMessageEntry> Line(DateTime utc, std::int64_t author = 2) {
    auto entry = MakeRef<ChatMessageEntry>();
    entry->TimeUtcTicks = utc.Ticks();
    entry->UserId = MakeRef<UserId>();
    entry->UserId->Id = author;
    entry->UserName = std::string("Lord");
    return MakeRef<ClientChatMessageEntry>(entry);
  }

  // One letter an entry: loader, day line, the player's own message, another's, ban. The letter is
  // picked by the enum's number, so the string must follow the order of ChatEntryType.
  static std::string Kinds(const ChatRoomList& list) {
    std::string kinds;
    for (const auto& entry : list) kinds += "LDmob"[static_cast<int>(entry->EntryType())];
    return kinds;
  }
};

TEST_F(ChatListTest, DaysAreNamedInLocalTime) {
  EXPECT_EQ(ChatMessageEntryEx::GetDayStr(*Line(now), now, zone), "Chat_Today");
  // 23:59 local time of the day before.
  EXPECT_EQ(ChatMessageEntryEx::GetDayStr(*Line(DateTime(2026, 3, 9, 21, 59, 0)), now, zone), "Chat_Yesterday");
  // 22:00 UTC is midnight in the zone, so this already counts as 10 March.
  EXPECT_EQ(ChatMessageEntryEx::GetDayStr(*Line(DateTime(2026, 3, 9, 22, 0, 0)), now, zone), "Chat_Today");
  EXPECT_EQ(ChatMessageEntryEx::GetDayStr(*Line(DateTime(2026, 3, 8, 12, 0, 0)), now, zone), "08/03/2026");
  // Only the named days are keys to be translated; a date is shown as it stands.
  EXPECT_TRUE(LineBreakData("Chat_Today").IsLocalizationKey);
  EXPECT_FALSE(LineBreakData("08/03/2026").IsLocalizationKey);
}

TEST_F(ChatListTest, NewLinesGetADayLineWhenTheyStartADay) {
  ChatRoomList list;
  ChatUtils::AddNewMessage(list, Line(now - TimeSpan::FromDays(1)), context);
  ChatUtils::AddNewMessage(list, Line(now, 1), context);
  ChatUtils::AddNewMessage(list, Line(now), context);
  auto ban = Line(now);
  ban->IsBanMessage = true;
  ChatUtils::AddNewMessage(list, ban, context);
  // The ban line comes from author 2 as well, but its flag decides the kind.
  EXPECT_EQ(Kinds(list), "DoDmob");
}

TEST_F(ChatListTest, HistoryPagesKeepOneDayLinePerDayAndALoaderOnTop) {
  ChatRoomList list;
  list.push_back(ChatMessageContainer::CreateLoader(Line(now)));
  ChatUtils::AddNewMessage(list, Line(now), context);
  std::erase_if(list, [](const auto& entry) { return entry->EntryType() == ChatEntryType::Loader; });
  // Newest first: one of today, two of two days ago.
  ChatUtils::AddHistoryMessages(
      list, {Line(now - TimeSpan::FromHours(1)), Line(now - TimeSpan::FromDays(2)), Line(now - TimeSpan::FromDays(2))},
      context);
  // The page arrives newest first and is listed oldest first. Today's earlier message goes under
  // the one day line of today, and a new loader is put on top.
  EXPECT_EQ(Kinds(list), "LDooDoo");
  EXPECT_EQ(list[0]->Message->TimeUtcTicks(), (now - TimeSpan::FromDays(2)).Ticks()) << "the oldest is the cursor";
  EXPECT_EQ(list[1]->LineData.Text, "08/03/2026");
  EXPECT_EQ(list[4]->LineData.Text, "Chat_Today");
}

TEST_F(ChatListTest, AHistoryPageForAnEmptiedListStartsItAfresh) {
  ChatRoomList list{ChatMessageContainer::CreateLoader(Line(now))};
  // The loader was the only entry, so the page finds nothing to join on to.
  std::erase_if(list, [](const auto& entry) { return entry->EntryType() == ChatEntryType::Loader; });
  ChatUtils::AddHistoryMessages(list, {Line(now), Line(now - TimeSpan::FromDays(1))}, context);
  EXPECT_EQ(Kinds(list), "LDoDo");
}

}  // namespace
}  // namespace orbisk
