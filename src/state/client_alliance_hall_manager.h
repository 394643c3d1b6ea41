// ClientAllianceHallManager: the alliance halls that the server lists: each hall's essential record (its holder, tax
// and shield state) from the last list, and, for the halls some screen or push has brought them, the hall's resource
// storage and the reinforcements stationed in it. The list is fetched at start-up and replaced whole by each list
// reply; pushes patch single halls. Taxes and bonuses are stored as sent, never computed. A push that names a hall
// not in the list changes nothing for that hall.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "core/promise_task.h"
#include "core/ref.h"
#include "gamedata/ordered_map.h"
#include "protocol/messages.h"
#include "state/a_client_manager.h"
#include "state/manager_event.h"
#include "state/rpc_source.h"

namespace orbisk {

class IGameDataStorage;

class ClientAllianceHallManager final : public AClientManager {
 public:
  using Reinforcements = std::vector<Ref<AHReinforcementEntry>>;
  using DataSource = std::function<const IGameDataStorage*()>;

  ClientAllianceHallManager(const Lifetime& lifetime, RpcSource rpc, DataSource data);

  // Fetches the list of halls and ends in the first frame after the request has finished. Without a connection it
  // ends at once.
  engine::Routine Initialize() override;

  // All held halls in the order of the last list.
  std::vector<Ref<AllianceHallEssentialInfo>> AllianceHalls() const { return _allianceHalls.Values(); }
  // KeyNotFoundError for a hall not in the list.
  const Ref<AllianceHallEssentialInfo>& GetAllianceHallInfo(const AllianceHallId& id) const;
  Ref<AllianceHallEssentialInfo> FindAllianceHallInfo(const Ref<AllianceHallId>& id) const;
  // False before start-up has ended; with none, the first hall of the last list is asked.
  bool ShieldIsUp(const Ref<AllianceHallId>& hallId) const;
  // None when never fetched.
  Ref<LootBag> GetAllianceHallResources(const Ref<AllianceHallId>& hallId) const;
  // None when never fetched or when the storage does not list that resource.
  Ref<InventoryItem> GetAllianceHallResource(const Ref<AllianceHallId>& hallId, ResourceType type) const;
  // None when never fetched.
  const Reinforcements* GetAllianceHallReinforcements(const Ref<AllianceHallId>& hallId) const;
  // The first held hall whose territory holds the location; false, with `hallInfo` none, when none does or there
  // are no game data.
  bool GetAllianceHallForDeposite(const KingdomLocation& location, Ref<AllianceHallEssentialInfo>& hallInfo) const;

  // Requests. Each throws InvalidOperationError without a connection.
  // Replaces the list with the reply's halls, in reply order (a hall listed twice keeps its first place and its
  // last record); no event.
  std::shared_ptr<IPromiseTask<Ref<AllAllianceHalls>>> GetAllianceHalls();
  void UpdateAllianceHallResources(const Ref<AllianceHallId>& hallId);
  void UpdateAHReinforcement(const Ref<AllianceHallId>& hallId);
  // Stores, then fires.
  void UpdateAllianceHallResources(const Ref<AllianceHallId>& hallId, const Ref<LootBag>& loot);
  void UpdateAHReinforcement(const Ref<AllianceHallId>& hallId, const Reinforcements& list);

  // Pushes.
  void OnAllianceHallCaptured(const Ref<AllianceHallCapturedNotification>& captured);
  void OnAllianceHallConvoyUpdated(const Ref<AllianceHallConvoyUpdatedNotification>& convoy);
  void OnAllianceHallTaxChanged(const Ref<AllianceHallTaxChangedNotification>& changed);
  void OnAHTaxChangeAvailable(const Ref<AllianceHallTaxChangeAvailableNotification>& available);
  void OnAllianceHallResourcesChanged(const Ref<AllianceHallResourcesChangedNotification>& changed);
  void OnAHStateChanged(const Ref<AllianceHallsStateChangedNotification>& changed);
  // Fetches the hall's reinforcements again; the event fires with the reply.
  void OnAHReinforcementsChanged(const Ref<AllianceHallReinforcementsChangedNotification>& changed);

  void SubscribeOnAHCaptured(const Lifetime& lifetime, ManagerEvent<Ref<AllianceHallId>>::Handler handler);
  void SubscribeOnAHConvoyUpdated(const Lifetime& lifetime, ManagerEvent<Ref<MarchInfo>>::Handler handler);
  void SubscribeOnAHTaxChanged(const Lifetime& lifetime,
                               ManagerEvent<Ref<AllianceHallId>, std::int32_t>::Handler handler);
  void SubscribeOnAHTaxChangeAvailable(const Lifetime& lifetime, ManagerEvent<Ref<AllianceHallId>>::Handler handler);
  void SubscribeOnAHResourcesChanged(const Lifetime& lifetime,
                                     ManagerEvent<Ref<AllianceHallId>, Ref<LootBag>>::Handler handler);
  void SubscribeOnAHStatesChanged(const Lifetime& lifetime, ManagerEvent<AllianceHallState>::Handler handler);
  void SubscribeOnAHReinforcementsChanged(const Lifetime& lifetime,
                                          ManagerEvent<Ref<AllianceHallId>, Reinforcements>::Handler handler);

 private:
  ActionServiceClient& Rpc() const;
  Ref<AllianceHallEssentialInfo>* Held(const Ref<AllianceHallId>& id);

  RpcSource _rpc;
  DataSource _data;
  OrderedMap<AllianceHallId, Ref<AllianceHallEssentialInfo>> _allianceHalls;
  OrderedMap<AllianceHallId, Ref<LootBag>> _allianceHallStorages;
  OrderedMap<AllianceHallId, Reinforcements> _ahReinforcements;
  ManagerEvent<Ref<AllianceHallId>> _listenersOnAHCaptured;
  ManagerEvent<Ref<MarchInfo>> _listenersOnAHConvoyUpdated;
  ManagerEvent<Ref<AllianceHallId>, std::int32_t> _listenersOnAHTaxChanged;
  ManagerEvent<Ref<AllianceHallId>> _listenersOnAHTaxChangeAvailable;
  ManagerEvent<Ref<AllianceHallId>, Ref<LootBag>> _listenersOnAHResourcesChanged;
  ManagerEvent<AllianceHallState> _listenersOnAHStatesChanged;
  ManagerEvent<Ref<AllianceHallId>, Reinforcements> _listenersOnAHReinforcementChanged;
};

}  // namespace orbisk
