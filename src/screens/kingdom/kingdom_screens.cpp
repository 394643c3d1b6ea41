/*
 * Gives the kingdom's screens one way to reach the map's model and the UI manager. Map,
 * CurrentKingdom and MapGrid each build on the one before and pass a null on, so a caller tests
 * only the last result. The cell readers and followers stand on that chain, while RecallMarch and
 * OpenJointAttack turn a player's request into a server call or a popup.
 */
#include "screens/kingdom/kingdom_screens.h"

#include "core/log.h"
#include "engine/scene/stage.h"
#include "game/game.h"
#include "model/map/kingdom_location_ex.h"
#include "state/alliances_manager.h"
#include "state/client_city_manager.h"
#include "state/client_hero_manager.h"
#include "state/map/map_context.h"
#include "state/map/map_grid_manager.h"
#include "state/map/map_kingdom_manager.h"
#include "state/map/map_manager.h"
#include "state/map/map_user_marches_manager.h"
#include "state/player_state.h"
#include "ui/navigation/kingdom_navigation.h"
#include "ui/ui_controller.h"
#include "ui/ui_manager.h"
#include "ui/widgets/game/widget_services.h"

namespace orbisk::KingdomScreens {

MapContext* Map() { return Game::HasState() ? &Game::State().MapManager().Context() : nullptr; }

MapKingdomManager* CurrentKingdom() {
  auto* map = Map();
  return map ? &map->CurrentKingdom() : nullptr;
}

// The pointer belongs to the kingdom that is current at this call, so fetch it again rather than
// keep it.
MapGridManager* MapGrid() {
  auto* kingdom = CurrentKingdom();
  return kingdom ? &kingdom->Grid() : nullptr;
}

Ref<KingdomCellObjectRpc> GetCellData(const KingdomLocation& location) {
  auto* grid = MapGrid();
  if (!grid) return nullptr;
  const auto cell = grid->Get(location.X, location.Y);
  // Null has three causes that callers cannot tell apart: no grid, no cached cell, or a cell
  // without an object.
  return cell ? cell->Data : nullptr;
}

bool ContainsCellData(const KingdomLocation& location) { return GetCellData(location) != nullptr; }

engine::Handle<UIManager> Manager() {
  // The stage is searched at each call, inactive objects included, and the handle may be empty, so
  // test it before use.
  auto manager = engine::Stage::Current().FindObjectOfType<UIManager>(engine::Inactive::Include);
  if (!manager) Log::Warning("No UI manager for the kingdom's screens");
  return manager;
}

void CloseAll() {
  if (auto manager = Manager()) manager->CloseAll();
}

bool IsCurrent(const UIController& controller) {
  auto manager = Manager();
  // Compares addresses, so another controller of the same class does not count; without a manager
  // no screen is current.
  return manager && manager->GetCurrentController() == &controller;
}

bool IsMyAlliance(PlayerState& state, const Ref<AllianceId>& alliance) {
  return alliance && state.AlliancesManager().IsMyAlliance(alliance);
}

bool IsMyAlliance(PlayerState& state, const Ref<AllianceInfoCropped>& alliance) {
  return alliance && IsMyAlliance(state, alliance->AllianceId);
}

bool InAlliance(PlayerState& state) { return state.AlliancesManager().UserAllianceInfo() != nullptr; }

bool IsPlayer(PlayerState& state, const Ref<UserId>& user) { return user && state.IsPlayer(user); }

bool BuildingConstructed(PlayerState& state, BuildingType type) { return state.City().BuildingContstructed(type); }

// Subscribes to the grid that is current now and does not move to another one later. `refresh` is
// not run at the start, so the caller makes the first reading itself. The point is copied into the
// listener because `location` may be gone when a change arrives.
void FollowCell(const Lifetime& lifetime, const KingdomLocation& location, std::function<void()> refresh) {
  auto* grid = MapGrid();
  if (!grid) return;
  const MapPoint at(location);
  grid->SubscribeOnCellChanged(lifetime, [at, refresh = std::move(refresh)](MapPoint point) {
    if (point == at) refresh();
  });
}

void FollowCellAndHero(PlayerState& state, const Lifetime& lifetime, const KingdomLocation& location,
                       std::function<void()> refresh) {
  // The hero listener takes a copy of `refresh` and must come first, since the next line moves the
  // original away. Hero changes are followed even when there is no grid.
  state.Hero().ListenHeroChange(lifetime, [refresh](const auto&) { refresh(); });
  FollowCell(lifetime, location, std::move(refresh));
}

void RecallMarch(const Ref<MarchId>& march, std::function<bool()> alive, std::function<void()> refused,
                 std::function<void()> recalled) {
  auto* map = Map();
  // With no map or no march nothing is sent and none of the callbacks runs.
  if (!map || !march) return;
  // The answer is awaited under the game's lifetime, not a screen's, so it is handled even after
  // the asking popup has closed. That is why `alive` is asked before closing the screens.
  map->UserMarches().RecallMarch(march)->Then(GameLifetime(),
                                              [alive = std::move(alive), refused = std::move(refused),
                                               recalled = std::move(recalled)](const Ref<BoolAck>& ack) {
                                                if (ack && ack->Result) {
                                                  // `alive` is called without a test and must be
                                                  // given. `recalled` runs after every success, even
                                                  // when `alive` says no.
                                                  if (alive()) CloseAll();
                                                  if (recalled) recalled();
                                                  return;
                                                }
                                                // An empty answer has no error to show but still
                                                // counts as a refusal.
                                                if (ack) WidgetServices::ShowError(ack->ErrorMessageId);
                                                if (refused) refused();
                                              });
}

void OpenJointAttack(PlayerState& state, const Ref<KingdomLocation>& location, const Ref<AllianceHallId>& hall,
                     bool isNpc, std::optional<bool> enemy, bool hallOnslaught) {
  // All conditions are worked out before the test because the refusal popup lists each. With an
  // alliance and the right but no shrine, it gets `haveShrineOfWar` false and the other two true.
  // An `enemy` of none counts as true in both branches.
  const bool member = InAlliance(state);
  const bool shrine = BuildingConstructed(state, BuildingType::ShrineOfWar);
  const bool rights =
      state.AlliancesManager().AllianceActionIsAllowed(AllianceManagementActionType::InitiateJointAttackAction);
  if (member && shrine && rights && enemy.value_or(true)) {
    WidgetServices::OpenPopup(PopupId::OnslaughtBeginPopup,
                              OnslaughtBeginData{.location = location, .hallId = hall, .isNpc = isNpc});
    return;
  }
  WidgetServices::OpenPopup(PopupId::CantOnslaughtPopup, CantOnslaughtData{.enemyInAlliance = enemy.value_or(true),
                                                                           .haveShrineOfWar = shrine,
                                                                           .youInAlliance = member,
                                                                           .hasRights = rights,
                                                                           .isAllianceHallOnslaught = hallOnslaught});
}

const Lifetime& GameLifetime() {
  // Game::Lifetime() throws while its slot is unfilled; work bound to the eternal lifetime instead
  // is not ended by a game's end.
  try {
    return Game::Lifetime();
  } catch (const UnfilledSlotError&) {
    return Lifetime::Eternal();
  }
}

std::string LocationText(const KingdomLocation& location) {
  return KingdomLocationEx::ToShortString(MakeRef<KingdomLocation>(location));
}

}  // namespace orbisk::KingdomScreens
