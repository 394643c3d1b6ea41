// The pushes of the chat, its moderation and the private mail, delivered as bytes through the push dispatcher one
// after the other: what each leaves in the state, and which events it raises.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "protocol/our_serializer.h"
#include "requesting_state_test.h"
#include "state/social_records.h"

namespace orbisk {
namespace {

using testing::Id;

Bytes ChatLine(std::int64_t author, std::string name, std::string text, std::string language = {}) {
  ChatMessageEntry line;
  line.UserId = Id(author);
  line.UserName = std::move(name);
  line.Text = std::move(text);
  line.Language = std::move(language);
  return OurSerializer::Serialize(line);
}

Bytes StatusOf(std::int64_t user, std::string name, ChatRoleKind role) {
  ChatStatusChangedInfo info;
  info.Status = MakeRef<ChatStatus>();
  info.Status->Role = role;
  info.User = MakeRef<UserWithName>();
  info.User->UserId = user;
  info.User->Name = std::move(name);
  return OurSerializer::Serialize(info);
}

Bytes Mail(std::int64_t from, std::int64_t to, std::string text) {
  PrivateMailNotification mail;
  mail.FromUserId = Id(from);
  mail.ToUserId = Id(to);
  mail.FromUserName = std::string("Morwen");
  mail.Text = std::move(text);
  return OurSerializer::Serialize(mail);
}

struct SocialPushes : RequestingStateTest {
  SocialPushes() {
    auto snapshot = MakeRef<UserFullState>();
    snapshot->UserInfo = MakeRef<UserInfoCropped>();
    snapshot->UserInfo->UserId = Id(1);
    state.Load(snapshot, pushes);
    // The chat hears of bans once its start-up has run, after the campaign's and the daily quests'.
    StartUpToTheChat();
    AnswerSocialStartUp();
    auto& chat = state.ChatManager();
    const Lifetime& game = this->game.Lifetime();
    chat.ListenActiveChat(game, [this] { events.push_back("active"); });
    chat.ListenKingdomChatChange(game, [this](const auto&) { events.push_back("kingdom line"); });
    chat.ListenLanguageChatChange(game, [this](const auto&) { events.push_back("language line"); });
    chat.ListenAllianceChatChange(game, [this](const auto&) { events.push_back("alliance line"); });
    state.ModerationManager().ListenOnChatStatusChanged(game, [this] { events.push_back("status"); });
    state.ModerationManager().ListenOnChatUserBanned(
        game, [this](const Ref<UserWithName>& user) { events.push_back("banned " + user->Name.Value()); });
    state.MailContactsManager().ListenPrivateChatCahnged(game, [this](const Ref<PrivateMailList>& conversation) {
      events.push_back(conversation ? "conversation" : "conversations");
    });
    state.MailContactsManager().ListenPrivateMessageChanged(
        game, [this](const Ref<UserId>& key, const Ref<PrivateMailEntry>&) {
          events.push_back("message " + std::to_string(key->Id));
        });
  }

  static std::string Room(const ClientChatManager::Lines& lines) {
    std::string text;
    for (const auto& line : lines) {
      text += line->IsBanMessage ? "[ban " + line->UserName() + "]"
                                 : line->UserName() + (line->IsRemovedByModerator ? ":-" : ":" + line->Text());
      text += " ";
    }
    return text;
  }
  std::string Effect() const {
    const auto& chat = state.ChatManager();
    const auto& mail = state.MailContactsManager();
    std::string conversations;
    for (const auto& conversation : mail.GetPrivateChats()) {
      conversations +=
          std::to_string(conversation->SecondUserId->Id) + "x" + std::to_string(conversation->Messages.size()) + " ";
    }
    return "kingdom " + Room(chat.GetKingdomChatMessages()) + "| language " + Room(chat.GetLanguageChatMessages()) +
           "| alliance " + Room(chat.GetAllianceChatMessages()) + "| banned " +
           std::to_string(state.ModerationManager().BannedUserList().size()) +
           (state.ModerationManager().IsBanned() ? " me" : "") + " | mail " + conversations + "unread " +
           std::to_string(mail.UnreadPrivateMessagesCount());
  }

  std::vector<std::string> events;
};

TEST_F(SocialPushes, EachPushChangesTheStateAndRaisesItsEvents) {
  struct Case {
    const char* what;
    const char* push;
    Bytes payload;
    std::string effect;
    std::vector<std::string> events;
  };
  const std::vector<Case> cases = {
      {"a kingdom line arrives in the active room",
       "KingdomChatMessageReceived",
       ChatLine(5, "Ash", "hi"),
       "kingdom Ash:hi | language | alliance | banned 0 | mail unread 0",
       {"active", "kingdom line"}},
      {"a line of another language is dropped",
       "KingdomChatMessageReceived",
       ChatLine(5, "Ash", "privet", "Russian"),
       "kingdom Ash:hi | language | alliance | banned 0 | mail unread 0",
       {}},
      {"a line of the player's language",
       "KingdomChatMessageReceived",
       ChatLine(6, "Oak", "yo", "English"),
       "kingdom Ash:hi | language Oak:yo | alliance | banned 0 | mail unread 0",
       {"language line"}},
      {"an alliance line",
       "AllianceChatMessageReceived",
       ChatLine(5, "Ash", "ally"),
       "kingdom Ash:hi | language Oak:yo | alliance Ash:ally | banned 0 | mail unread 0",
       {"alliance line"}},
      {"a warning of another player changes nothing",
       "ChatStatusChanged",
       StatusOf(5, "Ash", ChatRoleKind::Warned),
       "kingdom Ash:hi | language Oak:yo | alliance Ash:ally | banned 0 | mail unread 0",
       {}},
      {"a ban removes that player's public lines and adds a ban line to both rooms",
       "ChatStatusChanged",
       StatusOf(5, "Ash", ChatRoleKind::Banned),
       "kingdom Ash:- [ban Ash] | language Oak:yo [ban Ash] | alliance Ash:ally | banned 1 | mail unread 0",
       {"active", "kingdom line", "language line", "banned Ash"}},
      {"the player's own ban is his status",
       "YouBannedFromChat",
       OurSerializer::Serialize(ChatStatus{.Role = ChatRoleKind::Banned}),
       "kingdom Ash:- [ban Ash] | language Oak:yo [ban Ash] | alliance Ash:ally | banned 1 me | mail unread 0",
       {"status"}},
      {"a message from another player opens a conversation with one unread",
       "PrivateMailReceived",
       Mail(5, 1, "psst"),
       "kingdom Ash:- [ban Ash] | language Oak:yo [ban Ash] | alliance Ash:ally | banned 1 me | mail 5x1 unread 1",
       {"conversation", "message 5"}},
      {"the player's own answer is not unread",
       "PrivateMailReceived",
       Mail(1, 5, "ok"),
       "kingdom Ash:- [ban Ash] | language Oak:yo [ban Ash] | alliance Ash:ally | banned 1 me | mail 5x2 unread 1",
       {"conversation", "message 5"}},
      {"removing all of a player's lines empties them everywhere, unread ones too",
       "ChatUserRemovedAllMessagesNotification",
       StatusOf(5, "Ash", ChatRoleKind::Banned),
       "kingdom [ban Ash] | language Oak:yo [ban Ash] | alliance | banned 1 me | mail 5x1 unread 0",
       {"active", "conversations"}},
  };
  for (const auto& c : cases) {
    events.clear();
    pushes.Process(c.push, c.payload);
    EXPECT_EQ(Effect(), c.effect) << c.what;
    EXPECT_EQ(events, c.events) << c.what;
  }
  for (auto chat : {ActiveChat::KingdomChat, ActiveChat::LanguageChat, ActiveChat::AllianceChat}) {
    EXPECT_TRUE(state.ChatManager().NeedClearCache(chat)) << "every room's screen must drop its lines";
  }
}

}  // namespace
}  // namespace orbisk
