// SatellitesManager: the player's satellites as the server reports them, and the events each satellite push means
// to the HUD, the satellites tab, the map's markers and the in-game notices: added, changed, lost, captured and
// under attack. Fetched once at start-up (replacing whatever pushes brought before); a push for a satellite not
// held appends it, whoever owns it.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "core/ref.h"
#include "protocol/messages.h"
#include "state/a_client_manager.h"
#include "state/manager_event.h"
#include "state/rpc_source.h"

namespace orbisk {

class AlliancesManager;

class SatellitesManager final : public AClientManager {
 public:
  using IsPlayer = std::function<bool(const Ref<UserId>&)>;
  using Handler = ManagerEvent<Ref<RpcSatelliteData>>::Handler;

  // The alliances must live as long as the manager.
  SatellitesManager(const Lifetime& lifetime, RpcSource rpc, IsPlayer isPlayer, const AlliancesManager& alliances);

  // Fetches the satellites and ends in the first frame after the reply was applied; no event fires. Without a
  // connection it ends at once.
  engine::Routine Initialize() override;

  const std::vector<Ref<RpcSatelliteData>>& UserSatellites() const noexcept { return _userSatellites; }
  Ref<RpcSatelliteData> GetRpcSatelliteDataById(std::int32_t satelliteId) const;
  int GetSiegedSatellitesCount() const;
  int GetSatelliteEventsCount() const;
  static bool IsNeutralSatellite(const CompressedSatelliteData& satellite) { return !satellite.Owner; }
  // Held, besieged or owned by the player or the player's alliance.
  bool IsFrendlySatellite(const CompressedSatelliteData& satellite) const;

  // The push SatelliteUpdated.
  void OnSatelliteChanged(const Ref<RpcSatelliteData>& satellite);

  void SubscribeOnSatelliteChanged(const Lifetime& lifetime, Handler handler);
  void SubscribeOnSatelliteLosted(const Lifetime& lifetime, Handler handler);
  void SubscribeOnSatelliteAdded(const Lifetime& lifetime, Handler handler);
  void SubscribeOnSatelliteCaptured(const Lifetime& lifetime, Handler handler);
  void SubscribeOnSatelliteUnderAttack(const Lifetime& lifetime, Handler handler);

 private:
  bool BesiegedByPlayer(const Ref<SatelliteSiegeData>& siege) const;

  RpcSource _rpc;
  IsPlayer _isPlayer;
  const AlliancesManager& _alliances;
  ManagerEvent<Ref<RpcSatelliteData>> _listenersOnSatelliteChanged;
  ManagerEvent<Ref<RpcSatelliteData>> _listenersOnSatelliteLosted;
  ManagerEvent<Ref<RpcSatelliteData>> _listenersOnSatelliteAdded;
  ManagerEvent<Ref<RpcSatelliteData>> _listenersOnSatelliteCaptured;
  ManagerEvent<Ref<RpcSatelliteData>> _listenersOnSatelliteUnderAttack;
  std::vector<Ref<RpcSatelliteData>> _userSatellites;
};

}  // namespace orbisk
