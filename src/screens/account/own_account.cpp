/*
 * Reads the player's own values out of the player state and packs them into the record used for
 * linked accounts, so the same widget can show the current player. It stores nothing itself;
 * OwnLinkedUser makes a fresh record on each call.
 */
#include "screens/account/own_account.h"

#include "services/social/social_providers.h"
#include "state/client_city_manager.h"
#include "state/client_inventory.h"
#include "state/map/map_context.h"
#include "state/map/map_manager.h"
#include "state/player_state.h"

namespace orbisk {

SocialLinkKind PlatformSocialKind() {
  return SocialProviders::Phone() == PhoneGameService::GameCentre ? SocialLinkKind::GameCenter
                                                                  : SocialLinkKind::GooglePlayService;
}

Ref<UserId> OwnUserId(PlayerState& state) {
  const auto& user = state.StartUserInfo();
  return user ? user->UserId : nullptr;
}

std::int64_t OwnInfluence(PlayerState& state) { return static_cast<std::int64_t>(state.Inventory().Get("Influence")); }

Ref<LinkedUser> OwnLinkedUser(PlayerState& state) {
  auto user = MakeRef<LinkedUser>();
  // Before the start user's record is known, the name stays unset and UserId is null, while the
  // other values are filled all the same.
  if (const auto& info = state.StartUserInfo()) user->Name = info->UserName;
  user->CitadelLevel = state.City().GetEffectiveLevelOfBuilding(BuildingType::Citadel);
  user->Influence = OwnInfluence(state);
  user->Kingdom = state.MapManager().Context().CurrentKingdomId().Id;
  user->UserId = OwnUserId(state);
  return user;
}

}  // namespace orbisk
