// Private conversations and the blacklist: a lord's menu opens the conversation he started
// (loading until his card comes), marked read when shown; the player writes, the lord answers while it is open and
// it is marked read again, and no notice of his answer waits; the lord becomes a favourite. An alliance's leader is
// written to from its info. A player blocked from the user menu is unblocked from the game menu's blacklist window, and
// the last one of the contacts' blacklist from its row, both ending empty.
#include <algorithm>
#include <string>

#include "engine/input/pointer_event.h"
#include "engine/ui/input_field.h"
#include "game/game.h"
#include "journeys/support/button_rows.h"
#include "journeys/support/journey.h"
#include "journeys/support/rewritten_replies.h"
#include "sandbox/played_lords.h"
#include "sandbox/sandbox_world.h"
#include "screens/chat/contacts_tabs.h"
#include "screens/chat/private_chat.h"
#include "state/client_notification_manager.h"
#include "state/mail_contacts_manager.h"
#include "state/player_state.h"
#include "ui/navigation/navigator.h"
#include "ui/ui_manager.h"
#include "ui/widgets/game/member_row.h"

namespace orbisk::journeys {
namespace {

constexpr int kSettle = 12;
// Lady Isolde: she speaks in the kingdom's room and has written to every new player.
constexpr std::int64_t kLady = sandbox::PlayedLords::kFirstLord + 1;

class PrivateChatJourney : public Journey {
 protected:
  Player Ready() {
    Server().PlayLords(sandbox::PlayedLords::Schedule{1, TimeSpan::FromHours(10)});
    Player player = SignIn(GetParam());
    player.WaitUntil([] { return Game::State().Schedule().AllInitialized(); });
    player.Frames(kSettle);
    return player;
  }

  // Her menu, as a player's name in a list opens it.
  void OpenHerMenu(Player& player) {
    Navigator::Current().OpenPopup(PopupId::UserMenuPopup, Lady());
    player.Frames(kSettle);
    ASSERT_TRUE(player.Sees("Isolde")) << "her card in the menu";
  }

  // What the conversation's input shows.
  static std::string InputText(Player& player) {
    for (const auto& field : player.Stage().FindObjectsOfType<engine::ui::InputField>())
      if (field->Object().Name() == "PrivateInput" && field->Object().ActiveInHierarchy()) return field->GetText();
    return "(no input)";
  }

  // The conversations the mail's contacts list.
  static void OpenContactsConversations(Player& player) {
    player.Tap("Mail");
    player.Frames(kSettle);
    player.Tap("Contacts");
    player.Frames(kSettle);
    player.Tap("ContactsConversations");
    player.Frames(kSettle);
  }

  // Her conversation, as the mail's contacts list it.
  static void OpenHerConversation(Player& player) {
    OpenContactsConversations(player);
    player.Tap("The iron fields between us are rich enough for both. Write to me when you march.");
    player.Frames(kSettle);
  }

  // Types a line into the conversation's input and sends it.
  static void Send(Player& player, const std::string& line) {
    player.Tap("PrivateInput");
    player.Type(line);
    player.Tap("PrivateSend");
  }

  static Ref<UserId> Lady() {
    auto id = MakeRef<UserId>();
    id->Id = kLady;
    return id;
  }
};

TEST_P(PrivateChatJourney, AConversationOpensFromTheMenuIsReadWrittenAndMadeFavourite) {
  Player player = Ready();
  EXPECT_EQ(Game::State().MailContactsManager().UnreadPrivateMessagesCount(), 1) << "her last letter waits";
  OpenHerMenu(player);
  Server().Delay("GetUserInfo");
  player.Tap("Message");
  player.Frames(kSettle);
  EXPECT_FALSE(player.Sees("The iron fields between us are rich enough for both. Write to me when you march."))
      << "loading until her card comes";
  EXPECT_FALSE(player.Sees("No alliance")) << "her alliance is not known yet";
  player.Picture("ChatPrivateTabLoading");
  Server().Release("GetUserInfo");
  player.Frames(kSettle);

  EXPECT_TRUE(player.Sees("Greetings, neighbour! Our cities stand close to each other."));
  EXPECT_TRUE(player.Sees("The iron fields between us are rich enough for both. Write to me when you march."));
  // A new lord has written nothing yet, and nobody wrote to him before his account was made.
  Server().Run([&](sandbox::SandboxWorld& world) {
    const sandbox::Player* me = world.FindPlayer(Game::State().StartUserInfo()->UserId->Id);
    ASSERT_TRUE(me);
    for (const auto& conversation : me->Mailbox)
      for (const auto& line : conversation->Messages) {
        EXPECT_NE(line->SenderUserId->Id, me->Account.Id) << line->Text.Value();
        EXPECT_GE(line->TimeUtcTicks, me->Account.CreatedAt) << line->Text.Value();
      }
  });
  EXPECT_EQ(player.CallsOf("MarkPrivateMailListAsRead"), 1) << "marked read once shown";
  EXPECT_EQ(Game::State().MailContactsManager().UnreadPrivateMessagesCount(), 0);
  player.Picture("ChatPrivateTab");

  Send(player, "   ");
  EXPECT_EQ(player.CallsOf("PostPrivateMail"), 0) << "blanks are not sent";
  Send(player, "  Shall we march at dawn?  ");
  player.Frames(kSettle);
  EXPECT_EQ(player.CallsOf("PostPrivateMail"), 1);
  EXPECT_TRUE(player.Sees("Shall we march at dawn?")) << "the player's own row, trimmed, back through the push";
  EXPECT_EQ(InputText(player), "") << "the line sent stays in the input";
  EXPECT_TRUE(player.Sees("Well met! My scouts will watch the roads for you.")) << "her first answer";
  EXPECT_EQ(player.CallsOf("MarkPrivateMailListAsRead"), 2) << "her answer is read at once";
  EXPECT_EQ(Game::State().MailContactsManager().UnreadPrivateMessagesCount(), 0);
  player.Picture("ChatPrivateTabAnswered");

  EXPECT_FALSE(Game::State().MailContactsManager().IsFavorite(Lady()));
  player.Tap("Add to favourites");
  player.Frames(kSettle);
  EXPECT_EQ(player.CallsOf("AddUserToFavorites"), 1);
  EXPECT_TRUE(Game::State().MailContactsManager().IsFavorite(Lady()));
  EXPECT_TRUE(player.Sees("In favourites"));
  player.Picture("ChatPrivateTabFavorite");
  player.Tap("In favourites");
  player.Frames(kSettle);
  EXPECT_EQ(player.CallsOf("RemoveUserFromFavorites"), 1);
  EXPECT_TRUE(player.Sees("Add to favourites"));
}

// A line sent from the conversation the contacts show leaves the input empty for the next one, as it does in the
// kingdom's room.
// A lord the player has never written to, written to from his menu, is named by his name among the contacts'
// conversations, where the row read "9100001_Name": the server's record of the new conversation names him.
TEST_P(PrivateChatJourney, ANewConversationIsNamedAfterTheLordWrittenTo) {
  Player player = Ready();
  auto varric = MakeRef<UserId>();
  varric->Id = sandbox::PlayedLords::kFirstLord;
  Navigator::Current().OpenPopup(PopupId::UserMenuPopup, varric);
  player.Frames(kSettle);
  ASSERT_TRUE(player.Sees("Varric")) << "his card in the menu";
  player.Tap("Message");
  player.Frames(kSettle);
  Send(player, "Greetings, Varric");
  player.Frames(kSettle);
  ASSERT_EQ(player.CallsOf("PostPrivateMail"), 1);
  // The conversation, then the menu beneath it.
  for (int i = 0; i < 4 && player.Screens()->HasActiveController(); ++i) {
    player.Press(engine::keys::kEscape);
    player.Frames(kSettle);
  }
  OpenContactsConversations(player);
  player.Picture("ChatPrivateNewConversationNamed");
  EXPECT_FALSE(player.Sees("_Name"));
  EXPECT_TRUE(player.Sees("Lord Varric"));
}

TEST_P(PrivateChatJourney, ALineSentFromTheContactsLeavesTheInputEmpty) {
  Player player = Ready();
  OpenHerConversation(player);
  Send(player, "Shall we march at dawn?");
  player.Frames(kSettle);
  ASSERT_EQ(player.CallsOf("PostPrivateMail"), 1);
  EXPECT_TRUE(player.Sees("Well met! My scouts will watch the roads for you.")) << "her first answer";
  EXPECT_EQ(InputText(player), "") << "the line sent stays in the input";
  player.Picture("ChatPrivateSentFromContacts");
}

// Enter in the conversation's line sends it, as the Send button does and as it does in the kingdom's room, and leaves
// the line ready for the next one, where the key did nothing.
TEST_P(PrivateChatJourney, EnterSendsTheLineAndKeepsItReadyForTheNext) {
  Player player = Ready();
  OpenHerConversation(player);
  player.Tap("PrivateInput");
  player.Type("Shall we march at dawn?");
  player.Press(engine::keys::kReturn);
  player.Frames(kSettle);
  ASSERT_EQ(player.CallsOf("PostPrivateMail"), 1);
  EXPECT_TRUE(player.Sees("Shall we march at dawn?"));
  EXPECT_EQ(InputText(player), "");
  player.Type("At the iron fields.");
  player.Press(engine::keys::kReturn);
  player.Frames(kSettle);
  EXPECT_EQ(player.CallsOf("PostPrivateMail"), 2) << "the line kept the focus";
  EXPECT_TRUE(player.Sees("At the iron fields."));
}

// Her answer read in the open conversation, from her menu or from the contacts, waits as no notice for when the
// windows close.
TEST_P(PrivateChatJourney, AnAnswerReadInItsOpenConversationLeavesNoNotice) {
  Player player = Ready();
  const auto notices = [] {
    int mail = 0;
    for (const auto& notice : Game::State().NotificationManager().Queued())
      if (notice->NotificationEvent == NotificationEvent::PrivateMailReceived) ++mail;
    return mail;
  };
  for (const bool fromTheContacts : {true, false}) {
    SCOPED_TRACE(fromTheContacts ? "from the contacts" : "from her menu");
    if (fromTheContacts) {
      OpenHerConversation(player);
    } else {
      OpenHerMenu(player);
      player.Tap("Message");
      player.Frames(kSettle);
    }
    const auto answers = player.CallsOf("PostPrivateMail");
    const auto waiting = notices();
    Send(player, "Shall we march at dawn?");
    player.Frames(kSettle);
    ASSERT_EQ(player.CallsOf("PostPrivateMail"), answers + 1);
    ASSERT_TRUE(player.Sees("Well met! My scouts will watch the roads for you."));
    EXPECT_EQ(notices(), waiting) << "a notice of what she answered in the open conversation";
    CloseEverything(player);
    player.Frames(kSettle);
    EXPECT_FALSE(player.Sees("Well met! My scouts will watch the roads for you.")) << "shown again as a notice";
  }
}

TEST_P(PrivateChatJourney, NobodyChatsWithHimself) {
  Player player = Ready();
  auto tab = player.Screens()->GetTab(WindowId::PrivateChat, 0);
  ASSERT_TRUE(tab);
  EXPECT_FALSE(tab->AvailableToShow(Game::State().StartUserInfo()->UserId));
  EXPECT_TRUE(tab->AvailableToShow(Lady()));
}

TEST_P(PrivateChatJourney, TheBlacklistsUnblockTheirLastPlayerAndShowThemselvesEmpty) {
  Player player = Ready();
  OpenHerMenu(player);
  player.Tap("Block");
  player.Frames(kSettle);
  player.Tap("BlacklistComment");
  player.Type("writes too much");
  player.Tap("BanUserButton");
  player.Frames(kSettle);
  ASSERT_TRUE(Game::State().MailContactsManager().IsUserBanned(Lady()));
  player.Press(engine::keys::kEscape);
  player.Frames(kSettle);

  // The game menu's blacklist window asks the server each time it opens.
  const long asked = player.CallsOf("GetBannedUsers");
  player.Tap("Menu");
  player.Frames(kSettle);
  player.Tap("ShowBlacklist");
  player.Frames(kSettle);
  EXPECT_EQ(player.CallsOf("GetBannedUsers"), asked + 1) << "asked for the window";
  EXPECT_TRUE(player.Sees("Isolde"));
  EXPECT_TRUE(player.Sees("writes too much"));
  player.Picture("BlacklistTab");
  {
    // Its one row stands at the top of the list, as in every list, not in its middle.
    auto tabs = player.Stage().FindObjectsOfType<BlacklistTab>();
    ASSERT_EQ(tabs.size(), 1u);
    ASSERT_TRUE(tabs[0]->_scrollView);
    const Rect list = tabs[0]->_scrollView->Object().Transform().WorldRect();
    auto rows = player.Stage().FindObjectsOfType<GenericAllianceMemberWidget>();
    ASSERT_EQ(rows.size(), 1u);
    const Rect row = rows[0]->Object().Transform().WorldRect();
    EXPECT_LT(list.Top() - row.Top(), row.height) << "the row keeps to the list's top";
  }
  const auto profiles = [&] { return std::ranges::count(player.Screen(), std::string("Profile")); };
  const auto before = profiles();
  player.Tap("BlacklistRowMenu");
  player.Frames(kSettle);
  // The blocked player's menu: "Message", "Profile" and "Unblock" as wide as each other, and no other "Profile".
  EXPECT_EQ(Describe(RowsOfUnlikeButtons(player.Stage())), "");
  EXPECT_EQ(profiles(), before + 1);
  player.Tap("Unblock");
  player.Frames(kSettle);
  EXPECT_FALSE(Game::State().MailContactsManager().IsUserBanned(Lady()));
  EXPECT_TRUE(player.Sees("Nobody is on your blacklist.")) << "asked again once the menu closed";
  EXPECT_FALSE(player.Sees("writes too much"));
  player.Picture("BlacklistTabEmpty");
  player.Press(engine::keys::kEscape);
  player.Frames(kSettle);
  player.Press(engine::keys::kEscape);
  player.Frames(kSettle);

  // The contacts' blacklist (the mail window hosts it) shows the manager's list, and unblocks from its row.
  OpenHerMenu(player);
  player.Tap("Block");
  player.Frames(kSettle);
  player.Tap("BanUserButton");
  player.Frames(kSettle);
  player.Press(engine::keys::kEscape);
  player.Frames(kSettle);
  player.Screens()->GetTab(WindowId::MailContacts, 2)->Open();
  player.Frames(kSettle);
  EXPECT_TRUE(player.Sees("Isolde"));
  player.Picture("MailBlacklistTab");
  player.Tap("MailBlacklistUnban");
  player.Frames(kSettle);
  EXPECT_FALSE(Game::State().MailContactsManager().IsUserBanned(Lady()));
  EXPECT_TRUE(player.Sees("Nobody is on your blacklist."));
  player.Picture("MailBlacklistTabEmpty");
}

TEST_P(PrivateChatJourney, AnAlliancesLeaderIsWrittenToFromItsInfo) {
  Player player = Ready();
  player.Tap("Menu");
  player.Frames(kSettle);
  player.Tap("ShowProfile");
  player.Frames(kSettle);
  player.Tap("ShowAlliancesListTab");
  player.Frames(kSettle);
  player.Tap("AllianceSearch");
  player.Type("Golden Wolves");
  player.Tap("SearchAlliances");
  player.Frames(kSettle);
  player.TapBeside("[GoW2] Golden Wolves", "Info");
  player.Frames(kSettle);
  Server().Delay("GetUserInfo");
  player.Tap("WriteToLeader");
  player.Frames(kSettle);
  auto chat = player.Screens()->GetTab(WindowId::PrivateChat, 0);
  ASSERT_TRUE(chat && chat->IsActive()) << "the conversation with the leader";
  EXPECT_TRUE(chat->Loading()) << "loading until his card comes";
  Server().Release("GetUserInfo");
  player.Frames(kSettle);
  EXPECT_FALSE(chat->Loading());
  player.Picture("ChatPrivateTabLeader");
  player.Tap("PrivateInput");
  player.Type("May I join your pack?");
  player.Tap("PrivateSend");
  player.Frames(kSettle);
  EXPECT_EQ(player.CallsOf("PostPrivateMail"), 1);
  EXPECT_TRUE(player.Sees("May I join your pack?")) << "back through the push";
}

ORBISK_JOURNEY_KINDS(PrivateChatJourney);

}  // namespace
}  // namespace orbisk::journeys
