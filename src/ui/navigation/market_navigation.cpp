/*
 * Fills a ResourcesHelpTarget for a player or an NPC and opens the resource help tab with it.
 */
#include "ui/navigation/market_navigation.h"

#include "ui/navigation/navigator.h"

namespace orbisk::MarketNavigation {

bool OpenResourcesHelp(const ResourcesHelpTarget& target) {
  return Navigator::Current().OpenTab(WindowId::MarketResourcesHelp, 0, target);
}

bool OpenResourcesHelpForUser(const Ref<UserInfoCropped>& user) {
  ResourcesHelpTarget target;
  target.UserInfo = user;
  // A null user gives a null location, and the tab is still requested. NeededAmound stays at
  // kNoLimit.
  target.Location = user ? user->UserLocation : nullptr;
  return OpenResourcesHelp(target);
}

bool OpenResourcesHelpForNpc(const Ref<KingdomLocation>& location, std::uint64_t neededAmound) {
  ResourcesHelpTarget target;
  target.IsNpc = true;
  target.Location = location;
  target.NeededAmound = neededAmound;
  return OpenResourcesHelp(target);
}

}  // namespace orbisk::MarketNavigation
