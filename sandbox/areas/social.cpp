// Chat, moderation, private mail and news. The sandbox keeps no chat or mail: a room or a mailbox reads empty, and
// a posted line or message comes back as the push the real server sends (to the poster, and a message also to its
// recipient when he is known).
#include "protocol/bool_acks.h"
#include "protocol/messages.h"
#include "sandbox/call_context.h"
#include "sandbox/handler_sets.h"

namespace orbisk::sandbox {

namespace {

Ref<ChatMessageEntry> Line(CallContext& call, const ChatMessageRequest& request) {
  const auto& user = call.CurrentPlayer().State->UserInfo;
  auto line = MakeRef<ChatMessageEntry>();
  line->TimeUtcTicks = call.Now().Ticks();
  line->Text = request.Text;
  line->UserId = user->UserId;
  line->UserName = user->UserName;
  line->Language = request.Language.Value();
  return line;
}

// The one news item every player has, so that the news badge has something to count.
Ref<NewsList> News(const DateTime& now) {
  auto news = MakeRef<NewsList>();
  auto entry = MakeRef<NewsEntry>();
  entry->NewsId = 1;
  entry->TimeUtcTicks = now.Ticks();
  entry->Title = std::string("Welcome to the sandbox");
  entry->FullDescription = std::string("Nothing here is real.");
  entry->IsRead = false;
  news->Messages.push_back(entry);
  return news;
}

}  // namespace

ORBISK_SANDBOX_HANDLERS(Social) {
  table.On<rpc::GetKingdomChat2>([](CallContext&, const KingdomChatRequest&) { return ChatMessageList{}; });
  table.On<rpc::GetAllianceChat>([](CallContext&, const Void&) { return ChatMessageList{}; });
  table.On<rpc::GetAllianceChat_Next>([](CallContext&, const TimeUtcTicks&) { return ChatMessageList{}; });
  table.On<rpc::PostKingdomChatMessage>([](CallContext& call, const ChatMessageRequest& request) {
    call.Push<push::KingdomChatMessageReceived>(Line(call, request));
    return BoolAcks::Of(true);
  });
  table.On<rpc::PostAllianceChatMessage>([](CallContext& call, const ChatMessageRequest& request) {
    if (!call.CurrentPlayer().State->UserInfo->AllianceInfo) return BoolAcks::Of(false, ErrorMessageId::InvalidRequest);
    call.Push<push::AllianceChatMessageReceived>(Line(call, request));
    return BoolAcks::Of(true);
  });

  table.On<rpc::GetBannedChatUsers>([](CallContext&, const Void&) {
    UsersWithNames reply;
    reply.Result = BoolAcks::Of(true);
    return reply;
  });

  table.On<rpc::GetPrivateMailbox>([](CallContext&, const Void&) { return PrivateMailbox{}; });
  table.On<rpc::GetBannedUsers>([](CallContext&, const Void&) { return BannedUsersList{}; });
  table.On<rpc::GetFavoriteUsers>([](CallContext&, const Void&) { return FavoriteUsersList{}; });
  table.On<rpc::GetPrivateMailList>([](CallContext&, const UserId& id) {
    PrivateMailList reply;
    reply.SecondUserId = MakeRef<UserId>(id);
    return reply;
  });
  table.On<rpc::MarkPrivateMailListAsRead>([](CallContext&, const UserId&) { return BoolAcks::Of(true); });
  table.On<rpc::PostPrivateMail>([](CallContext& call, const PrivateMailRequest& request) {
    if (!request.ToUserId) return BoolAcks::Of(false, ErrorMessageId::InvalidRequest);
    const auto& user = call.CurrentPlayer().State->UserInfo;
    PrivateMailNotification mail;
    mail.TimeUtcTicks = call.Now().Ticks();
    mail.Text = request.Text;
    mail.FromUserId = user->UserId;
    mail.ToUserId = request.ToUserId;
    mail.FromUserName = user->UserName;
    call.Push<push::PrivateMailReceived>(mail);
    if (request.ToUserId->Id != user->UserId->Id && call.World().FindPlayer(request.ToUserId->Id) &&
        call.World().Deliver) {
      Outbox recipient;
      recipient.Push<push::PrivateMailReceived>(mail);
      call.World().Deliver(request.ToUserId->Id, recipient);
    }
    return BoolAcks::Of(true);
  });

  table.On<rpc::GetActiveNews>([](CallContext& call, const Culture&) { return News(call.Now()); });
  table.On<rpc::GetArchivedNews>([](CallContext&, const Culture&) { return NewsList{}; });
  table.On<rpc::NewsRead>([](CallContext&, const NewsId&) { return Void{}; });
}

}  // namespace orbisk::sandbox
