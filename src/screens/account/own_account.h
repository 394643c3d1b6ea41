// What the account screens read of the player and of the build: the kind of the phone platform's game account, the
// player's own id, and the player's summary in the form of a linked account.
#pragma once

#include "core/ref.h"
#include "protocol/messages.h"
#include "state/social_link_kind.h"

namespace orbisk {

class PlayerState;

// The game-centre account where this build has one, else the play-games account.
SocialLinkKind PlatformSocialKind();
// Null before the start user's record is known.
Ref<UserId> OwnUserId(PlayerState& state);
// The player's influence: the inventory's count of it.
std::int64_t OwnInfluence(PlayerState& state);
// The player as a linked account: name, citadel level, influence, the kingdom shown, and the player's id. The
// dates are left at 0.
Ref<LinkedUser> OwnLinkedUser(PlayerState& state);

}  // namespace orbisk
