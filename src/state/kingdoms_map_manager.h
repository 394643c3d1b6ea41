// KingdomsMapManager: the client side of the map of all kingdoms and of moving the player's city to another kingdom.
// It fetches the list of kingdoms, asks the server what would block a move to a kingdom (and shows the kingdom's
// popup with the answer), sends the move only when nothing blocks it, and restarts the game once the server reports
// the move done. The map itself is drawn by a view that attaches here; Load and Unload create and destroy it.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "core/promise_task.h"
#include "core/ref.h"
#include "protocol/messages.h"
#include "state/a_client_manager.h"
#include "state/rpc_source.h"

namespace orbisk {

class IStateUi;

// The 3D map of all kingdoms, as the state reaches it.
class IKingdomsMapView {
 public:
  virtual ~IKingdomsMapView() = default;
  virtual void Create() = 0;
  virtual void Destroy() = 0;
};

class KingdomsMapManager final : public AClientManager {
 public:
  // What the kingdom's popup shows.
  struct KingdomInfoAndReasons {
    Ref<KingdomInfoCropped> kingdomInfo;
    std::vector<CantMigrateReason> cantMigrateReasons;
  };

  // `restartGame` ends the signed-in period; the UI front must live as long as the manager.
  KingdomsMapManager(const Lifetime& lifetime, RpcSource rpc, IStateUi& ui, std::function<void()> restartGame);

  void SetLastMigrationUTCTicks(std::int64_t lastMigrationTicks) noexcept { _lastMovedUTCTicks = lastMigrationTicks; }
  std::int64_t LastMigrationUTCTicks() const noexcept { return _lastMovedUTCTicks; }
  // The push MigrationToKingdomCompletedNotification: a success restarts the game.
  void OnMigrationToKingdomCompletedNotification(const Ref<MigrateToKingdomResult>& result);

  // InvalidOperationError without a connection.
  std::shared_ptr<IPromiseTask<Ref<KingdomsList>>> GetKingdomsList();
  void ShowKingdomInfo(const Ref<KingdomInfoCropped>& kingdom);
  void MoveToDifferentKingdom(const Ref<KingdomInfoCropped>& kingdom);

  // The view must live as long as `lifetime`.
  void AttachView(const Lifetime& lifetime, IKingdomsMapView& view);
  void Load();
  void Unload();
  bool Loaded() const noexcept { return _loaded; }
  void SetLoaded(bool loaded) noexcept { _loaded = loaded; }

 private:
  std::shared_ptr<IPromiseTask<Ref<UserMigrateResponce>>> AskReasons(const KingdomInfoCropped& kingdom);

  RpcSource _rpc;
  IStateUi& _ui;
  std::function<void()> _restartGame;
  IKingdomsMapView* _mapInstance = nullptr;
  bool _loaded = false;
  bool _created = false;
  std::int64_t _lastMovedUTCTicks = 0;
};

}  // namespace orbisk
