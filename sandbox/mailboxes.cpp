/*
 * Keeps private letters as conversations in each player's Mailbox and turns them into the
 * protocol's mailbox, entries and notices. Post is the writing path: it checks the recipient,
 * appends the entry to the sender's conversation, and then either fills the other account's
 * conversation or has a lord answer. Of is the reading path, and it also seeds the first letters,
 * once for each player, under the MailGiven flag. Both rely on With to make a conversation that is
 * not there yet.
 */
#include "sandbox/mailboxes.h"

#include <algorithm>
#include <array>

#include "sandbox/call_context.h"
#include "sandbox/chat_rooms.h"
#include "sandbox/known_players.h"
#include "sandbox/played_lords.h"
#include "sandbox/sandbox_world.h"

namespace orbisk::sandbox::Mailboxes {

namespace {

// What a lord answers, in turn.
constexpr std::array<const char*, 4> kAnswers = {
    "Well met! My scouts will watch the roads for you.",
    "Send word before you march, and my troops will join yours.",
    "The orcs by the river grow bold. Shall we clear them together?",
    "Our alliance could use a lord like you. Think about it.",
};

// The lords' ids run on from kFirstLord without a gap, and the upper bound is exclusive.
bool IsLord(std::int64_t id) {
  return id >= PlayedLords::kFirstLord && id < PlayedLords::kFirstLord + PlayedLords::kLords;
}

// A lord who has been made is a Player of the world as well, so FindPlayer alone cannot tell him
// from an account. Post needs this test to keep a second copy only for accounts.
bool IsAccount(SandboxWorld& world, std::int64_t id) {
  return std::ranges::any_of(world.Accounts().Accounts(), [id](const Account& account) { return account.Id == id; });
}

Ref<PrivateMailEntry> EntryOf(std::int64_t from, const std::string& text, DateTime at) {
  auto entry = MakeRef<PrivateMailEntry>();
  entry->TimeUtcTicks = at.Ticks();
  entry->Text = text;
  entry->SenderUserId = MakeRef<UserId>();
  entry->SenderUserId->Id = from;
  return entry;
}

// The notice shares the entry's SenderUserId object, while the recipient's id is made new because
// an entry does not hold it.
PrivateMailNotification NoticeOf(const PrivateMailEntry& entry, std::int64_t to, std::string fromName) {
  PrivateMailNotification mail;
  mail.TimeUtcTicks = entry.TimeUtcTicks;
  mail.Text = entry.Text;
  mail.FromUserId = entry.SenderUserId;
  mail.ToUserId = MakeRef<UserId>();
  mail.ToUserId->Id = to;
  mail.FromUserName = std::move(fromName);
  return mail;
}

// A blacklist entry that lacks its user or id is passed over and blocks nobody.
bool Blocks(const Player& player, std::int64_t sender) {
  return std::ranges::any_of(player.Blacklist, [sender](const Ref<BannedUser>& banned) {
    return banned && banned->User && banned->User->UserId && banned->User->UserId->Id == sender;
  });
}

// A message from the lord to the player, kept on the player's side (a lord keeps no mailbox).
void LordWrites(CallContext& call, Player& player, std::int64_t lord, const std::string& text, DateTime at, bool push) {
  auto conversation = With(call, player, lord);
  auto entry = EntryOf(lord, text, at);
  conversation->Messages.push_back(entry);
  // Only received messages raise the count; Post leaves the sender's own conversation at its old
  // number.
  ++conversation->UnreadMessages;
  // The seeded letters pass false, since they reach the player inside the mailbox that Of is about
  // to return.
  if (push)
    call.Push<push::PrivateMailReceived>(
        NoticeOf(*entry, player.Account.Id, std::string(conversation->SecondUserName.Value())));
}

}  // namespace

std::int64_t Writer() { return PlayedLords::kFirstLord + 1; }

// Tries the known players first, then the alliances' played members, and last a bare record with
// only an id and a name for a lord. Post takes null to mean that nobody can be written to under
// this id.
Ref<UserInfoCropped> RecordOf(CallContext& call, std::int64_t id) {
  for (const auto& user : KnownPlayers(call))
    if (user->UserId && user->UserId->Id == id) return user;
  // The chiefs and members of the alliances the sandbox plays take letters too.
  if (auto played = call.World().Alliances().PlayedRecord(id)) return played;
  if (IsLord(id)) {
    // A lord not made yet still has his name from the chat.
    auto record = MakeRef<UserInfoCropped>();
    record->UserId = MakeRef<UserId>();
    record->UserId->Id = id;
    record->UserName = ChatRooms::NameOf(id);
    return record;
  }
  return nullptr;
}

Ref<PrivateMailList> Find(Player& player, std::int64_t other) {
  const auto found = std::ranges::find_if(player.Mailbox, [other](const Ref<PrivateMailList>& conversation) {
    return conversation && conversation->SecondUserId && conversation->SecondUserId->Id == other;
  });
  return found == player.Mailbox.end() ? nullptr : *found;
}

// The name and the avatar are taken once, when the conversation is made, and are not refreshed
// here later. For an id without a record the conversation is still made, with the id alone, so a
// caller that must refuse strangers checks RecordOf first, as Post does.
Ref<PrivateMailList> With(CallContext& call, Player& player, std::int64_t other) {
  if (auto held = Find(player, other)) return held;
  auto conversation = MakeRef<PrivateMailList>();
  conversation->SecondUserId = MakeRef<UserId>();
  conversation->SecondUserId->Id = other;
  if (const auto record = RecordOf(call, other)) {
    conversation->SecondUserName = std::string(record->UserName.Value());
    conversation->UserAvatarInfo = record->UserAvatarInfo;
  }
  player.Mailbox.push_back(conversation);
  return conversation;
}

PrivateMailbox Of(CallContext& call) {
  Player& player = call.CurrentPlayer();
  if (!player.MailGiven) {
    player.MailGiven = true;
    const DateTime now = call.Now();
    // The letters are the lords' alone: the player has written nothing yet. Each is dated back from now, but no
    // earlier than the account's making (a moment apart there, in the same order): nobody writes to a lord who is
    // not there yet.
    const auto sent = [&, made = player.Account.CreatedAt](TimeSpan ago, int order) {
      const DateTime at = now - ago;
      // For an account made two hours ago, the letters of 50 and 26 hours ago move to 0 and 1 ms
      // after its making, while the one of an hour ago keeps its date. A creation time of zero or
      // less sets no lower limit.
      if (made <= 0 || at.Ticks() >= made) return at;
      // The minimum with now keeps a letter out of the future when the account is younger than the
      // added milliseconds.
      return DateTime(std::min(now.Ticks(), made + TimeSpan::FromMilliseconds(order).Ticks()));
    };
    const std::int64_t lord = Writer();
    LordWrites(call, player, lord, "Greetings, neighbour! Our cities stand close to each other.",
               sent(TimeSpan::FromHours(26), 1), false);
    LordWrites(call, player, lord, "The iron fields between us are rich enough for both. Write to me when you march.",
               sent(TimeSpan::FromHours(1), 2), false);
    // LordWrites has counted both letters as unread; this leaves one.
    With(call, player, lord)->UnreadMessages = 1;
    // An older letter from another lord, read already; it keeps its line break.
    const std::int64_t baron = Writer() + 1;
    LordWrites(call, player, baron, "The roads to the east are safe again.\nThe river crossing is open.",
               sent(TimeSpan::FromHours(50), 0), false);
    With(call, player, baron)->UnreadMessages = 0;
  }
  PrivateMailbox mailbox;
  mailbox.Inbox = player.Mailbox;
  // The total is summed afresh for each answer, so only the conversations' own counts have to be
  // kept right.
  for (const auto& conversation : player.Mailbox) mailbox.UnreadMessages += conversation->UnreadMessages;
  return mailbox;
}

BoolAck Post(CallContext& call, std::int64_t to, const std::string& text) {
  Player& player = call.CurrentPlayer();
  const std::int64_t self = player.Account.Id;
  // All refusals come before the first change, so a refused letter leaves both mailboxes as they
  // were and pushes nothing.
  if (text.empty() || to == self) return Ack(false, ErrorMessageId::InvalidRequest);
  if (!RecordOf(call, to)) return Ack(false, ErrorMessageId::IncorrectUserId);
  SandboxWorld& world = call.World();
  // Stays null for a lord and for an alliance's played member. A letter to such a member who is
  // not a lord is kept on the sender's side only and gets no answer.
  Player* other = IsAccount(world, to) ? world.FindPlayer(to) : nullptr;
  if (other && Blocks(*other, self)) return Ack(false, ErrorMessageId::UserIsBanned);

  const DateTime now = call.Now();
  auto entry = EntryOf(self, text, now);
  With(call, player, to)->Messages.push_back(entry);
  const std::string ownName(player.State->UserInfo->UserName.Value());
  call.Push<push::PrivateMailReceived>(NoticeOf(*entry, to, ownName));
  if (other) {
    // The other side's conversation is the other player's, named after the sender.
    auto conversation = Find(*other, self);
    if (!conversation) {
      conversation = MakeRef<PrivateMailList>();
      conversation->SecondUserId = MakeRef<UserId>();
      conversation->SecondUserId->Id = self;
      conversation->SecondUserName = ownName;
      conversation->UserAvatarInfo = player.State->UserInfo->UserAvatarInfo;
      other->Mailbox.push_back(conversation);
    }
    // Both conversations hold the same entry object, so changing a kept message in memory would
    // change it for both sides.
    conversation->Messages.push_back(entry);
    ++conversation->UnreadMessages;
    world.PushTo<push::PrivateMailReceived>(self, call.Pushes(), to, NoticeOf(*entry, to, ownName));
  } else if (IsLord(to)) {
    // Find cannot return null here, because With has made the conversation above.
    const auto& messages = Find(player, to)->Messages;
    // The count includes the letter just posted, so it is at least 1 and the index below cannot go
    // negative: the first letter gets answer 0, the fourth answer 3, and the fifth answer 0 again.
    const auto mine = std::ranges::count_if(
        messages, [self](const Ref<PrivateMailEntry>& m) { return m->SenderUserId && m->SenderUserId->Id == self; });
    // The answer goes out in the same call but is dated a second later, so that its time follows
    // the letter's.
    LordWrites(call, player, to, kAnswers[static_cast<std::size_t>(mine - 1) % kAnswers.size()],
               now + TimeSpan::FromSeconds(1), true);
  }
  return Ack(true);
}

}  // namespace orbisk::sandbox::Mailboxes
