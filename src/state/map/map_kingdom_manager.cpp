/*
 * Builds the managers of one kingdom and routes changes to them: cells to the grid, details to the
 * info manager, marches to the marches manager. Pushed cell changes pass the request manager
 * first. MoveCity is the one longer flow: teleport, remove the old cell, move the user, retell the
 * new cell, then fetch its details before the caller's task is resolved.
 */
#include "state/map/map_kingdom_manager.h"

#include <utility>

#include "protocol/bool_acks.h"
#include "state/map/game_context_provider.h"
#include "state/map/map_alliance_hall_manager.h"
#include "state/map/map_context.h"
#include "state/map/map_grid_manager.h"
#include "state/map/map_info_manager.h"
#include "state/map/map_marches_manager.h"
#include "state/map/map_request_manager.h"
#include "state/map/map_user_manager.h"

namespace orbisk {

MapKingdomManager::MapKingdomManager(MapContext& context, KingdomId id, const orbisk::Lifetime& lifetime)
    : _context(context), _id(id), _lifetimeDefinition(Lifetimes::Define(lifetime, "kingdom_" + id.ToString())) {
  // The managers are built on the kingdom's own lifetime, not the one passed in, so ending the
  // kingdom ends their subscriptions while the rest of the map model goes on.
  const auto& own = _lifetimeDefinition.Lifetime();
  _gridManager = std::make_unique<MapGridManager>(own, context.GameProvider().MapSize());
  own.AddAction([grid = _gridManager.get()] { grid->Dispose(); });
  _requestManager = std::make_unique<MapRequestManager>(*this, own);
  _marchesManager = std::make_unique<MapMarchesManager>(own);
  _infoManager = std::make_unique<MapInfoManager>(*this, own);
  _allianceHallManager = std::make_unique<MapAllianceHallManager>(*this);
}

// Defined here because the header only forward-declares the managers, and unique_ptr needs the
// complete types to delete them.
MapKingdomManager::~MapKingdomManager() = default;

// Compared afresh on each call, so the answer follows the player to another kingdom.
bool MapKingdomManager::IsPlayerKingdom() const { return _id == _context.User().KingdomId(); }

void MapKingdomManager::UpdateCell(MapPoint point, const Ref<KingdomCellObjectRpc>& data, bool isNotification) {
  if (isNotification) _requestManager->NoteCellPush(point, data);
  _gridManager->Update(point, data, isNotification);
}

void MapKingdomManager::RemoveCell(MapPoint point, bool isNotification) {
  // The empty object stands for a cell that has become empty, so the removal is noted in the same
  // way as a pushed change.
  if (isNotification) _requestManager->NoteCellPush(point, {});
  _gridManager->Remove(point, isNotification);
}

void MapKingdomManager::UpdateArea(const KingdomArea& area, std::vector<CellData> cells) {
  _gridManager->Update(area, std::move(cells));
}

void MapKingdomManager::UpdateCell(MapPoint point, const Ref<KingdomCellInfo>& info) {
  _infoManager->Update(point, info);
}

void MapKingdomManager::UpdateMarches(const std::vector<Ref<MarchVisualData>>& marches) {
  _marchesManager->Update(marches);
}

void MapKingdomManager::AddMarch(const Ref<MarchVisualData>& march) { _marchesManager->Add(march); }

void MapKingdomManager::UpdateMarche(const Ref<MarchVisualData>& march) { _marchesManager->Update(march); }

void MapKingdomManager::RemoveMarch(const Ref<MarchId>& id) { _marchesManager->Remove(id); }

void MapKingdomManager::RequestArea(const KingdomArea& area) {
  _requestManager->SubscibeVisualNotifications(area);
  _requestManager->RequestToSubscribeKingdomArea(area);
  _requestManager->RequestToSubscribeKingdomMarchArea(area);
}

void MapKingdomManager::Refresh(const KingdomArea& area) {
  // Dropped before the new request, so that the viewport test cannot accept the stale area while
  // the reply is on its way.
  _gridManager->UnsubscribeArea();
  RequestArea(area);
}

std::shared_ptr<IPromiseTask<Ref<BoolAck>>> MapKingdomManager::MoveCity(KingdomId kingdomId,
                                                                        const KingdomLocation& location) {
  // A task of its own, resolved by hand below, because the outcome depends on two requests in a
  // row.
  auto result = PromiseTask<Ref<BoolAck>>::Create(_context.GameProvider().Dispatcher());
  const auto& own = _lifetimeDefinition.Lifetime();
  _requestManager->RequestTeleport(location)->Then(own, [this, result, kingdomId, location,
                                                         own](const Ref<BoolAck>& ack) {
    // A refusal is passed on as it came, with the server's own reason; a missing ack is turned
    // into CannotTeleportCity.
    if (!ack || !ack->Result) {
      result->Resolve(ack ? ack : BoolAcks::False(ErrorMessageId::CannotTeleportCity));
      return;
    }
    // Has to come before the user is moved, while Location still gives the old place. Passing true
    // has the removal noted by the requests too, so an area still being decoded does not bring the
    // old city back.
    if (const auto& from = _context.User().Location()) RemoveCell(MapPoint(from->X, from->Y), true);
    _context.User().Move(kingdomId, MakeRef<KingdomLocation>(location));
    // The new cell may have been pushed before this reply, while the city still stood at its old place: told again,
    // its views take it for the player's own rather than a stranger's.
    const MapPoint to(location.X, location.Y);
    // Goes straight to the grid with the object already held: nothing new has come from the server
    // that the requests would need to note.
    if (const auto held = _gridManager->Get(to)) _gridManager->Update(to, held->Data, true);
    // Only the arrival of the details matters here; their content is not read.
    _requestManager->RequestCellInfo(location)->Then(
        own, [result](const Ref<KingdomCellInfo>&) { result->Resolve(BoolAcks::True()); },
        [result](const std::exception_ptr&) { result->Resolve(BoolAcks::False(ErrorMessageId::CannotTeleportCity)); });
  });
  return result;
}

std::shared_ptr<IPromiseTask<Ref<BoolAck>>> MapKingdomManager::MoveCity(const KingdomLocation& location) {
  return MoveCity(_context.User().KingdomId(), location);
}

}  // namespace orbisk
