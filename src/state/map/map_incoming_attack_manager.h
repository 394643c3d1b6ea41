// MapIncomingAttackManager: the hostile marches heading for the player (armies, spies and joint attacks). Loaded at
// start-up and after every move of the city, and kept by the incoming-attack pushes in between. Each change fires
// its own event first and the changed event second. Main thread only.
#pragma once

#include <memory>
#include <unordered_map>
#include <vector>

#include "core/promise_task.h"
#include "core/ref.h"
#include "protocol/messages.h"
#include "state/a_client_manager.h"
#include "state/manager_event.h"

namespace orbisk {

class MapContext;

class MapIncomingAttackManager final : public AClientManager {
 public:
  using Attacks = std::vector<Ref<IncomingAttackData>>;

  explicit MapIncomingAttackManager(MapContext& context);

  // Loads the list and ends once its reply is in; at once without a connection.
  engine::Routine Initialize() override;
  // The push IncomingAttackChanged.
  void Update(const Ref<IncomingAttackNotification>& notification);
  void Add(const Ref<MarchId>& id, const Ref<IncomingAttackData>& data);
  void Update(const Ref<MarchId>& id, const Ref<IncomingAttackData>& data);
  void Remove(const Ref<MarchId>& id);
  // Asks for the whole list and reconciles the table with it; none without a connection.
  std::shared_ptr<IPromiseTask<Ref<IncomingAttacksList>>> GetIncomingMarches();

  static bool IsValidMarchKind(std::int32_t kind);
  bool Any() const noexcept { return !_map.empty(); }
  bool IsEmpty() const noexcept { return _map.empty(); }
  std::size_t Count() const noexcept { return _map.size(); }
  Ref<IncomingAttackData> Get(const Ref<MarchId>& id) const;
  Attacks& GetDatas(Attacks& result) const;
  Attacks GetDatas() const {
    Attacks result;
    return GetDatas(result);
  }

  void SubscribeOnAdd(const Lifetime& lifetime, ManagerEvent<Ref<MarchId>, Ref<IncomingAttackData>>::Handler handler);
  void SubscribeOnUpdate(const Lifetime& lifetime,
                         ManagerEvent<Ref<MarchId>, Ref<IncomingAttackData>>::Handler handler);
  void SubscribeOnRemoved(const Lifetime& lifetime, ManagerEvent<Ref<MarchId>>::Handler handler);
  void SubscribeOnChanged(const Lifetime& lifetime,
                          ManagerEvent<Ref<MarchId>, IncomingAttackChangeAction>::Handler handler);

 private:
  void OnDispose() { _map.clear(); }

  std::unordered_map<MarchId, Ref<IncomingAttackData>> _map;
  ManagerEvent<Ref<MarchId>, Ref<IncomingAttackData>> _onAdd;
  ManagerEvent<Ref<MarchId>, Ref<IncomingAttackData>> _onUpdate;
  ManagerEvent<Ref<MarchId>> _onRemove;
  ManagerEvent<Ref<MarchId>, IncomingAttackChangeAction> _onChanged;
  MapContext& _context;
};

}  // namespace orbisk
