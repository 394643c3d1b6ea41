/*
 * Keeps the kingdom map's alliance halls in a table by id, with a separate list for their order.
 * GetAllianceHalls fills both from one reply and then fires the initialized event, while
 * Initialize waits for that request frame by frame. Capture notifications change the held hall in
 * place and are then announced to subscribers.
 */
#include "state/map/map_user_alliance_hall_manager.h"

#include <algorithm>

#include "net/action_service_client.h"
#include "state/map/game_context_provider.h"
#include "state/map/map_context.h"

namespace orbisk {

MapUserAllianceHallManager::MapUserAllianceHallManager(MapContext& context)
    : AClientManager(context.Lifetime()),
      _context(context),
      _onInitialized(context.Lifetime(), "Exception while firing event MapUserAllianceHallManager->OnInitialized: {0}"),
      _onCaptured(context.Lifetime(), "Exception while firing event MapUserAllianceHallManager->OnCaptured: {0}") {}

engine::Routine MapUserAllianceHallManager::Initialize() {
  auto task = GetAllianceHalls();
  if (!task) co_return;
  while (!task->Finished()) co_await engine::NextFrame{};
}

std::shared_ptr<IPromiseTask<Ref<AllAllianceHalls>>> MapUserAllianceHallManager::GetAllianceHalls() {
  ActionServiceClient* rpc = _context.GameProvider().Rpc();
  if (!rpc) return nullptr;
  auto task = rpc->GetAllAllianceHalls(MakeRef<Void>());
  task->Then(_context.Lifetime(), [this](const Ref<AllAllianceHalls>& reply) {
    // Table and order are cleared and filled together, so that each id in the order has its entry
    // in the table.
    _allianceHalls.clear();
    _order.clear();
    for (const auto& entry : reply ? reply->Infos : std::vector<Ref<AllianceHallEssentialInfo>>{}) {
      if (!entry || !entry->Info || !entry->Info->HallId) continue;
      const AllianceHallId id = *entry->Info->HallId;
      // An id that occurs twice in the reply keeps its first place in the order but takes the last
      // info.
      if (!_allianceHalls.contains(id)) _order.push_back(id);
      _allianceHalls[id] = entry->Info;
    }
    // Set even when the reply is null, which leaves an empty table. It precedes the event, so
    // handlers already see the manager as initialized.
    _initialized = true;
    _onInitialized.Fire();
  });
  return task;
}

// The returned entries are the table's own objects, so a later capture shows in them too. The
// lookup by at relies on the order listing only ids in the table.
std::vector<Ref<AllianceHallInfoCropped>> MapUserAllianceHallManager::Collection() const {
  std::vector<Ref<AllianceHallInfoCropped>> halls;
  halls.reserve(_order.size());
  for (const auto& id : _order) halls.push_back(_allianceHalls.at(id));
  return halls;
}

Ref<AllianceHallInfoCropped> MapUserAllianceHallManager::Get(const Ref<AllianceHallId>& id) const {
  if (!id) return {};
  auto found = _allianceHalls.find(*id);
  return found == _allianceHalls.end() ? Ref<AllianceHallInfoCropped>() : found->second;
}

void MapUserAllianceHallManager::SubscribeOnInitialized(const Lifetime& lifetime, std::function<void()> action) {
  _onInitialized.Subscribe(lifetime, std::move(action));
}

void MapUserAllianceHallManager::SubscribeOnCaptured(const Lifetime& lifetime,
                                                     ManagerEvent<Ref<AllianceHallId>>::Handler handler) {
  _onCaptured.Subscribe(lifetime, std::move(handler));
}

void MapUserAllianceHallManager::OnAllianceHallCaptured(const Ref<AllianceHallCapturedNotification>& notification) {
  if (!notification || !notification->HallId) return;
  auto hall = Get(notification->HallId);
  // A capture of a hall not in the table, such as one arriving before the first load, is ignored.
  if (!hall) return;
  const auto& alliance = notification->AllianceInfoCropped;
  // A notification without an alliance clears the hall's owner.
  hall->CapturedBy = alliance ? alliance->AllianceId : Ref<AllianceId>();
  hall->AllianceInfoCropped = alliance;
  // Fired last, so that handlers looking the hall up find the new owner.
  _onCaptured.Fire(notification->HallId);
}

}  // namespace orbisk
