#include "screens/account/own_account.h"

#include "game/game.h"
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

Ref<UserId> OwnUserId() {
  if (!Game::HasState()) return nullptr;
  const auto& user = Game::State().StartUserInfo();
  return user ? user->UserId : nullptr;
}

std::int64_t OwnInfluence() {
  return Game::HasState() ? static_cast<std::int64_t>(Game::State().Inventory().Get("Influence")) : 0;
}

Ref<LinkedUser> OwnLinkedUser() {
  auto user = MakeRef<LinkedUser>();
  if (!Game::HasState()) return user;
  PlayerState& state = Game::State();
  if (const auto& info = state.StartUserInfo()) user->Name = info->UserName;
  user->CitadelLevel = state.City().GetEffectiveLevelOfBuilding(BuildingType::Citadel);
  user->Influence = OwnInfluence();
  user->Kingdom = state.MapManager().Context().CurrentKingdomId().Id;
  user->UserId = OwnUserId();
  return user;
}

}  // namespace orbisk
