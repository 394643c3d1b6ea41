// Chat, moderation, private mail and news. The rooms are the world's (ChatRooms): read page by page, and a posted
// line goes to everyone in the room as the push the real server sends. A player banned from the chat posts only in
// his alliance's room.
#include <algorithm>
#include <cstddef>
#include <string>
#include <string_view>

#include "core/log.h"
#include "protocol/bool_acks.h"
#include "protocol/messages.h"
#include "sandbox/call_context.h"
#include "sandbox/chat_rooms.h"
#include "sandbox/handler_sets.h"
#include "sandbox/mailboxes.h"
#include "sandbox/starter_city.h"

namespace orbisk::sandbox {

namespace {

// Answers the chat, moderation, mail and news calls from state held by the world (rooms, players,
// alliances) and by the player's own record (mailbox, favourites, read news, chat status). Posting
// builds a line from the poster's card, completes it, stores it in a room and then pushes it to
// the players whom a predicate admits. Moderation checks the caller's role first, then resolves
// the reports on an account and, for a warning or a ban, replaces the chat status that posting
// consults. The helpers that go through UserOf need a current player with both State and UserInfo
// set.
const UserInfoCropped& UserOf(CallContext& call) { return *call.CurrentPlayer().State->UserInfo; }

// The members of the first kingdom's own alliance speak in its room and in the languages' rooms.
const ChatRooms::Members& SpeakersOf(CallContext& call, const std::string& language) {
  // Static because the function returns a reference, which must outlive the call. Both branches of
  // the conditional below have the same type, so neither list is copied.
  static const ChatRooms::Members kNone;
  const auto& members = call.World().Alliances().Fellowship(StarterCity::Kingdom).Played;
  // A language alone is enough to get the speakers. With no language, a player from outside the
  // starter kingdom gets the empty list.
  return !language.empty() || UserOf(call).KingdomId == StarterCity::Kingdom ? members : kNone;
}

// A language takes precedence over the kingdom: with one set, players of different kingdoms read
// the same room, and with none each reads the room of his own kingdom.
const ChatRooms::Lines& KingdomRoom(CallContext& call, const std::string& language) {
  const auto& members = SpeakersOf(call, language);
  if (!language.empty()) return call.World().Chat().Language(language, call.Now(), members);
  return call.World().Chat().Kingdom(UserOf(call).KingdomId, call.Now(), members);
}

// The id of the player's alliance's room; empty for a player in no alliance.
std::string AllianceRoomId(CallContext& call) {
  const auto& alliance = UserOf(call).AllianceInfo;
  // Either part may be missing. The empty string is the signal that AllianceRoom turns into a null
  // room.
  if (!alliance || !alliance->AllianceId) return {};
  // Kingdom 1 and alliance 27 give "1.27". The dot keeps that apart from kingdom 12 and alliance
  // 7, "12.7".
  return std::to_string(alliance->AllianceId->KingdomId) + "." + std::to_string(alliance->AllianceId->Id);
}

// Returns null for a player in no alliance. The reading handlers turn that into an empty page, and
// the posting handler into a refusal.
const ChatRooms::Lines* AllianceRoom(CallContext& call) {
  const std::string id = AllianceRoomId(call);
  if (id.empty()) return nullptr;
  // The non-empty id has already shown that AllianceInfo and AllianceId are set, so both are
  // dereferenced from here on without another check.
  const auto& alliance = UserOf(call).AllianceInfo;
  // Its members that the sandbox plays speak in it (an alliance a player founded has none until it lets one in), and
  // not before a player founded it.
  static const std::vector<Ref<UserInfoCropped>> kNobody;
  // Null when the world has no record of the alliance. The room then gets no speakers and a
  // default founding time.
  const auto* book = call.World().Alliances().Find(*alliance->AllianceId);
  return &call.World().Chat().Alliance(id, std::string(alliance->AllianceName.Value()), book ? book->Played : kNobody,
                                       call.Now(), book ? DateTime(book->Founded) : DateTime());
}

// An alliance id counts only together with its kingdom, so 1.27 and 2.27 are different alliances.
// Two players without an alliance do not match each other.
bool SameAlliance(const UserInfoCropped& a, const UserInfoCropped& b) {
  return a.AllianceInfo && b.AllianceInfo && a.AllianceInfo->AllianceId && b.AllianceInfo->AllianceId &&
         a.AllianceInfo->AllianceId->KingdomId == b.AllianceInfo->AllianceId->KingdomId &&
         a.AllianceInfo->AllianceId->Id == b.AllianceInfo->AllianceId->Id;
}

bool IsChatBanned(const Player& player, DateTime now) {
  const auto& status = player.State->ChatStatus;
  // A ban ends by the clock alone, and the stored role stays Banned afterwards. With UnbanTime
  // 1000 the player is banned at tick 999 and free at tick 1000.
  return status && status->Role == ChatRoleKind::Banned && now.Ticks() < status->UnbanTime;
}

// Moderation is for the moderators: any other account is refused, and the attempt is logged.
bool IsModerator(CallContext& call, std::string_view request) {
  // A player without a chat status counts as no moderator. The request name passed in serves only
  // the log line.
  const auto& status = call.CurrentPlayer().State->ChatStatus;
  if (status && status->Role == ChatRoleKind::Moderator) return true;
  Log::Warning(std::string(request) + " refused: account " + std::to_string(call.CurrentPlayer().Account.Id) +
               " is no chat moderator");
  return false;
}

// The player's card for the review; a lord that the sandbox does not play here gets a card of his name.
Ref<UserInfoCropped> CardOf(CallContext& call, std::int64_t userId, const std::string& name) {
  // For a player with a full state this is the card that his state itself holds, so callers should
  // treat it as read-only.
  if (auto* player = call.World().FindPlayer(userId); player && player->State && player->State->UserInfo)
    return player->State->UserInfo;
  auto card = MakeRef<UserInfoCropped>();
  card->UserId = MakeRef<UserId>();
  card->UserId->Id = userId;
  card->UserName = name;
  card->KingdomId = 1;
  return card;
}

// A new chat status for a player: kept, and pushed to him.
void SetChatStatus(CallContext& call, std::int64_t userId, ChatRoleKind role, std::int64_t unbanTicks) {
  auto* player = call.World().FindPlayer(userId);
  // An account that the world does not hold is passed over in silence. The moderation handlers
  // still answer true then, since the reports on that account have been resolved.
  if (!player || !player->State) return;
  // A fresh object replaces the old status as a whole, so nothing of the earlier role or end time
  // carries over.
  auto status = MakeRef<ChatStatus>();
  status->Role = role;
  // Zero means that the role has no end time, and the field is left at its default.
  if (unbanTicks) status->UnbanTime = unbanTicks;
  player->State->ChatStatus = status;
  call.World().PushTo<push::YouBannedFromChat>(call.CurrentPlayer().Account.Id, call.Pushes(), userId, status);
}

// The line to everyone in its room, the poster included.
template <class Method, class Member>
void PushToRoom(CallContext& call, const Ref<ChatMessageEntry>& line, Member isMember) {
  // The acting account is passed along with each push, next to the account that receives it.
  const std::int64_t self = call.CurrentPlayer().Account.Id;
  for (auto& [account, player] : call.World().Players()) {
    // The state and card are checked before isMember runs, because the predicate takes the card by
    // reference.
    if (!player.State || !player.State->UserInfo || !isMember(*player.State->UserInfo)) continue;
    // Each recipient is sent the same line object, so it has to be complete, VIP level included,
    // before this function is called.
    call.World().PushTo<Method>(self, call.Pushes(), account, line);
  }
}

Ref<NewsEntry> Entry(std::int64_t id, const DateTime& at, std::string title, std::string text, const Player& player) {
  auto entry = MakeRef<NewsEntry>();
  entry->NewsId = id;
  entry->TimeUtcTicks = at.Ticks();
  entry->Title = std::move(title);
  entry->FullDescription = std::move(text);
  // Worked out anew on each request from the ids that NewsRead collects. Current and archived news
  // share that one list, so an id used in both would mark two entries as read together.
  entry->IsRead = std::ranges::find(player.ReadNews, id) != player.ReadNews.end();
  return entry;
}

// The season of the northern kingdoms on that day: the tournament is named after it, as the entry is dated then.
std::string_view SeasonOf(const DateTime& day) {
  constexpr std::string_view kSeasons[] = {"winter", "spring", "summer", "autumn"};
  // The remainder moves December to 0, next to January and February, and the division then groups
  // by three: 12, 1 and 2 give 0 (winter), 3 gives 1 (spring), 11 gives 3 (autumn). The order of
  // the names above must match.
  return kSeasons[static_cast<std::size_t>(day.Month() % 12 / 3)];
}

// The current news, oldest first as the server keeps them: a welcome, the season's tournament with a picture and a
// link, and the newest word on the sandbox. The picture comes from the sandbox's own HTTP side.
Ref<NewsList> News(CallContext& call) {
  const auto& player = call.CurrentPlayer();
  // Read once, so that the three entries and the season's name all rest on the same moment.
  const DateTime now = call.Now();
  auto news = MakeRef<NewsList>();
  news->Messages.push_back(Entry(1, now, "Welcome to the sandbox", "Nothing here is real.", player));
  auto tournament =
      Entry(2, now, "The " + std::string(SeasonOf(now)) + " tournament",
            "Lords of every kingdom meet at the citadel. Bring your best troops and win a chest of gold.", player);
  const std::string& bundle = call.World().GameDataUrl();
  // The part of the bundle address before "/gd/" is the server's base, and the picture's path is
  // put after it. Without "/gd/" in the address the entry goes out with no picture.
  if (const auto at = bundle.find("/gd/"); at != std::string::npos)
    tournament->ImageUri = " " + bundle.substr(0, at) + "/news/citadel.png ";
  tournament->IsHaveButton = true;
  tournament->ButtonText = std::string("Read more");
  tournament->ButtonUri = std::string("https://example.org/tournament");
  news->Messages.push_back(tournament);
  news->Messages.push_back(Entry(3, now, "Marches keep together",
                                 "Every march of the sandbox now travels at the pace of its slowest troops.", player));
  return news;
}

// Older news, read or not, shown without pictures.
NewsList Archive(CallContext& call) {
  const auto& player = call.CurrentPlayer();
  // Counted back from the current time, so these entries are thirty days old whenever they are
  // asked for. Their negative ids keep them apart from the current news, 1 to 3.
  const DateTime earlier = call.Now() - TimeSpan::FromDays(30);
  NewsList archive;
  archive.Messages.push_back(
      Entry(-2, earlier, "The sandbox opens", "The first kingdom is open to every player.", player));
  archive.Messages.push_back(Entry(-1, earlier, "Alliances arrive", "Silver Oaks takes new members.", player));
  return archive;
}

}  // namespace

ORBISK_SANDBOX_HANDLERS(Social) {
  table.On<rpc::GetKingdomChat2>([](CallContext& call, const KingdomChatRequest& request) {
    // The request's BeforeTicks goes to the pager as it came; the room is chosen by language
    // first, then by kingdom.
    return ChatRooms::Page(KingdomRoom(call, std::string(request.Language.Value())), request.BeforeTicks);
  });
  table.On<rpc::GetAllianceChat>([](CallContext& call, const Void&) {
    const auto* room = AllianceRoom(call);
    // The first page has no earlier line to start from, so 0 is passed here, while the _Next call
    // passes the tick that the client sends.
    return room ? ChatRooms::Page(*room, 0) : ChatMessageList{};
  });
  table.On<rpc::GetAllianceChat_Next>([](CallContext& call, const TimeUtcTicks& before) {
    const auto* room = AllianceRoom(call);
    return room ? ChatRooms::Page(*room, before.UtcTicks) : ChatMessageList{};
  });
  table.On<rpc::PostKingdomChatMessage>([](CallContext& call, const ChatMessageRequest& request) {
    // Checked before anything is built or stored, so a refused line reaches neither the room nor
    // the other players.
    if (IsChatBanned(call.CurrentPlayer(), call.Now())) return BoolAcks::Of(false, ErrorMessageId::BannedFromChat);
    const std::string language(request.Language.Value());
    const UserInfoCropped& user = UserOf(call);
    auto line = ChatLineOf(user, std::string(request.Text.Value()), language, call.Now());
    // The VIP level sits in the player's state and not in the card given to ChatLineOf, so it is
    // added here, before the line is stored and pushed.
    if (const auto& vip = call.CurrentPlayer().State->VipStatus) line->VipLevel = vip->VipLevel;
    // Takes the same speakers as KingdomRoom does for reading, so that a room is given the same
    // members whichever call reaches it first.
    call.World().Chat().PostInKingdom(user.KingdomId, language, line, call.Now(), SpeakersOf(call, language));
    const std::int32_t kingdom = user.KingdomId;
    // A line with a language goes to players of every kingdom, one without only to the poster's
    // own. The lambda may capture by reference because PushToRoom finishes before the handler
    // returns.
    PushToRoom<push::KingdomChatMessageReceived>(
        call, line, [&](const UserInfoCropped& other) { return !language.empty() || other.KingdomId == kingdom; });
    return BoolAcks::Of(true);
  });
  table.On<rpc::PostAllianceChatMessage>([](CallContext& call, const ChatMessageRequest& request) {
    // This does more than test for an alliance: it hands the room's name, speakers and founding
    // time to the chat, while PostInAlliance below receives only the id and the line.
    if (!AllianceRoom(call)) return BoolAcks::Of(false, ErrorMessageId::InvalidRequest);
    const UserInfoCropped& user = UserOf(call);
    auto line = ChatLineOf(user, std::string(request.Text.Value()), {}, call.Now());
    if (const auto& vip = call.CurrentPlayer().State->VipStatus) line->VipLevel = vip->VipLevel;
    call.World().Chat().PostInAlliance(AllianceRoomId(call), line);
    // Membership is compared at the moment of posting, from the cards as they stand now.
    PushToRoom<push::AllianceChatMessageReceived>(
        call, line, [&](const UserInfoCropped& other) { return SameAlliance(user, other); });
    return BoolAcks::Of(true);
  });

  table.On<rpc::GetBannedChatUsers>([](CallContext& call, const Void&) {
    UsersWithNames reply;
    for (auto& [account, player] : call.World().Players()) {
      // Goes by the clock as posting does, so a player whose ban has run out is left off the list
      // even though his role still says Banned.
      if (!player.State || !player.State->UserInfo || !IsChatBanned(player, call.Now())) continue;
      auto user = MakeRef<UserWithName>();
      user->UserId = account;
      user->Name = player.State->UserInfo->UserName;
      reply.NamedUsers.push_back(user);
    }
    reply.Result = BoolAcks::Of(true);
    return reply;
  });
  table.On<rpc::CheatInstantChatRoleUpdate>([](CallContext& call, const CheatBanInfo& cheat) {
    // The role is given to the calling account itself, through the same path as a warning or a
    // ban, so the change is also pushed to the caller.
    SetChatStatus(call, call.CurrentPlayer().Account.Id, cheat.NewRole, 0);
    return BoolAcks::Of(true);
  });
  table.On<rpc::BlameMessageForModerator>([](CallContext& call, const ChatMessageInfo& info) {
    if (!info.Message || !info.Message->UserId) return BoolAcks::Of(false, ErrorMessageId::InvalidRequest);
    // A complaint that does not say which chat it is about is filed under the kingdom chat.
    const ChatKind chat = info.Info ? info.Info->Chat : ChatKind::Kingdom;
    call.World().Chat().AddBlame(*info.Message, call.CurrentPlayer().Account.Id, chat, call.Now(), info.Comment);
    return BoolAcks::Of(true);
  });
  table.On<rpc::BlameMessageForSupport>([](CallContext& call, const ChatMessageInfo& info) {
    if (!info.Message || !info.Message->UserId) return BoolAcks::Of(false, ErrorMessageId::InvalidRequest);
    // Only a log line is written. Unlike the complaint to a moderator, this adds no blame to the
    // chat.
    Log::Message("A chat line of account " + std::to_string(info.Message->UserId->Id) + " goes to support");
    return BoolAcks::Of(true);
  });
  table.On<rpc::GetChatModerationStatistics>([](CallContext& call, const Void&) {
    ChatModerationStatistics reply;
    if (!IsModerator(call, "GetChatModerationStatistics")) {
      reply.Result = BoolAcks::Of(false, ErrorMessageId::InvalidRequest);
      return reply;
    }
    // The same list that GetUserForBan takes its next case from, so the count and the cases agree.
    reply.UsersToResolveCount = static_cast<std::int32_t>(call.World().Chat().Reports(call.Now()).size());
    reply.Result = BoolAcks::Of(true);
    return reply;
  });
  table.On<rpc::GetUserForBan>([](CallContext& call, const ModeratorChat&) {
    ChatBlame reply;
    if (!IsModerator(call, "GetUserForBan")) {
      reply.Result = BoolAcks::Of(false, ErrorMessageId::InvalidRequest);
      return reply;
    }
    auto& reports = call.World().Chat().Reports(call.Now());
    // An empty list gets the same error as a caller who is no moderator; only the log tells the
    // two apart.
    if (reports.empty()) {
      reply.Result = BoolAcks::Of(false, ErrorMessageId::InvalidRequest);
      return reply;
    }
    // The front report is read but not removed. It is Resolve, called by the warn, ban, pass and
    // disapprove handlers, that settles a case.
    const auto& next = reports.front();
    reply.Blames = next.Blames;
    reply.UserInfo = CardOf(call, next.UserId, next.Name);
    reply.Result = BoolAcks::Of(true);
    return reply;
  });
  table.On<rpc::InstantChatWarn>([](CallContext& call, const BanInfo& warning) {
    // The role is tested first, so an attempt by another account is logged even when the request
    // names no user.
    if (!IsModerator(call, "InstantChatWarn") || !warning.UserId)
      return BoolAcks::Of(false, ErrorMessageId::InvalidRequest);
    call.World().Chat().Resolve(warning.UserId->Id, call.Now());
    // The warning replaces the whole status, so warning a player whose ban is still running also
    // ends that ban.
    SetChatStatus(call, warning.UserId->Id, ChatRoleKind::Warned, 0);
    return BoolAcks::Of(true);
  });
  table.On<rpc::InstantChatBan>([](CallContext& call, const BanInfo& ban) {
    // A span of zero or less is refused, as such a ban would be over at the moment it was set.
    if (!IsModerator(call, "InstantChatBan") || !ban.UserId || ban.TimeSpan <= 0)
      return BoolAcks::Of(false, ErrorMessageId::InvalidRequest);
    const std::int64_t userId = ban.UserId->Id;
    call.World().Chat().Resolve(userId, call.Now());
    // The request carries a duration, while the status keeps an absolute end: at tick 1000 a span
    // of 500 gives 1500.
    const std::int64_t until = (call.Now() + TimeSpan::FromTicks(ban.TimeSpan)).Ticks();
    SetChatStatus(call, userId, ChatRoleKind::Banned, until);
    // Everyone learns of the ban: the rooms mark the player's lines and show the notice.
    auto info = MakeRef<ChatStatusChangedInfo>();
    info->Status = MakeRef<ChatStatus>();
    info->Status->Role = ChatRoleKind::Banned;
    info->Status->UnbanTime = until;
    info->User = MakeRef<UserWithName>();
    info->User->UserId = userId;
    const auto* banned = call.World().FindPlayer(userId);
    // A lord without a player record is named from the chat instead, so the notice can still carry
    // a name.
    info->User->Name = banned && banned->State && banned->State->UserInfo
                           ? std::string(banned->State->UserInfo->UserName.Value())
                           : call.World().Chat().NameOf(userId);
    const std::int64_t self = call.CurrentPlayer().Account.Id;
    // Goes to players of all kingdoms and alliances, the moderator and the banned player included.
    // The banned player has by now also had his own push from SetChatStatus.
    for (auto& [account, player] : call.World().Players()) {
      if (player.State && player.State->UserInfo)
        call.World().PushTo<push::ChatStatusChanged>(self, call.Pushes(), account, info);
    }
    return BoolAcks::Of(true);
  });
  table.On<rpc::PassModerationToSupport>([](CallContext& call, const UserId& user) {
    if (!IsModerator(call, "PassModerationToSupport")) return BoolAcks::Of(false, ErrorMessageId::InvalidRequest);
    // Settles the reports without touching the player's chat status. DisaproveChatBan does the
    // same.
    call.World().Chat().Resolve(user.Id, call.Now());
    return BoolAcks::Of(true);
  });
  table.On<rpc::DisaproveChatBan>([](CallContext& call, const UserId& user) {
    if (!IsModerator(call, "DisaproveChatBan")) return BoolAcks::Of(false, ErrorMessageId::InvalidRequest);
    call.World().Chat().Resolve(user.Id, call.Now());
    return BoolAcks::Of(true);
  });
  table.On<rpc::ClosedBlameResolveWindow>([](CallContext&, const Void&) { return Void{}; });

  table.On<rpc::GetPrivateMailbox>([](CallContext& call, const Void&) { return Mailboxes::Of(call); });
  table.On<rpc::GetPrivateMailList>([](CallContext& call, const UserId& id) {
    Mailboxes::Of(call);
    // A held conversation is returned as it is, and reading it does not clear its unread count;
    // the two mark-as-read calls do that.
    if (auto held = Mailboxes::Find(call.CurrentPlayer(), id.Id)) return *held;
    // A conversation not begun yet is named after the other player, as the held ones are.
    PrivateMailList empty;
    // This list is only returned, not added to the mailbox, so opening an empty conversation
    // leaves no trace. Without a record for the other player it carries just his id.
    empty.SecondUserId = MakeRef<UserId>(id);
    if (const auto record = Mailboxes::RecordOf(call, id.Id)) {
      empty.SecondUserName = std::string(record->UserName.Value());
      empty.UserAvatarInfo = record->UserAvatarInfo;
    }
    return empty;
  });
  table.On<rpc::MarkPrivateMailListAsRead>([](CallContext& call, const UserId& id) {
    // A conversation that is not held is ignored and the answer is still true, so repeating the
    // call does no harm.
    if (auto held = Mailboxes::Find(call.CurrentPlayer(), id.Id)) held->UnreadMessages = 0;
    return BoolAcks::Of(true);
  });
  table.On<rpc::MarkPrivateMailListsAsRead>([](CallContext& call, const UserIds& ids) {
    for (const std::int64_t id : ids.Ids)
      if (auto held = Mailboxes::Find(call.CurrentPlayer(), id)) held->UnreadMessages = 0;
    return BoolAcks::Of(true);
  });
  table.On<rpc::RemovePrivateMailList>([](CallContext& call, const UserId& id) {
    // Only the caller's own mailbox changes. An entry without a SecondUserId never matches and
    // stays.
    std::erase_if(call.CurrentPlayer().Mailbox, [&](const Ref<PrivateMailList>& held) {
      return held->SecondUserId && held->SecondUserId->Id == id.Id;
    });
    return BoolAcks::Of(true);
  });
  table.On<rpc::RemovePrivateMailLists>([](CallContext& call, const UserIds& ids) {
    std::erase_if(call.CurrentPlayer().Mailbox, [&](const Ref<PrivateMailList>& held) {
      return held->SecondUserId && std::ranges::find(ids.Ids, held->SecondUserId->Id) != ids.Ids.end();
    });
    return BoolAcks::Of(true);
  });
  table.On<rpc::PostPrivateMail>([](CallContext& call, const PrivateMailRequest& request) {
    if (!request.ToUserId) return Ack(false, ErrorMessageId::InvalidRequest);
    return Mailboxes::Post(call, request.ToUserId->Id, std::string(request.Text.Value()));
  });
  // The favourites: players the player has marked, listed with their records.
  table.On<rpc::GetFavoriteUsers>([](CallContext& call, const Void&) {
    FavoriteUsersList list;
    // An id without a record is left out of the reply but stays among the favourites, so the list
    // may be shorter than what is stored.
    for (const std::int64_t id : call.CurrentPlayer().Favorites)
      if (auto user = Mailboxes::RecordOf(call, id)) list.Users.push_back(user);
    return list;
  });
  table.On<rpc::AddUserToFavorites>([](CallContext& call, const UserId& id) {
    auto& favorites = call.CurrentPlayer().Favorites;
    if (id.Id == call.CurrentPlayer().Account.Id) return BoolAcks::Of(false, ErrorMessageId::IncorrectUserId);
    // Adding a player twice succeeds and keeps one entry, so the order is that of the first
    // marking.
    if (std::ranges::find(favorites, id.Id) == favorites.end()) favorites.push_back(id.Id);
    return BoolAcks::Of(true);
  });
  table.On<rpc::RemoveUserFromFavorites>([](CallContext& call, const UserId& id) {
    std::erase(call.CurrentPlayer().Favorites, id.Id);
    return BoolAcks::Of(true);
  });

  // The culture is not used: both news lists are in English whatever the client asks for.
  table.On<rpc::GetActiveNews>([](CallContext& call, const Culture&) { return News(call); });
  table.On<rpc::GetArchivedNews>([](CallContext& call, const Culture&) { return Archive(call); });
  table.On<rpc::NewsRead>([](CallContext& call, const NewsId& id) {
    auto& read = call.CurrentPlayer().ReadNews;
    // Each id is kept once, however often the client reports it. Entry looks it up here the next
    // time either list is built.
    if (std::ranges::find(read, id.Id) == read.end()) read.push_back(id.Id);
    return Void{};
  });
}

}  // namespace orbisk::sandbox
