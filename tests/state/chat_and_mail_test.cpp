// The chat rooms, their moderation and the private mail over scripted replies: the rooms' pages, the active room
// and its preference, the moderation's requests, and the mail's conversations, counters and lists.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/prefs/preference_store.h"
#include "requesting_state_test.h"
#include "state/recording_ui.h"
#include "state/social_records.h"

namespace orbisk {
namespace {

using testing::Ack;
using testing::Id;

// Author 0 and an empty name leave their fields unset instead of storing 0 or "", which gives the
// tests lines without an author or without a name.
Ref<ChatMessageEntry> Line(std::int64_t author, std::string name, std::string text) {
  auto line = MakeRef<ChatMessageEntry>();
  if (author) line->UserId = Id(author);
  if (!name.empty()) line->UserName = std::move(name);
  line->Text = std::move(text);
  return line;
}

Ref<ChatMessageList> Page(std::vector<Ref<ChatMessageEntry>> lines) {
  auto page = MakeRef<ChatMessageList>();
  page->Messages = std::move(lines);
  return page;
}

// Each line is followed by a space, so expected texts end in one and an empty room gives an empty
// text. Lines announcing a ban show as "[ban]", whatever they say.
std::string Texts(const ClientChatManager::Lines& lines) {
  std::string text;
  for (const auto& line : lines) text += (line->IsBanMessage ? "[ban]" : line->Text()) + " ";
  return text;
}

// The player is user 1 throughout: a report carries that id as its sender, and a letter from 1 is
// his own. The recording UI is attached from the start, so a refused request can be read back from
// ui.errors.
struct ChatAndMail : RequestingStateTest {
  ChatAndMail() {
    auto snapshot = MakeRef<UserFullState>();
    snapshot->UserInfo = MakeRef<UserInfoCropped>();
    snapshot->UserInfo->UserId = Id(1);
    state.Load(snapshot, pushes);
    state.Ui().Attach(game.Lifetime(), ui);
  }
  ClientChatManager& Chat() { return state.ChatManager(); }
  MailContactsManager& Mail() { return state.MailContactsManager(); }

  RecordingUi ui;
};

TEST_F(ChatAndMail, PagesKeepAuthoredLinesOfPlayersNotBannedAndHistoryGoesInFront) {
  auto banned = MakeRef<UsersWithNames>();
  banned->NamedUsers = {MakeRef<UserWithName>()};
  // User 9 is banned before any page arrives, so his line has to be left out when the page is
  // taken in.
  banned->NamedUsers[0]->UserId = 9;
  // After this the requests wait in a fixed order: the banned users first, then the language,
  // alliance and kingdom rooms. The replies below depend on that order, as Reply does not name its
  // request.
  StartUpToTheChat();
  rpc.Reply(banned);

  int active = 0;
  std::vector<std::string> pages;
  // Subscribed before the three room pages are answered, so the count of 1 also shows that the
  // language and alliance pages do not count as changes of the active room.
  Chat().ListenActiveChat(game.Lifetime(), [&] { ++active; });
  Chat().ListenKingdomChatHistoryChange(game.Lifetime(),
                                        [&](const ClientChatManager::Lines& lines) { pages.push_back(Texts(lines)); });
  // The language, alliance and kingdom rooms were asked for, in that order; the kingdom's page comes last.
  rpc.Reply(Page({}));
  rpc.Reply(Page({}));
  // Three of the five lines must go: the one without an author, the one without a name and the one
  // by banned user 9. What stays is "c d ".
  rpc.Reply(Page({Line(5, "Ash", "c"), Line(0, "Anon", "no author"), Line(6, "", "no name"), Line(9, "Bad", "banned"),
                  Line(5, "Ash", "d")}));
  EXPECT_EQ(Texts(Chat().GetKingdomChatMessages()), "c d ");
  EXPECT_EQ(active, 1) << "the kingdom room is the active one";

  Chat().GetKingdomChatHistory(100);
  EXPECT_EQ(rpc.Newest<KingdomChatRequest>()->BeforeTicks, 100);
  // An older page goes in front as a block and keeps its own order: "a b " before "c d ".
  rpc.Reply(Page({Line(5, "Ash", "a"), Line(5, "Ash", "b")}));
  Chat().GetKingdomChatHistory(50);
  rpc.Reply(Page({}));
  EXPECT_EQ(Texts(Chat().GetKingdomChatMessages()), "a b c d ");
  EXPECT_EQ(pages, (std::vector<std::string>{"a b ", ""})) << "an empty page is told too";
  EXPECT_EQ(active, 1) << "history does not count as a change of the room";
  // This list still holds the room's first page; lines fetched as history are not added to it.
  EXPECT_EQ(Texts(Chat().LastActiveChatMessages()), "c d ");
}

// A ban leaves the player's lines in place and marks them, so the manager has to find them by
// author. The test moves lines about between bans, by older pages and by a new first page, to show
// that they are still found.
TEST_F(ChatAndMail, ABanMarksTheLinesOfItsPlayerAsTheRoomsLinesComeAndGo) {
  StartUpToTheChat();
  rpc.Reply(MakeRef<UsersWithNames>());
  rpc.Reply(Page({}));
  rpc.Reply(Page({}));
  rpc.Reply(Page({Line(5, "Ash", "c"), Line(6, "Oak", "e")}));
  // Hands the ban straight to the moderation manager, as a status with the role Banned together
  // with the player's id and name.
  const auto ban = [&](std::int64_t user, std::string name) {
    auto info = MakeRef<ChatStatusChangedInfo>();
    info->Status = MakeRef<ChatStatus>();
    info->Status->Role = ChatRoleKind::Banned;
    info->User = MakeRef<UserWithName>();
    info->User->UserId = user;
    info->User->Name = std::move(name);
    state.ModerationManager().OnSomeUserBannedInChat(info);
  };
  // The kingdom's lines, a removed one in brackets, without the ban lines.
  const auto shown = [&] {
    std::string text;
    // A ban also puts a line of its own into the room; leaving those out keeps the expected texts
    // to what players wrote.
    for (const auto& line : Chat().GetKingdomChatMessages())
      if (!line->IsBanMessage) text += line->IsRemovedByModerator ? "(" + line->Text() + ") " : line->Text() + " ";
    return text;
  };
  ban(6, "Oak");
  EXPECT_EQ(shown(), "c (e) ");
  Chat().GetKingdomChatHistory(100);
  rpc.Reply(Page({Line(5, "Ash", "a")}));
  // The line "a" went in front after "c" was already held, which shifts every position. Both lines
  // by player 5 must be marked, and the mark on "e" must stay with "e".
  ban(5, "Ash");
  EXPECT_EQ(shown(), "(a) (c) (e) ") << "a line of an older page was missed";
  // A page fetched after the bans leaves out the lines of the players banned by push.
  Chat().GetKingdomChatHistory(50);
  // Players 5 and 6 are banned by now, so of the three lines only "y" by player 7 is taken in.
  rpc.Reply(Page({Line(5, "Ash", "z"), Line(7, "Elm", "y"), Line(6, "Oak", "x")}));
  EXPECT_EQ(shown(), "y (a) (c) (e) ");
  EXPECT_TRUE(state.ModerationManager().IsUserBanned(5));
  EXPECT_FALSE(state.ModerationManager().IsUserBanned(7));
  // A new first page replaces the room: its lines are found, not the ones it dropped.
  Chat().GetKingdomChat();
  rpc.Reply(Page({Line(8, "Fir", "f"), Line(7, "Elm", "g")}));
  // The room now holds only "f" and "g". Anything still remembered about the lines of the old page
  // must not lead the ban to a wrong line.
  ban(8, "Fir");
  EXPECT_EQ(shown(), "(f) g ");
  // Players 6, 5 and 8; the list fetched at the start was empty.
  EXPECT_EQ(state.ModerationManager().BannedUserList().size(), 3u);
}

// Here the lines are deleted and not marked, and in all three rooms at once. As in the ban test,
// lines are added and replaced between the removals so that the search by author is tried after
// each kind of change.
TEST_F(ChatAndMail, APlayersLinesGoFromEveryRoomAsTheRoomsLinesComeAndGo) {
  StartUpToTheChat();
  rpc.Reply(MakeRef<UsersWithNames>());
  rpc.Reply(Page({Line(6, "Oak", "l")}));
  rpc.Reply(Page({Line(5, "Ash", "x")}));
  rpc.Reply(Page({Line(5, "Ash", "c"), Line(6, "Oak", "e")}));
  int active = 0;
  Chat().ListenActiveChat(game.Lifetime(), [&] { ++active; });
  const auto remove = [&](std::int64_t user) {
    auto info = MakeRef<ChatStatusChangedInfo>();
    info->User = MakeRef<UserWithName>();
    info->User->UserId = user;
    state.ModerationManager().RemoveUserMessages(info);
  };
  // Gives the kingdom, language and alliance rooms in that order, parted by bars.
  const auto rooms = [&] {
    return Texts(Chat().GetKingdomChatMessages()) + "| " + Texts(Chat().GetLanguageChatMessages()) + "| " +
           Texts(Chat().GetAllianceChatMessages());
  };
  // Player 6 wrote "l" in the language room and "e" in the kingdom room. Two rooms change, but the
  // listener hears of it once, for the kingdom room that is active.
  remove(6);
  EXPECT_EQ(rooms(), "c | | x ");
  EXPECT_EQ(active, 1);
  // Acknowledges the first removal in every room, so that a later NeedClearCache can only be true
  // because of a new one.
  for (auto chat : {ActiveChat::KingdomChat, ActiveChat::LanguageChat, ActiveChat::AllianceChat}) {
    Chat().CacheIsCleared(chat);
  }
  remove(7);
  EXPECT_EQ(active, 1) << "a player without lines changes no room";
  EXPECT_FALSE(Chat().NeedClearCache(ActiveChat::KingdomChat));

  // Lines that come later, pushed or in an older page, go too; so do those of a room's new first page.
  Chat().AllinaceChatChangedNotification(Line(7, "Elm", "y"));
  Chat().GetKingdomChatHistory(100);
  rpc.Reply(Page({Line(7, "Elm", "a")}));
  EXPECT_EQ(rooms(), "a c | | x y ");
  remove(7);
  EXPECT_EQ(rooms(), "c | | x ");
  EXPECT_TRUE(Chat().NeedClearCache(ActiveChat::KingdomChat));
  Chat().GetAllianceChat();
  // Replaces the alliance room's "x y " with "z w ", and the next two removals must work on the
  // new lines.
  rpc.Reply(Page({Line(8, "Fir", "z"), Line(5, "Ash", "w")}));
  remove(8);
  EXPECT_EQ(rooms(), "c | | w ");
  remove(5);
  EXPECT_EQ(rooms(), "| | ");
}

// Without an alliance its room is skipped: the kingdom room leads straight to the language room.
// Leaving the alliance room still works after the alliance is gone.
TEST_F(ChatAndMail, TheActiveRoomCyclesOverTheRoomsThatMayBeActive) {
  struct Case {
    ActiveChat from;
    bool alliance;
    ActiveChat to;
  };
  using enum ActiveChat;
  const std::vector<Case> cases = {
      {KingdomChat, false, LanguageChat}, {AllianceChat, false, LanguageChat}, {LanguageChat, false, KingdomChat},
      {KingdomChat, true, AllianceChat},  {AllianceChat, true, LanguageChat},
  };
  bool alliance = false;
  // A manager of its own, so that the local flag decides whether there is an alliance. The
  // callback reads the flag anew when called, which lets each row change it.
  ClientChatManager chat{game.Lifetime(),
                         RpcSource{},
                         state.ModerationManager(),
                         nullptr,
                         nullptr,
                         {.HasAlliance = [&] { return alliance; }},
                         {}};
  int notices = 0;
  chat.ListenActiveChat(game.Lifetime(), [&] { ++notices; });
  for (const auto& c : cases) {
    alliance = c.alliance;
    chat.SetCurrentActiveChat(c.from);
    // Setting the starting room may already have told the listener, so the count begins again just
    // before the switch.
    notices = 0;
    chat.SwitchActiveChat();
    EXPECT_EQ(chat.CurrentActiveChat(), c.to) << EnumName(c.from) << (c.alliance ? " in an alliance" : "");
    EXPECT_EQ(notices, 2) << "a switch to another room tells twice";
  }
  notices = 0;
  chat.SetCurrentActiveChat(chat.CurrentActiveChat());
  EXPECT_EQ(notices, 0) << "the same room changes nothing";
  // The last row ends in the language room, and the kind expected for it is Kingdom.
  EXPECT_EQ(chat.ActiveChatKind(), ChatKind::Kingdom);
}

TEST_F(ChatAndMail, TheActiveRoomIsKeptForTheNextLaunch) {
  const auto folder = std::filesystem::temp_directory_path() / "orbisk-chat-prefs";
  // A folder left by an earlier run would hold its stored choice and spoil the check for the
  // default room.
  std::filesystem::remove_all(folder);
  engine::PreferenceStore prefs(folder);
  // Both managers use the same store, so the second one stands for the next launch: it can know
  // the first one's choice only through the preferences.
  auto chat = [&](const Lifetime& lifetime) {
    return std::make_unique<ClientChatManager>(lifetime, RpcSource{}, state.ModerationManager(), &prefs, nullptr,
                                               ClientChatManager::Alliance{}, ClientChatManager::Clock{});
  };
  auto first = chat(game.Lifetime());
  EXPECT_EQ(first->CurrentActiveChat(), ActiveChat::KingdomChat);
  EXPECT_TRUE(first->CanShowRulesPopup());
  first->SetCurrentActiveChat(ActiveChat::AllianceChat);
  // Written straight into the store; only the manager built afterwards is asked whether the rules
  // popup may still be shown.
  prefs.SetInt("ChatRulesIsAccepted", 1);
  auto next = chat(game.Lifetime());
  EXPECT_EQ(next->CurrentActiveChat(), ActiveChat::AllianceChat);
  EXPECT_FALSE(next->CanShowRulesPopup());
  EXPECT_EQ(next->LanguageName(), "English");
}

TEST_F(ChatAndMail, ModerationRequestsAndTheirRefusals) {
  auto& moderation = state.ModerationManager();
  moderation.BanUser(Id(5), 24);
  // The length is given in hours and sent in ticks of 100 nanoseconds: 24 hours are 86,400
  // seconds, times 10,000,000 makes 864,000,000,000.
  EXPECT_EQ(rpc.Request<BanInfo>()->TimeSpan, 864'000'000'000);
  rpc.Reply(Ack(false, ErrorMessageId::InvalidRequest));
  moderation.BlameMessageForModerator(Line(5, "Ash", "rude"), ChatKind::Alliance, "spam");
  const auto blame = rpc.Request<ChatMessageInfo>();
  EXPECT_EQ(blame->FromUser, 1);
  EXPECT_EQ(blame->Info->Chat, ChatKind::Alliance);
  EXPECT_EQ(blame->Comment, "spam");
  rpc.Reply(Ack(true));
  // One entry for two requests: the refused ban is shown, the accepted report adds nothing.
  EXPECT_EQ(ui.errors, std::vector<ErrorMessageId>{ErrorMessageId::InvalidRequest});
  EXPECT_EQ(moderation.CurrentChatRole(), ChatRoleKind::Regular) << "no status held";
  EXPECT_FALSE(moderation.IsBanned());
}

// The unread count is set apart from the messages, so a conversation can have one message and four
// unread. No times gives a conversation without messages.
Ref<PrivateMailList> Conversation(std::int64_t with, const std::vector<std::int64_t>& times, std::uint32_t unread) {
  auto conversation = MakeRef<PrivateMailList>();
  conversation->SecondUserId = Id(with);
  conversation->SecondUserName = "P" + std::to_string(with);
  for (auto time : times) {
    conversation->Messages.push_back(MakeRef<PrivateMailEntry>());
    conversation->Messages.back()->TimeUtcTicks = time;
    conversation->Messages.back()->SenderUserId = Id(with);
  }
  conversation->UnreadMessages = unread;
  return conversation;
}

std::string Ids(const std::vector<Ref<PrivateMailList>>& conversations) {
  std::string ids;
  for (const auto& conversation : conversations) ids += std::to_string(conversation->SecondUserId->Id) + " ";
  return ids;
}

TEST_F(ChatAndMail, ConversationsCountersAndLists) {
  auto& mail = Mail();
  mail.GetPrivateMails();
  auto mailbox = MakeRef<PrivateMailbox>();
  // Newest times are 10 for player 2, 30 for player 3 and 20 for player 5, while player 4 has no
  // messages. With 5 as a favourite, the plain list must be 3 then 2.
  mailbox->Inbox = {Conversation(2, {10}, 1), Conversation(3, {30}, 2), Conversation(4, {}, 0),
                    Conversation(5, {20}, 4)};
  rpc.Reply(mailbox);
  mail.RefreshFavoritesUsersList();
  auto favorites = MakeRef<FavoriteUsersList>();
  favorites->Users = {MakeRef<UserInfoCropped>()};
  favorites->Users[0]->UserId = Id(5);
  int favoriteEvents = 0;
  mail.ListenFavoritesUsersListCahnged(game.Lifetime(), [&] { ++favoriteEvents; });
  rpc.Reply(favorites);
  EXPECT_EQ(favoriteEvents, 0) << "a refreshed list tells nobody";
  EXPECT_EQ(Ids(mail.GetConversations()), "3 2 ") << "newest first, without empty ones and favourites";
  EXPECT_EQ(Ids(mail.GetFavorites()), "5 ");
  // 1 + 2 + 0 + 4 = 7 in all. The favourite holds 4 of them, which leaves 3 for the other
  // conversations.
  EXPECT_EQ(mail.UnreadPrivateMessagesCount(), 7);
  EXPECT_EQ(mail.UnreadFavoritesMessagesCount(), 4);
  EXPECT_EQ(mail.UnreadConversationMessagesCount(), 3);

  std::vector<std::string> changed;
  mail.ListenPrivateChatCahnged(game.Lifetime(), [&](const Ref<PrivateMailList>& conversation) {
    changed.push_back(conversation ? Ids({conversation}) : "none");
  });
  // Player 9 has no conversation and must not disturb the mark. The total falls by 1 to 6 here and
  // by 2 to 4 with the single mark that follows.
  mail.MarkPrivateChatsAsRead({Id(2), Id(9)});
  rpc.Reply(Ack(true));
  mail.MarkPrivateChatAsRead(Id(3));
  rpc.Reply(Ack(true));
  EXPECT_EQ(mail.UnreadPrivateMessagesCount(), 4);
  EXPECT_EQ(changed, std::vector<std::string>{"3 "}) << "only the single mark tells";
  mail.RemovePrivateChats({Id(8)});
  rpc.Reply(Ack(true));
  EXPECT_EQ(changed.back(), "none") << "told once, though none was held";
  mail.AddUserToFavorites(Id(5));
  rpc.Reply(Ack(true));
  EXPECT_EQ(favoriteEvents, 0) << "already a favourite";

  mail.LoadPrivateMessages(Id(7), [&](const Ref<PrivateMailList>& conversation) {
    changed.push_back("loaded " + conversation->SecondUserName.Value());
  });
  // The reply has neither a user nor a name, yet the callback must get a name made from the id
  // asked for, and the conversation must be held under id 7.
  rpc.Reply(MakeRef<PrivateMailList>());
  EXPECT_EQ(changed.back(), "loaded 7_Name");
  EXPECT_TRUE(mail.IsLoaded(Id(7)));
  mail.UnbanUser(Id(7));
  rpc.Reply(Ack(false, ErrorMessageId::InvalidRequest));
  EXPECT_EQ(ui.errors, std::vector<ErrorMessageId>{ErrorMessageId::InvalidRequest});
}

// The total is kept as the counts change rather than summed when asked: after every kind of change it must still be
// the sum over the conversations held.
TEST_F(ChatAndMail, TheUnreadTotalFollowsEveryChangeOfTheConversations) {
  auto& mail = Mail();
  // Counts afresh over the conversations held, giving the value that the running total has to
  // match.
  const auto sum = [&] {
    std::int64_t total = 0;
    for (const auto& conversation : mail.GetPrivateChats()) total += conversation->UnreadMessages;
    return total;
  };
  // The player is user 1, so letter(6, 1) comes from player 6 and letter(1, 6) is the player's own
  // letter to him. Both belong to the same conversation.
  const auto letter = [&](std::int64_t from, std::int64_t to) {
    auto push = MakeRef<PrivateMailNotification>();
    push->FromUserId = Id(from);
    push->ToUserId = Id(to);
    push->FromUserName = "P" + std::to_string(from);
    push->Text = "hello";
    mail.PrivateMessageChanged(push);
  };
  mail.GetPrivateMails();
  auto mailbox = MakeRef<PrivateMailbox>();
  mailbox->Inbox = {Conversation(2, {10}, 1), Conversation(3, {30}, 2), Conversation(5, {20}, 4)};
  rpc.Reply(mailbox);
  EXPECT_EQ(mail.UnreadPrivateMessagesCount(), 7);

  // The steps run in order on one mailbox and build on each other; moving one changes what the
  // later ones meet.
  const std::vector<std::pair<const char*, std::function<void()>>> steps = {
      {"a letter from a new player", [&] { letter(6, 1); }},
      {"a letter to him", [&] { letter(1, 6); }},
      {"another letter from a held one", [&] { letter(3, 1); }},
      {"the mailbox fetched again, a count changed",
       [&] {
         mail.GetPrivateMails();
         auto again = MakeRef<PrivateMailbox>();
         // Player 3 comes back with a different count and player 7 is new with 5. Adding the
         // fetched counts without taking off the old one would count player 3 twice.
         again->Inbox = {Conversation(3, {30}, 1), Conversation(7, {40}, 5)};
         rpc.Reply(again);
       }},
      {"a conversation loaded in place of the held one",
       [&] {
         mail.LoadPrivateMessages(Id(9));
         rpc.Reply(Conversation(9, {50}, 2));
         letter(9, 1);
         // Player 6 already has a conversation from the letters above. The loaded one has no
         // unread letters, so whatever the old one added to the total must be taken off when it is
         // replaced.
         mail.LoadPrivateMessages(Id(6));
         rpc.Reply(Conversation(6, {60}, 0));
       }},
      {"one marked read",
       [&] {
         mail.MarkPrivateChatAsRead(Id(7));
         rpc.Reply(Ack(true));
       }},
      {"a refused mark",
       [&] {
         mail.MarkPrivateChatAsRead(Id(5));
         rpc.Reply(Ack(false));
       }},
      {"several marked read",
       [&] {
         // Player 8 has no conversation in this test, so only player 2 can change the total.
         mail.MarkPrivateChatsAsRead({Id(2), Id(8)});
         rpc.Reply(Ack(true));
       }},
      {"a banned player's letters gone", [&] { mail.RemoveUserMessages(3); }},
      {"one removed",
       [&] {
         mail.RemovePrivateChat(Id(5));
         rpc.Reply(Ack(true));
       }},
      {"several removed",
       [&] {
         // Player 4 was never in this mailbox; removing him must take nothing off the total.
         mail.RemovePrivateChats({Id(9), Id(4)});
         rpc.Reply(Ack(true));
       }},
  };
  for (const auto& [what, step] : steps) {
    step();
    // Checked after each step and labelled with it, so a failure points at the first change that
    // let the total drift.
    EXPECT_EQ(mail.UnreadPrivateMessagesCount(), sum()) << what;
  }
  // Players 2 and 7 were marked read, 3, 5 and 9 were removed, and 6 was replaced by a
  // conversation with nothing unread.
  EXPECT_EQ(mail.UnreadPrivateMessagesCount(), 0) << "every unread letter was read or removed";
}

}  // namespace
}  // namespace orbisk
