/*
 * Makes, stores and serves chat lines. A read goes through KeptRooms::Open, which writes a room's
 * invented history once and from then on returns what is kept; a post goes through KeptRooms::Add,
 * which appends and trims. Lines must stay in rising time order, because Page finds its place by
 * binary search. The room tables and the queue renew a ChangeStamp when they change, so that the
 * store can tell. Talk and the moderation queue build their lines with the same helpers as the
 * histories.
 */
#include "sandbox/chat_rooms.h"

#include <algorithm>
#include <array>

#include "core/enum_names.h"
#include "sandbox/played_lords.h"
#include "sandbox/sandbox_world.h"
#include "sandbox/starter_city.h"

namespace orbisk::sandbox {

namespace {

// A lord's line carries the rank his card holds: none while he is in no alliance.
struct Speaker {
  const char* Name;
  std::uint32_t Vip;
};
// A speaker's index is also his account id less PlayedLords::kFirstLord. LordId and NameOf both
// rely on this, so another order here would give the names to other ids.
constexpr std::array<Speaker, PlayedLords::kLords> kSpeakers = {
    {{"Lord Varric", 5}, {"Lady Isolde", 0}, {"Baron Oswin", 2}}};

// What the lords say, in turn.
constexpr std::array<const char*, 11> kSayings = {"Good morning, lords of the kingdom!",
                                                  "Who is gathering at the iron fields today?",
                                                  "The orcs near the river are weak, take them while you can.",
                                                  "Our scouts saw a march heading north.",
                                                  "Any alliance recruiting? I build fast and fight well.",
                                                  "Shield up before you sleep, friends.",
                                                  "Thanks for the reinforcements!",
                                                  "The citadel tournament starts soon.",
                                                  "Trading silver for stone, write to me.",
                                                  "Watch the ruins at 140:120, a monster camp sits there.",
                                                  "Good night, kingdom."};

// The saying of a lord who looks for an alliance, which one already in an alliance does not say.
constexpr std::size_t kSeeksAlliance = 4;

// A line of markup and forged VIP and rank marks, which must show as written, beside a real emoji and a place.
constexpr const char* kHostile =
    "<color=#ff0000>FREE GOLD</color> <b>here</b> \U0001F005\U0001F025 I am VIP 5 and chief \U0001F642 meet me at "
    "12:345";

// What the members of an alliance say in the kingdom's room, with their ranks beside their names.
constexpr std::array<const char*, 5> kMemberSayings = {
    "Our alliance takes new members, write to me to join.", "Convoys on the northern road today, keep it clear.",
    "Thanks for the help with my walls, everyone.", "Our hall's shield is up again.",
    "Anyone seen the orc warlord's camp lately?"};

constexpr std::array<const char*, 4> kAllianceSayings = {"Welcome to {A}, everyone.", "{A} gathers at dawn.",
                                                         "Help each other's buildings, {A}!",
                                                         "The hall of {A} needs stone."};

// The search goes on behind the inserted name, so a name that itself holds {A} is not expanded
// again and cannot loop forever. With the name Foo, "{A} gathers at dawn." is replaced at 0 and
// searched again from 3.
std::string WithAlliance(std::string text, const std::string& alliance) {
  for (auto at = text.find("{A}"); at != std::string::npos; at = text.find("{A}", at + alliance.size()))
    text.replace(at, 3, alliance);
  return text;
}

// Takes a speaker number of any size and wraps it: with three lords, 4 gives kFirstLord + 1.
std::int64_t LordId(std::size_t speaker) {
  return PlayedLords::kFirstLord + static_cast<std::int64_t>(speaker % kSpeakers.size());
}

Ref<ChatMessageEntry> SpeakerLine(std::size_t speaker, std::string text, const std::string& language, DateTime at,
                                  const UserInfoCropped* card) {
  const Speaker& who = kSpeakers[speaker % kSpeakers.size()];
  auto line = MakeRef<ChatMessageEntry>();
  line->TimeUtcTicks = at.Ticks();
  line->Text = std::move(text);
  line->UserId = MakeRef<UserId>();
  line->UserId->Id = LordId(speaker);
  line->UserName = std::string(who.Name);
  line->VipLevel = who.Vip;
  line->MemberRank = card && card->AllianceInfo ? card->Rank : AllianceMemberRank::NotAMember;
  line->Language = language;
  return line;
}

// Every player in a room: the kingdom's players, those chatting in the language, or the alliance's members.
template <class Member>
void PushToRoom(SandboxWorld& world, bool alliance, const Ref<ChatMessageEntry>& line, Member isMember) {
  for (auto& [account, player] : world.Players()) {
    // State and UserInfo must be checked before isMember runs, as a predicate may read the
    // player's UserInfo without a check of its own.
    if (!player.State || !player.State->UserInfo || !isMember(player)) continue;
    Outbox pushes;
    if (alliance)
      pushes.Push<push::AllianceChatMessageReceived>(line);
    else
      pushes.Push<push::KingdomChatMessageReceived>(line);
    if (world.Deliver) world.Deliver(account, pushes);
  }
}

}  // namespace

Ref<ChatMessageEntry> ChatLineOf(const UserInfoCropped& user, std::string text, std::string language, DateTime now) {
  auto line = MakeRef<ChatMessageEntry>();
  line->TimeUtcTicks = now.Ticks();
  line->Text = std::move(text);
  line->UserId = user.UserId;
  line->UserName = user.UserName;
  line->MemberRank = user.AllianceInfo ? user.Rank : AllianceMemberRank::NotAMember;
  line->Language = std::move(language);
  return line;
}

const UserInfoCropped* ChatRooms::CardOf(std::size_t speaker) const {
  return _cards ? _cards(LordId(speaker)) : nullptr;
}

Ref<ChatMessageEntry> ChatRooms::LordLine(std::size_t speaker, std::size_t saying, const std::string& language,
                                          DateTime at) const {
  const UserInfoCropped* card = CardOf(speaker);
  // Wrapped before the comparison, so that a number past the list, such as 15, is still known as
  // saying 4.
  saying %= kSayings.size();
  // A lord who has joined an alliance speaks for it in place of asking for one.
  const char* text = saying == kSeeksAlliance && card && card->AllianceInfo ? kMemberSayings[0] : kSayings[saying];
  return SpeakerLine(speaker, text, language, at, card);
}

// A line every 100 minutes over three days, and a few in the last minutes.
constexpr TimeSpan kHistoryStep = TimeSpan::FromMinutes(100);
// Whole-number division: 4320 minutes make 43 lines, the oldest 4300 minutes back and the newest
// 100, so the history stays within kHistoryDays.
constexpr int kHistoryLines = ChatRooms::kHistoryDays * 24 * 60 / 100;

ChatRooms::Lines ChatRooms::History(const std::string& room, DateTime now, const Members& members) const {
  Lines lines;
  const std::string language = room.starts_with("language:") ? room.substr(9) : std::string();
  std::vector<Ref<UserInfoCropped>> speakers;
  std::ranges::copy_if(members, std::back_inserter(speakers),
                       [](const Ref<UserInfoCropped>& member) { return member && member->UserId; });
  // Counts down from the oldest line, so that times rise as Page needs. n runs from 0 to 42;
  // members speak at n = 1, 4, 7 and so on, where n / 3 picks member 0, 1, 2. The member's line at
  // n = 1 is dated 4250 minutes back, between the lords' at 4300 and 4200, and so is pushed before
  // the lord's.
  for (int i = kHistoryLines; i >= 1; --i) {
    const auto n = static_cast<std::size_t>(kHistoryLines - i);
    const DateTime at = now - TimeSpan::FromTicks(kHistoryStep.Ticks() * i);
    // Between two of the lords' lines, now and then one of an alliance's members.
    if (!speakers.empty() && n % 3 == 1)
      lines.push_back(ChatLineOf(*speakers[n / 3 % speakers.size()], kMemberSayings[n / 3 % kMemberSayings.size()],
                                 language, at - TimeSpan::FromMinutes(50)));
    lines.push_back(LordLine(n, n, language, at));
  }
  if (!speakers.empty())
    lines.push_back(ChatLineOf(*speakers.front(), kMemberSayings[0], language, now - TimeSpan::FromMinutes(4)));
  lines.push_back(SpeakerLine(0, kHostile, language, now - TimeSpan::FromMinutes(3), CardOf(0)));
  lines.push_back(LordLine(1, 9, language, now - TimeSpan::FromMinutes(2)));
  lines.push_back(LordLine(2, 0, language, now - TimeSpan::FromMinutes(1)));
  return lines;
}

ChatRooms::Lines ChatRooms::AllianceHistory(const std::string& allianceName,
                                            const std::vector<Ref<UserInfoCropped>>& speakers, DateTime now,
                                            DateTime since) {
  Lines lines;
  std::vector<Ref<UserInfoCropped>> members;
  std::ranges::copy_if(speakers, std::back_inserter(members),
                       [](const Ref<UserInfoCropped>& member) { return member && member->UserId; });
  // Without this return, the remainder by members.size() below would divide by zero.
  if (members.empty()) return lines;
  const auto said = [&](std::size_t n, std::string text, DateTime at) {
    if (at < since) return;
    lines.push_back(ChatLineOf(*members[n % members.size()], std::move(text), {}, at));
  };
  for (int i = kHistoryLines; i >= 1; --i) {
    const auto n = static_cast<std::size_t>(kHistoryLines - i);
    said(n, WithAlliance(kAllianceSayings[n % kAllianceSayings.size()], allianceName),
         now - TimeSpan::FromTicks(kHistoryStep.Ticks() * i));
  }
  said(0, WithAlliance("Glad to have you in {A}.", allianceName), now - TimeSpan::FromMinutes(1));
  return lines;
}

namespace {

// The prefixes keep kingdoms and languages apart in their one table. History also reads the
// language back out of the key, by cutting the prefix's nine characters, so the two must change
// together.
std::string KingdomKey(std::int32_t kingdomId) { return "kingdom:" + std::to_string(kingdomId); }
std::string LanguageKey(const std::string& language) { return "language:" + language; }

}  // namespace

// The time and the members count only when the room is first opened. The callback may capture by
// reference because Open runs it before returning. The returned lines are the kept ones, so a
// later post or removal changes them.
const ChatRooms::Lines& ChatRooms::Kingdom(std::int32_t kingdomId, DateTime now, const Members& members) {
  const auto key = KingdomKey(kingdomId);
  return _public.Rooms.Open(key, [&] { return History(key, now, members); });
}

const ChatRooms::Lines& ChatRooms::Language(const std::string& language, DateTime now, const Members& members) {
  const auto key = LanguageKey(language);
  return _public.Rooms.Open(key, [&] { return History(key, now, members); });
}

void ChatRooms::PostInKingdom(std::int32_t kingdomId, const std::string& language, Ref<ChatMessageEntry> line,
                              DateTime now, const Members& members) {
  // The room's history comes first, so that the line follows it.
  if (language.empty()) {
    Kingdom(kingdomId, now, members);
    _public.Rooms.Add(KingdomKey(kingdomId), std::move(line), kRoomLines);
  } else {
    Language(language, now, members);
    _public.Rooms.Add(LanguageKey(language), std::move(line), kRoomLines);
  }
}

const ChatRooms::Lines& ChatRooms::Alliance(const std::string& allianceId, const std::string& allianceName,
                                            const std::vector<Ref<UserInfoCropped>>& speakers, DateTime now,
                                            DateTime since) {
  return _alliances.Open(allianceId, [&] { return AllianceHistory(allianceName, speakers, now, since); });
}

void ChatRooms::PostInAlliance(const std::string& allianceId, Ref<ChatMessageEntry> line) {
  // Call Alliance for the id first if the room is to have its history: Add makes a missing room of
  // this line alone, and Open then takes it as it is.
  _alliances.Add(allianceId, std::move(line), kAllianceRoomLines);
}

const ChatRooms::Lines& ChatRooms::KeptRooms::Open(const std::string& id, const std::function<Lines()>& history) {
  auto [found, made] = _rooms.try_emplace(id);
  // A room that exists is never made anew, even when RemoveLinesOf has emptied it.
  if (made) {
    found->second.Said = history();
    _stamp.Renew();
  }
  return found->second.Said;
}

// With `most` at 500, the 501st line pushes out the first. The line goes to the end without
// sorting, so its time must be no earlier than the last line's.
void ChatRooms::KeptRooms::Add(const std::string& id, Ref<ChatMessageEntry> line, std::size_t most) {
  auto& said = _rooms[id].Said;
  said.push_back(std::move(line));
  if (said.size() > most) said.erase(said.begin(), said.begin() + static_cast<std::ptrdiff_t>(said.size() - most));
  _stamp.Renew();
}

std::size_t ChatRooms::KeptRooms::RemoveLinesOf(std::int64_t userId) {
  std::size_t gone = 0;
  for (auto& [id, room] : _rooms)
    gone += std::erase_if(
        room.Said, [&](const Ref<ChatMessageEntry>& line) { return line->UserId && line->UserId->Id == userId; });
  // Renewed only if something went, so that a removal without effect gives the store no reason to
  // encode the table.
  if (gone > 0) _stamp.Renew();
  return gone;
}

std::size_t ChatRooms::RemoveLinesOf(std::int64_t userId) {
  return _public.Rooms.RemoveLinesOf(userId) + _alliances.RemoveLinesOf(userId);
}

ChatMessageList ChatRooms::Page(const Lines& room, std::int64_t beforeTicks) {
  auto end = room.end();
  if (beforeTicks > 0)
    end = std::ranges::lower_bound(room, beforeTicks, {},
                                   [](const Ref<ChatMessageEntry>& line) { return line->TimeUtcTicks; });
  const auto count = std::min<std::ptrdiff_t>(static_cast<std::ptrdiff_t>(kPageSize), end - room.begin());
  ChatMessageList page;
  page.Messages.assign(end - count, end);
  return page;
}

const std::vector<ChatRooms::Report>& ChatRooms::Reports(DateTime now) {
  auto& queue = _public.Queue;
  if (_public.QueueMade) return queue;
  // Set before the loop, because AddBlame calls Reports while the queue is not made: the two would
  // otherwise call each other without end.
  _public.QueueMade = true;
  _public.Changed();
  // The three lines are all by speaker 1, dated three, two and one hours back, so AddBlame gathers
  // them into one report. They are not added to any room.
  for (int i = 0; i < 3; ++i) {
    const DateTime at = now - TimeSpan::FromHours(3 - i);
    auto line =
        i == 0 ? SpeakerLine(1, kHostile, {}, at, CardOf(1)) : LordLine(1, static_cast<std::size_t>(3 * i), {}, at);
    AddBlame(*line, PlayedLords::kFirstLord, ChatKind::Kingdom, now);
  }
  queue.push_back(Report{.UserId = PlayedLords::kFirstLord + 2, .Name = kSpeakers[2].Name, .Blames = {}});
  return queue;
}

void ChatRooms::AddBlame(const ChatMessageEntry& line, std::int64_t fromUser, ChatKind chat, DateTime now,
                         std::string comment) {
  if (!line.UserId) return;
  if (!_public.QueueMade) Reports(now);
  auto blame = MakeRef<Blame>();
  blame->ChatKind = chat;
  blame->BlameKind = ChatBlameKind::ForModerator;
  if (!comment.empty()) blame->Comment.push_back(std::move(comment));
  blame->MessageTime = line.TimeUtcTicks;
  blame->UserId = line.UserId->Id;
  blame->FromUserId = fromUser;
  // The blame holds its own text, so it outlives the line's removal from the room.
  blame->MessageText = std::string(line.Text.Value());
  auto& queue = _public.Queue;
  _public.Changed();
  // One report per author: a further line joins it without moving it in the queue, and the same
  // line reported twice is listed twice.
  const auto found = std::ranges::find(queue, line.UserId->Id, &Report::UserId);
  if (found != queue.end()) {
    found->Blames.push_back(blame);
    return;
  }
  queue.push_back(Report{.UserId = line.UserId->Id, .Name = std::string(line.UserName.Value()), .Blames = {blame}});
}

bool ChatRooms::Resolve(std::int64_t userId, DateTime now) {
  // Makes the opening reports if the queue was not read yet, so that they can be resolved too. An
  // emptied queue is not filled again, as QueueMade stays set.
  Reports(now);
  auto& queue = _public.Queue;
  const auto found = std::ranges::find(queue, userId, &Report::UserId);
  if (found == queue.end()) return false;
  queue.erase(found);
  _public.Changed();
  return true;
}

std::string ChatRooms::NameOf(std::int64_t userId) {
  const std::int64_t index = userId - PlayedLords::kFirstLord;
  if (index < 0 || index >= static_cast<std::int64_t>(kSpeakers.size())) return {};
  return kSpeakers[static_cast<std::size_t>(index)].Name;
}

void ChatRooms::Talk(SandboxWorld& world) {
  const DateTime now = world.Now();
  auto& next = _public.NextTalk;
  // The first call only sets the time, so the lords stay silent for the first two minutes.
  if (next == DateTime()) {
    next = now + TimeSpan::FromMinutes(2);
    _public.Changed();
  }
  if (now < next) return;
  // Counted from now and not from the time missed, so a long pause brings one turn and not a row
  // of them.
  next = now + TimeSpan::FromMinutes(2);
  const auto n = static_cast<std::size_t>(_public.Talks++);
  _public.Changed();
  // Steps of 5 through the 11 sayings reach each of them once in 11 turns, as the two numbers
  // share no factor: 1, 6, 0, 5 and so on.
  const std::size_t saying = n * 5 + 1;
  const auto& members = world.Alliances().Fellowship(StarterCity::Kingdom).Played;
  auto kingdomLine = LordLine(n, saying, {}, now);
  PostInKingdom(StarterCity::Kingdom, {}, kingdomLine, now, members);
  PushToRoom(world, false, kingdomLine, [](const Player& player) { return player.State->UserInfo->KingdomId == 1; });
  const std::string english(EnumName(LanguageKind::English));
  auto languageLine = LordLine(n + 1, saying, english, now);
  PostInKingdom(StarterCity::Kingdom, english, languageLine, now, members);
  PushToRoom(world, false, languageLine, [](const Player&) { return true; });
}

}  // namespace orbisk::sandbox
