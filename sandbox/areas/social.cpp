// Chat, moderation, private mail and news. The sandbox keeps no chat or mail: a room or a mailbox reads empty, and
// a posted line or message comes back as the push the real server sends (to the poster, and a message also to its
// recipient when he is known).
#include <algorithm>
#include <string>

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

Ref<NewsEntry> Entry(std::int64_t id, const DateTime& at, std::string title, std::string text, const Player& player) {
  auto entry = MakeRef<NewsEntry>();
  entry->NewsId = id;
  entry->TimeUtcTicks = at.Ticks();
  entry->Title = std::move(title);
  entry->FullDescription = std::move(text);
  entry->IsRead = std::ranges::find(player.ReadNews, id) != player.ReadNews.end();
  return entry;
}

// The current news, oldest first as the server keeps them: a welcome, a tournament with a picture and a link, and
// the newest word on the sandbox. The picture comes from the sandbox's own HTTP side.
Ref<NewsList> News(CallContext& call) {
  const auto& player = call.CurrentPlayer();
  const DateTime now = call.Now();
  auto news = MakeRef<NewsList>();
  news->Messages.push_back(Entry(1, now, "Welcome to the sandbox", "Nothing here is real.", player));
  auto tournament =
      Entry(2, now, "The spring tournament",
            "Lords of every kingdom meet at the citadel. Bring your best troops and win a chest of gold.", player);
  const std::string& bundle = call.World().GameDataUrl();
  if (const auto at = bundle.find("/gd/"); at != std::string::npos)
    tournament->ImageUri = " " + bundle.substr(0, at) + "/news/citadel.png ";
  tournament->IsHaveButton = true;
  tournament->ButtonText = std::string("Read more");
  tournament->ButtonUri = std::string("https://example.org/tournament");
  news->Messages.push_back(tournament);
  news->Messages.push_back(
      Entry(3, now, "Marches are faster", "Every march of the sandbox now travels at ten seconds a cell.", player));
  return news;
}

// Older news, read or not, shown without pictures.
NewsList Archive(CallContext& call) {
  const auto& player = call.CurrentPlayer();
  const DateTime earlier = call.Now() - TimeSpan::FromDays(30);
  NewsList archive;
  archive.Messages.push_back(
      Entry(-2, earlier, "The sandbox opens", "The first kingdom is open to every player.", player));
  archive.Messages.push_back(Entry(-1, earlier, "Alliances arrive", "Silver Oaks takes new members.", player));
  return archive;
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

  table.On<rpc::GetActiveNews>([](CallContext& call, const Culture&) { return News(call); });
  table.On<rpc::GetArchivedNews>([](CallContext& call, const Culture&) { return Archive(call); });
  table.On<rpc::NewsRead>([](CallContext& call, const NewsId& id) {
    auto& read = call.CurrentPlayer().ReadNews;
    if (std::ranges::find(read, id.Id) == read.end()) read.push_back(id.Id);
    return Void{};
  });
}

}  // namespace orbisk::sandbox
