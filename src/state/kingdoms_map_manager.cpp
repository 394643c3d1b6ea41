/*
 * Joins two independent parts: requests about kingdoms, and the life of the attached map view.
 * Both the popup and the move start with AskReasons and go on in its reply; the move then sends a
 * second request. The connection is looked up for each request and not kept. For the view, _loaded
 * records what was asked for and _created whether the view has really been built.
 */
#include "state/kingdoms_map_manager.h"

#include "core/errors.h"
#include "net/action_service_client.h"
#include "state/state_ui.h"

namespace orbisk {

KingdomsMapManager::KingdomsMapManager(const Lifetime& lifetime, RpcSource rpc, IStateUi& ui,
                                       std::function<void()> restartGame)
    : AClientManager(lifetime), _rpc(std::move(rpc)), _ui(ui), _restartGame(std::move(restartGame)) {}

// A null or unsuccessful result leaves the game running.
void KingdomsMapManager::OnMigrationToKingdomCompletedNotification(const Ref<MigrateToKingdomResult>& result) {
  if (result && result->Success && _restartGame) _restartGame();
}

std::shared_ptr<IPromiseTask<Ref<KingdomsList>>> KingdomsMapManager::GetKingdomsList() {
  ActionServiceClient* rpc = CurrentRpc(_rpc);
  if (!rpc) throw InvalidOperationError("The map of kingdoms has no connection to send requests on");
  return rpc->GetKingdomsList(MakeRef<Void>());
}

// Only the kingdom's id goes into the request. The callers check their reference for null before
// they dereference it for this call.
std::shared_ptr<IPromiseTask<Ref<UserMigrateResponce>>> KingdomsMapManager::AskReasons(
    const KingdomInfoCropped& kingdom) {
  ActionServiceClient* rpc = CurrentRpc(_rpc);
  if (!rpc) throw InvalidOperationError("The map of kingdoms has no connection to send requests on");
  auto request = MakeRef<UserMigrateRequest>();
  request->DestinationKingdom = kingdom.KingdomId;
  return rpc->GetReasonsForBlockUserMigration(request);
}

void KingdomsMapManager::ShowKingdomInfo(const Ref<KingdomInfoCropped>& kingdom) {
  if (!kingdom) throw ArgumentNullError("kingdom");
  // The callback holds its own reference to the kingdom, so the record is still there when the
  // reply comes. A missing reply opens the popup with an empty list of reasons.
  AskReasons(*kingdom)->Then(ManagerLifetime(), [this, kingdom](const Ref<UserMigrateResponce>& reply) {
    _ui.OpenKingdomInfo(kingdom, reply ? reply->CantMigrateReasons : std::vector<CantMigrateReason>{});
  });
}

void KingdomsMapManager::MoveToDifferentKingdom(const Ref<KingdomInfoCropped>& kingdom) {
  if (!kingdom) throw ArgumentNullError("kingdom");
  AskReasons(*kingdom)->Then(ManagerLifetime(), [this, kingdom](const Ref<UserMigrateResponce>& reply) {
    // A missing reply says nothing about what blocks the move, so nothing is sent.
    if (!reply || !reply->CantMigrateReasons.empty()) return;
    // The connection is asked for again because it may have gone while the reply was under way.
    // The callback then just returns, as the caller of MoveToDifferentKingdom is no longer there
    // to receive an exception.
    ActionServiceClient* rpc = CurrentRpc(_rpc);
    if (!rpc) return;
    auto id = MakeRef<KingdId>();
    id->Id = kingdom->KingdomId;
    rpc->MoveToDifferentKingdom(id);
  });
}

void KingdomsMapManager::AttachView(const Lifetime& lifetime, IKingdomsMapView& view) {
  lifetime.AddBracket([&] { _mapInstance = &view; },
                      [this, &view] {
                        // Another view may have attached in the meantime; the comparison keeps the
                        // end of the older one from detaching it.
                        if (_mapInstance == &view) _mapInstance = nullptr;
                        _created = false;
                      });
}

// A second Load does not build the map twice. Without a view it only sets _loaded, and since
// _created stays false, a Load after a view has attached still builds the map.
void KingdomsMapManager::Load() {
  if (_mapInstance && !_created) {
    _mapInstance->Create();
    _created = true;
  }
  _loaded = true;
}

// Destroy is called only for a map that Load has created, so repeated calls reach the view once.
// Both flags are reset even without a view.
void KingdomsMapManager::Unload() {
  if (_mapInstance && _created) _mapInstance->Destroy();
  _created = false;
  _loaded = false;
}

}  // namespace orbisk
