// The mail window's contacts: the favourites and the other conversations, each with its unread count; the two lords'
// letters listed newest first with their last line on one line; check mode marks them read and deletes them; a
// conversation opens from its row (its own window on the phone, beside the list on the PC), and a lord's message
// there is translated and back; a lord made favourite moves to the favourites; a long list keeps a check by
// conversation while its rows are recycled.
#include <cstdint>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "engine/input/pointer_event.h"
#include "game/game.h"
#include "journeys/check_boxes.h"
#include "journeys/mail_times.h"
#include "journeys/support/journey.h"
#include "journeys/support/shown_screen.h"
#include "journeys/support/text_fit.h"
#include "journeys/word_fit.h"
#include "sandbox/played_lords.h"
#include "sandbox/sandbox_world.h"
#include "screens/chat/contacts_tabs.h"
#include "screens/mail/private_chat_item.h"
#include "screens/mail/private_chats_tab.h"
#include "state/mail_contacts_manager.h"
#include "state/player_state.h"
#include "ui/widgets/bar.h"
#include "ui/widgets/kit_button.h"

namespace orbisk::journeys {
namespace {

constexpr int kSettle = 12;
constexpr std::int64_t kLady = sandbox::PlayedLords::kFirstLord + 1;
constexpr std::int64_t kBaron = sandbox::PlayedLords::kFirstLord + 2;
constexpr const char* kHerLast = "The iron fields between us are rich enough for both. Write to me when you march.";
constexpr const char* kHisLast = "The roads to the east are safe again. The river crossing is open.";

class MailContactsJourney : public Journey {
 protected:
  Player OpenContacts() {
    Server().PlayLords(sandbox::PlayedLords::Schedule{1, TimeSpan::FromHours(10)});
    Player player = SignIn(GetParam());
    player.WaitUntil([] { return Game::State().Schedule().AllInitialized(); });
    player.Frames(kSettle);
    player.Tap("Mail");
    player.Frames(kSettle);
    player.Tap("Contacts");
    player.Frames(kSettle);
    return player;
  }

  static MailContactsManager& Mail() { return Game::State().MailContactsManager(); }
  static Ref<UserId> Id(std::int64_t id) {
    auto user = MakeRef<UserId>();
    user->Id = id;
    return user;
  }
  bool Pc() const { return GetParam() == BuildKind::Pc; }

  // The unread counts that the contacts' switch shows.
  static std::vector<std::string> SwitchCounts(Player& player) {
    std::vector<std::string> counts;
    auto panel = ShownScreen<MailContactsTab>(player);
    if (!panel) return counts;
    for (const auto& badge : panel->Object().GetComponentsInChildren<Badge>())
      if (badge->Object().ActiveInHierarchy()) counts.push_back(badge->Text());
    return counts;
  }

  // The switch's one unread count shown sits on the button it counts for, not beside it.
  static void ExpectTheCountOnItsButton(Player& player, const std::string& button) {
    auto panel = ShownScreen<MailContactsTab>(player);
    ASSERT_TRUE(panel);
    std::optional<Rect> face, label;
    float unit = 1;
    for (const auto& kit : panel->Object().GetComponentsInChildren<KitButton>()) {
      if (kit->Object().Name() != button) continue;
      face = kit->Object().Transform().WorldRect();
      unit = face->width / kit->Object().Transform().LocalRect().width;
      if (kit->label) label = DrawnRectOf(*kit->label);
    }
    ASSERT_TRUE(face) << "no button " << button;
    ASSERT_TRUE(label) << "no label on " << button;
    for (const auto& badge : panel->Object().GetComponentsInChildren<Badge>()) {
      if (!badge->Object().ActiveInHierarchy()) continue;
      const Rect count = badge->Object().Transform().WorldRect();
      EXPECT_TRUE(face->Contains(count.Center())) << "the count sits outside " << button;
      // A small gap between them, as between a tab's caption and its count.
      const float gap = 8 * unit;
      EXPECT_TRUE(count.x >= label->Right() + gap || count.Right() + gap <= label->x)
          << "the count lies over the label of " << button;
      // Unread letters are counted as every unread count is, on the tabs above among them: a red circle, not the
      // dark plate of a level.
      EXPECT_EQ(badge->Look(), "badge") << "the count of " << button;
    }
    // The room the count takes shrinks no caption of the switch alone: the three read at one size.
    const float size = FitOf(player, "Conversations").fontSize;
    EXPECT_GT(size, 0.0f);
    EXPECT_EQ(FitOf(player, "Favourites").fontSize, size) << "the favourites' caption beside the conversations'";
    EXPECT_EQ(FitOf(player, "Blacklist").fontSize, size) << "the blacklist's caption beside the conversations'";
  }
};

TEST_P(MailContactsJourney, TheLordsLettersAreListedReadAndDeleted) {
  Player player = OpenContacts();
  EXPECT_TRUE(player.Sees("No favourite has written to you yet. Mark a player as a favourite in your conversation."))
      << "the favourites first, with none";
  constexpr const char* kNoneChosen = "Choose a conversation to read it here.";
  EXPECT_EQ(player.Sees(kNoneChosen), Pc()) << "the PC's place of the conversation says what comes there";
  ExpectTheCountOnItsButton(player, "ContactsConversations");
  player.Picture("MailFavoritesTabEmpty");

  player.Tap("ContactsConversations");
  player.Frames(kSettle);
  EXPECT_FALSE(player.Sees(kNoneChosen)) << "the newest conversation is shown in its place";
  EXPECT_TRUE(player.Sees("Lady Isolde"));
  EXPECT_TRUE(player.Sees("Baron Oswin"));
  EXPECT_TRUE(player.Sees(kHisLast)) << "two lines shown as one";
  if (Pc()) {
    // The newest conversation opens beside the list, and is read once shown.
    EXPECT_TRUE(player.Sees("Greetings, neighbour! Our cities stand close to each other."));
    EXPECT_EQ(player.CallsOf("MarkPrivateMailListAsRead"), 1);
    EXPECT_EQ(Mail().UnreadPrivateMessagesCount(), 0);
  } else {
    EXPECT_TRUE(player.Sees(kHerLast));
    EXPECT_EQ(Mail().UnreadPrivateMessagesCount(), 1) << "her last letter waits";
    EXPECT_EQ(SwitchCounts(player), std::vector<std::string>{"1"}) << "the conversations' unread count";
    ExpectTheCountOnItsButton(player, "ContactsConversations");
  }
  EXPECT_GE(ExpectTimesOverTheirDays(player), 2) << "a time over the day of each conversation";
  EXPECT_GE(ExpectPreviewsReachTheirDays(player), 2) << "each conversation's last letter across its row";
  player.Picture("MailConversationsTab");

  // Check mode: both checked, marked read with one request.
  auto tab = ShownScreen<Mails_PrivateChatsTab>(player);
  ASSERT_TRUE(tab);
  EXPECT_FALSE(player.Sees("Checked:"));
  player.TapBeside(kHisLast, "CheckConversation");
  player.Frames(kSettle);
  EXPECT_TRUE(player.Sees("Checked:"));
  EXPECT_EQ(tab->CheckedCount(), "1");
  player.Tap("CheckAllConversations");
  player.Frames(kSettle);
  EXPECT_EQ(tab->CheckedCount(), "2");
  EXPECT_TRUE(tab->CheckedAll());
  EXPECT_EQ(tab->CanMarkAsRead(), !Pc()) << "only while a checked one is unread";
  player.Picture("MailConversationsTabChecked");
  EXPECT_GE(ExpectKitCheckBoxes(player), 3) << "the rows' boxes and the one to check all";
  if (!Pc()) {
    player.Tap("ConversationsMarkAsRead");
    player.Frames(kSettle);
    EXPECT_EQ(player.CallsOf("MarkPrivateMailListsAsRead"), 1);
    EXPECT_EQ(Mail().UnreadPrivateMessagesCount(), 0);
    EXPECT_TRUE(SwitchCounts(player).empty()) << "the switch's count goes with them";
    EXPECT_EQ(tab->CheckedCount(), "0");
    EXPECT_TRUE(player.Sees("Checked:")) << "the check mode stays until it is left";
  }

  // The baron's conversation goes; the panel stays shown while nothing is checked any more.
  player.Tap("ConversationsCancel");
  player.Frames(kSettle);
  EXPECT_FALSE(player.Sees("Checked:"));
  player.TapBeside(kHisLast, "CheckConversation");
  player.Frames(kSettle);
  EXPECT_EQ(tab->CheckedCount(), "1");
  EXPECT_TRUE(tab->ShowControlPanel());
  player.Picture("MailConversationsTabCheckedOne");
  player.Tap("ConversationsRemove");
  player.Frames(kSettle);
  EXPECT_EQ(player.CallsOf("RemovePrivateMailLists"), 1);
  EXPECT_FALSE(player.Sees(kHisLast));
  EXPECT_TRUE(player.Sees("Lady Isolde"));
  player.Picture("MailConversationsTabAfterDelete");
  EXPECT_EQ(Mail().GetConversations().size(), 1u);
}

TEST_P(MailContactsJourney, AConversationOpensFromItsRowAndAFavouriteMovesToTheFavourites) {
  Player player = OpenContacts();
  player.Tap("ContactsConversations");
  player.Frames(kSettle);
  player.Tap(kHisLast);
  player.Frames(kSettle);
  EXPECT_TRUE(player.Sees("The roads to the east are safe again.")) << "his conversation";
  EXPECT_TRUE(player.Sees("Add to favourites"));
  player.Picture("MailConversationOpened");
  // His letter in the player's language, a frame or more later, and back as he wrote it; on the PC in the
  // conversation beside the list. The conversation's row keeps his line break, the list's does not.
  player.TapBeside("safe again.\nThe river", "Translate");
  player.Frames(1);
  player.Frames(kSettle);
  EXPECT_TRUE(player.Sees("[en] The roads to the east are safe again.")) << "translated";
  player.Picture("MailConversationTranslated");
  player.TapBeside("[en] The roads to the east are safe again.", "Translate");
  player.Frames(kSettle);
  EXPECT_FALSE(player.Sees("[en] The roads to the east are safe again."));
  player.Tap("Add to favourites");
  player.Frames(kSettle);
  EXPECT_TRUE(Mail().IsFavorite(Id(kBaron)));
  if (!Pc()) {
    player.Press(engine::keys::kEscape);
    player.Frames(kSettle);
  }
  EXPECT_FALSE(player.Sees(kHisLast)) << "no longer among the conversations";
  player.Tap("ContactsFavorites");
  player.Frames(kSettle);
  EXPECT_TRUE(player.Sees("Baron Oswin"));
  EXPECT_FALSE(player.Sees("Lady Isolde"));
  player.Picture("MailFavoritesTab");

  // A message written while the list is open, and the baron's answer, make the row's last line.
  Mail().PostPrivateChatMessage(Id(kBaron), "Shall we ride together?");
  player.Frames(kSettle);
  ASSERT_EQ(Mail().GetFavorites().size(), 1u);
  const auto& messages = Mail().GetFavorites().front()->Messages;
  ASSERT_EQ(messages.size(), 3u) << "his letter, the player's and his answer";
  EXPECT_TRUE(player.Sees(std::string(messages.back()->Text.Value())));
  EXPECT_FALSE(player.Sees(kHisLast));
  EXPECT_FALSE(Mail().IsFavorite(Id(kLady)));
}

// Every conversation opened and read leaves the switch with no unread count: the lady's waiting letter, read where
// it opens, takes the conversations' count with it, and a letter coming in while her conversation is away counts
// again until it is read.
TEST_P(MailContactsJourney, ReadingEveryConversationLeavesTheSwitchWithoutACount) {
  Player player = OpenContacts();
  EXPECT_EQ(SwitchCounts(player), std::vector<std::string>{"1"}) << "her last letter waits";
  player.Tap("ContactsConversations");
  player.Frames(kSettle);
  for (const char* last : {kHisLast, kHerLast}) {
    player.Tap(last);
    player.Frames(kSettle);
    if (!Pc()) {
      player.Press(engine::keys::kEscape);
      player.Frames(kSettle);
    }
  }
  EXPECT_EQ(Mail().UnreadPrivateMessagesCount(), 0);
  EXPECT_TRUE(SwitchCounts(player).empty()) << "the switch still counts a letter read";
  player.Picture("MailConversationsAllRead");

  // Away to the favourites, where her new letter counts, and back to the conversations, where it is read.
  player.Tap("ContactsFavorites");
  player.Frames(kSettle);
  EXPECT_TRUE(SwitchCounts(player).empty());
  DateTime now;
  Server().Run([&](sandbox::SandboxWorld& world) { now = world.Now(); });
  auto letter = MakeRef<PrivateMailNotification>();
  letter->FromUserId = Id(kLady);
  letter->ToUserId = Game::State().StartUserInfo()->UserId;
  letter->FromUserName = "Lady Isolde";
  letter->TimeUtcTicks = now.Ticks();
  letter->Text = "Are you still there?";
  Mail().PrivateMessageChanged(letter);
  player.Frames(kSettle);
  EXPECT_EQ(SwitchCounts(player), std::vector<std::string>{"1"}) << "her new letter";
  player.Tap("ContactsConversations");
  player.Frames(kSettle);
  if (!Pc()) {
    player.Tap("Are you still there?");
    player.Frames(kSettle);
    player.Press(engine::keys::kEscape);
    player.Frames(kSettle);
  }
  EXPECT_EQ(Mail().UnreadPrivateMessagesCount(), 0);
  EXPECT_TRUE(SwitchCounts(player).empty()) << "her new letter read still counts";

  // Started again, the letters read stay read.
  player.Restart();
  player.WaitUntil([] { return Game::State().Schedule().AllInitialized(); });
  player.Frames(kSettle);
  EXPECT_EQ(Mail().UnreadPrivateMessagesCount(), 0);
  player.Tap("Mail");
  player.Frames(kSettle);
  player.Tap("Contacts");
  player.Frames(kSettle);
  EXPECT_TRUE(SwitchCounts(player).empty()) << "a letter read counts again after a new start";
}

// The conversations' rows are recycled as the list scrolls: a checked conversation keeps its check while it is out of
// view, the rows that come in for others show them unchecked, on a PC only the chosen conversation's row is lit, and
// the players' cards are asked for once each.
TEST_P(MailContactsJourney, ALongListKeepsTheCheckedConversationWhileItScrollsAwayAndBack) {
  Player player = OpenContacts();
  constexpr int kLords = 40;
  DateTime now;
  Server().Run([&](sandbox::SandboxWorld& world) { now = world.Now(); });
  for (int n = 0; n < kLords; ++n) {
    auto letter = MakeRef<PrivateMailNotification>();
    letter->FromUserId = Id(9'000'000'000 + n);
    letter->ToUserId = Game::State().StartUserInfo()->UserId;
    letter->FromUserName = "Lord " + std::to_string(n);
    letter->TimeUtcTicks = now.Ticks() + static_cast<std::int64_t>(kLords - n) * 600'000'000;
    letter->Text = "Letter " + std::to_string(n);
    Mail().PrivateMessageChanged(letter);
  }
  player.Tap("ContactsConversations");
  player.Frames(kSettle);
  auto tab = ShownScreen<Mails_PrivateChatsTab>(player);
  ASSERT_TRUE(tab && tab->_infiniteScroll);
  ASSERT_EQ(tab->Records().size(), static_cast<std::size_t>(kLords + 2));
  const auto rows = [&] {
    std::vector<std::tuple<std::string, bool, bool>> shown;  // each row's name, its check and its light
    for (const auto& row : player.Stage().FindObjectsOfType<Mail_PrivateChatItem>())
      if (row->Object().ActiveInHierarchy()) shown.emplace_back(row->Name(), row->Checked(), row->IsActive());
    return shown;
  };
  EXPECT_LT(rows().size(), tab->Records().size()) << "a row for every conversation";
  player.TapBeside("Letter 0", "CheckConversation");
  player.Frames(kSettle);
  EXPECT_EQ(tab->CheckedCount(), "1");
  tab->_infiniteScroll->GoToListItem(kLords);
  player.Frames(kSettle);
  for (const auto& [name, checked, lit] : rows()) {
    EXPECT_NE(name, "Lord 0") << "the first still in view";
    EXPECT_FALSE(checked) << name << " shows the check of another conversation";
    EXPECT_FALSE(lit) << name << " shows the light of another conversation";
  }
  tab->_infiniteScroll->GoToListItem(0);
  player.Frames(kSettle);
  for (const auto& [name, checked, lit] : rows()) {
    EXPECT_EQ(checked, name == "Lord 0") << name;
    EXPECT_EQ(lit, Pc() && name == "Lord 0") << name << ": the newest is chosen on a PC";
  }
  EXPECT_EQ(tab->CheckedCount(), "1");

  // Each player's card is asked for once: the rows that come back into view for players seen before show the cards
  // kept, where each asked the server again.
  const long asked = player.CallsOf("GetUserInfo");
  EXPECT_LE(asked, kLords + 2);
  for (int far : {kLords, 0}) {
    tab->_infiniteScroll->GoToListItem(far);
    player.Frames(kSettle);
  }
  EXPECT_EQ(player.CallsOf("GetUserInfo"), asked);
  for (const auto& row : player.Stage().FindObjectsOfType<Mail_PrivateChatItem>())
    if (row->Object().ActiveInHierarchy()) EXPECT_TRUE(row->UserInfo()) << row->Name() << " shows no card";
}

ORBISK_JOURNEY_KINDS(MailContactsJourney);

}  // namespace
}  // namespace orbisk::journeys
