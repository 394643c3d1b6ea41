// MapUserAllianceHallManager: the alliance halls of the kingdom map, loaded at start-up for the hall views and
// tooltips; each load replaces the table. Every kingdom sees this one table.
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

class MapUserAllianceHallManager final : public AClientManager {
 public:
  explicit MapUserAllianceHallManager(MapContext& context);

  // Loads the halls and ends once the reply is in; at once without a connection.
  engine::Routine Initialize() override;
  // None without a connection.
  std::shared_ptr<IPromiseTask<Ref<AllAllianceHalls>>> GetAllianceHalls();
  bool Initialized() const noexcept { return _initialized; }
  std::vector<Ref<AllianceHallInfoCropped>> Collection() const;
  Ref<AllianceHallInfoCropped> Get(const Ref<AllianceHallId>& id) const;
  void SubscribeOnInitialized(const Lifetime& lifetime, std::function<void()> action);
  void SubscribeOnCaptured(const Lifetime& lifetime, ManagerEvent<Ref<AllianceHallId>>::Handler handler);
  void OnAllianceHallCaptured(const Ref<AllianceHallCapturedNotification>& notification);

 private:
  MapContext& _context;
  ManagerEvent<> _onInitialized;
  ManagerEvent<Ref<AllianceHallId>> _onCaptured;
  std::unordered_map<AllianceHallId, Ref<AllianceHallInfoCropped>> _allianceHalls;
  // The order of the last reply, which Collection keeps.
  std::vector<AllianceHallId> _order;
  bool _initialized = false;
};

}  // namespace orbisk
