// Mailboxes: the private conversations the sandbox keeps for each player, one per other player, with its messages
// oldest first and the count of those the player has not read. A message goes into both sides' conversations and is
// pushed to both; one to a player who has blocked the sender is refused. The lords the sandbox plays answer what a
// player writes to them, and one of them has written to every new player, so a conversation is there to open.
#pragma once

#include <cstdint>
#include <string>

#include "core/date_time.h"
#include "protocol/messages.h"
#include "sandbox/player.h"

namespace orbisk::sandbox {

class CallContext;

namespace Mailboxes {

// The lord who writes first to a new player.
std::int64_t Writer();

// The record of a player one can write to; none for a player the sandbox does not know.
Ref<UserInfoCropped> RecordOf(CallContext& call, std::int64_t id);

// The player's conversation with `other`; none when none is kept.
Ref<PrivateMailList> Find(Player& player, std::int64_t other);
// The player's conversation with `other`, made from the other player's record when none is kept.
Ref<PrivateMailList> With(CallContext& call, Player& player, std::int64_t other);

// The player's whole mailbox, with the lord's first letters on the first call.
PrivateMailbox Of(CallContext& call);

// The signed-in player writes `text` to `to`: kept on both sides and pushed to both; a lord answers at once.
// Refused for an unknown player, oneself, an empty text and a player who has blocked the sender.
BoolAck Post(CallContext& call, std::int64_t to, const std::string& text);

}  // namespace Mailboxes

}  // namespace orbisk::sandbox
