/*
 * Decides what a city's popup offers by comparing its cell with the player's own city and
 * alliance. UserCityContent settles the marker button before the base popup shows. UserCityAction
 * keeps the location given to Init, rebinds when that cell changes, and works out its properties
 * afresh on each read. Both send actions go through WithOwner, which requests the cell's details
 * and continues only once an owner is known.
 */
#include "screens/kingdom/user_city.h"

#include <algorithm>

#include "engine/templates/component_members.h"
#include "game/game.h"
#include "game/i_state_switcher.h"
#include "screens/kingdom/kingdom_screens.h"
#include "state/client_city_manager.h"
#include "state/map/map_context.h"
#include "state/map/map_grid_manager.h"
#include "state/map/map_info_manager.h"
#include "state/map/map_kingdom_manager.h"
#include "state/map/map_user_manager.h"
#include "state/player_state.h"
#include "state/user_army_manager.h"
#include "ui/navigation/kingdom_navigation.h"
#include "ui/navigation/march_navigation.h"
#include "ui/navigation/market_navigation.h"

namespace orbisk {

namespace {

// False also when the location or the map is missing, so an unknown cell is treated as somebody
// else's city.
bool IsPlayerCityCell(const Ref<KingdomLocation>& location) {
  auto* map = KingdomScreens::Map();
  return location && map && map->User().IsPlayerCityCell(*location);
}

}  // namespace

void UserCityContent::Describe(engine::Members<UserCityContent>& members) { members.Base<MapObjectPopupContent>(); }

void UserCityContent::Show(const std::any& data) {
  const auto* location = std::any_cast<KingdomLocation>(&data);
  if (!location) return;
  // Set before the base Show, so the popup already has the right value when it is shown.
  enableMarkerButton = !IsPlayerCityCell(MakeRef<KingdomLocation>(*location));
  MapObjectPopupContent::Show(data);
}

void UserCityAction::Describe(engine::Members<UserCityAction>& members) {
  members.Base<IMapObjectContent>()
      .Property("CanShowCity", &UserCityAction::CanShowCity)
      .Property("SameAlliance", &UserCityAction::SameAlliance)
      .Property("HasActions", &UserCityAction::HasActions)
      .Property("CanSendResources", &UserCityAction::CanSendResources)
      .Property("CanSendReinforcement", &UserCityAction::CanSendReinforcement)
      .Action("ShowCity", &UserCityAction::ShowCity)
      .Action("SendHelp", &UserCityAction::SendHelp)
      .Action("SendReinforcement", &UserCityAction::SendReinforcement);
}

void UserCityAction::Init(const KingdomLocation& location, const Lifetime& lifetime) {
  // Comes first because both the cell's follow-up below and later owner requests run under this
  // lifetime.
  _lifetime = Restart(lifetime);
  Object().SetActive(true);
  // The properties read the location, so it must be stored before the first binding.
  _location = MakeRef<KingdomLocation>(location);
  MakeBindReadyAndRebindAll();
  KingdomScreens::FollowCell(_lifetime, location, [this] { RebindAll(); });
}

bool UserCityAction::CanShowCity() const { return IsPlayerCityCell(_location); }

bool UserCityAction::SameAlliance() const {
  // The player's own city is ruled out first, so going home and the alliance actions are never
  // offered together.
  if (!_location || CanShowCity()) return false;
  const auto object = KingdomScreens::GetCellData(*_location);
  return object && object->CityAllianceId && KingdomScreens::IsMyAlliance(State(), object->CityAllianceId);
}

bool UserCityAction::CanSendResources() const {
  return KingdomScreens::BuildingConstructed(State(), BuildingType::Market);
}

// Needs at least one troop entry with a nonzero amount in the city; null entries are passed over,
// and an empty army gives false.
bool UserCityAction::CanSendReinforcement() const {
  const auto& troops = State().UserArmy().CityArmy();
  return std::ranges::any_of(troops, [](const Ref<Troop>& troop) { return troop && troop->Amount != 0; });
}

void UserCityAction::ShowCity() {
  // Nothing of this object is used after the screens are closed.
  KingdomScreens::CloseAll();
  Game::Manager().SwitchState(GameState::City);
}

void UserCityAction::WithOwner(std::function<void(const Ref<UserInfoCropped>&)> then) {
  auto* kingdom = KingdomScreens::CurrentKingdom();
  if (!kingdom || !_location) return;
  // The reply may arrive after Init has moved the block to another cell, so the request and its
  // callback share this copy of the reference.
  const auto location = _location;
  kingdom->Info().Request(_lifetime, *location, [location, then = std::move(then)](const Ref<KingdomCellInfo>& info) {
    // A cell whose details name no owner has nobody to send to.
    if (!info || !info->CityOwnerInfo) return;
    // Written into the owner record before it is handed on, so the receiver also knows where the
    // city stands.
    info->CityOwnerInfo->UserLocation = MakeRef<KingdomLocation>(*location);
    then(info->CityOwnerInfo);
  });
}

void UserCityAction::SendHelp() {
  WithOwner([](const Ref<UserInfoCropped>& owner) { MarketNavigation::OpenResourcesHelpForUser(owner); });
}

void UserCityAction::SendReinforcement() {
  // Taken at the press for the same reason: the march must go to the cell whose owner was asked
  // for.
  const auto location = _location;
  WithOwner([location](const Ref<UserInfoCropped>& owner) {
    if (location) ChooseArmy::OpenReinforcement(*location, owner->UserId);
  });
}

}  // namespace orbisk

ORBISK_REGISTER_COMPONENT(orbisk::UserCityContent)
ORBISK_REGISTER_COMPONENT(orbisk::UserCityAction)
