/*
 * Keeps a table of incoming attacks keyed by march id and fed from two sides. A push enters
 * through the notification overload of Update, which passes it on to Add, Update or Remove by its
 * change action. A whole list enters through the reply handler of GetIncomingMarches, which goes
 * through the same Add and Remove. Those methods change the table before they fire, so a listener
 * that looks the march up finds the new state.
 */
#include "state/map/map_incoming_attack_manager.h"

#include "net/action_service_client.h"
#include "state/map/game_context_provider.h"
#include "state/map/map_context.h"
#include "state/map/map_user_manager.h"

namespace orbisk {

namespace {

std::string Message(const char* event) {
  return std::string("Exception while firing event MapIncomingAttackManager->") + event + ": {0}";
}

}  // namespace

MapIncomingAttackManager::MapIncomingAttackManager(MapContext& context)
    : AClientManager(context.Lifetime()),
      _onAdd(context.Lifetime(), Message("OnAdd")),
      _onUpdate(context.Lifetime(), Message("OnUpdate")),
      _onRemove(context.Lifetime(), Message("OnRemove")),
      _onChanged(context.Lifetime(), Message("OnChanged")),
      _context(context) {
  // The table is emptied with the lifetime, and no removal events are fired for the marches it
  // held.
  context.Lifetime().AddAction([this] { OnDispose(); });
  context.User().SubscribeOnMove(context.Lifetime(), [this] { GetIncomingMarches(); });
}

engine::Routine MapIncomingAttackManager::Initialize() {
  // The task is looked at once a frame, so the routine ends on the first frame that finds it
  // finished.
  auto task = GetIncomingMarches();
  if (!task) co_return;
  while (!task->Finished()) co_await engine::NextFrame{};
}

// The kind arrives as a plain integer, so the enum values are cast to it and not the reverse: a
// number unknown to this client just gives false.
bool MapIncomingAttackManager::IsValidMarchKind(std::int32_t kind) {
  return kind == static_cast<std::int32_t>(MarchKind::ArmyMarch) ||
         kind == static_cast<std::int32_t>(MarchKind::SpyMarch) ||
         kind == static_cast<std::int32_t>(MarchKind::JoinAttackMarch);
}

void MapIncomingAttackManager::Update(const Ref<IncomingAttackNotification>& notification) {
  if (!notification) return;
  // Tested before the data, since a removal needs only the march id and may come with no data at
  // all.
  if (notification->ChangeAction == IncomingAttackChangeAction::IncomingAttackDisappeared) {
    Remove(notification->ChangedAttack);
    return;
  }
  if (!notification->Data || !IsValidMarchKind(notification->Data->MarchKind)) return;
  if (notification->ChangeAction == IncomingAttackChangeAction::IncomingAttackUpdated) {
    Update(notification->ChangedAttack, notification->Data);
  } else if (notification->ChangeAction == IncomingAttackChangeAction::IncomingAttackAppeared) {
    Add(notification->ChangedAttack, notification->Data);
  }
}

void MapIncomingAttackManager::Add(const Ref<MarchId>& id, const Ref<IncomingAttackData>& data) {
  if (!id || !data || !IsValidMarchKind(data->MarchKind)) return;
  // A march already held becomes an update. The list reply depends on this, as it hands its
  // attacks to Add without asking which are new.
  if (_map.contains(*id)) {
    Update(id, data);
    return;
  }
  _map[*id] = data;
  _onAdd.Fire(id, data);
  _onChanged.Fire(id, IncomingAttackChangeAction::IncomingAttackAppeared);
}

void MapIncomingAttackManager::Update(const Ref<MarchId>& id, const Ref<IncomingAttackData>& data) {
  if (!id || !data || !IsValidMarchKind(data->MarchKind)) return;
  _map[*id] = data;
  _onUpdate.Fire(id, data);
  _onChanged.Fire(id, IncomingAttackChangeAction::IncomingAttackUpdated);
}

void MapIncomingAttackManager::Remove(const Ref<MarchId>& id) {
  // erase gives the number of entries removed, so an id that is not held ends here and fires
  // nothing.
  if (!id || !_map.erase(*id)) return;
  _onRemove.Fire(id);
  _onChanged.Fire(id, IncomingAttackChangeAction::IncomingAttackDisappeared);
}

std::shared_ptr<IPromiseTask<Ref<IncomingAttacksList>>> MapIncomingAttackManager::GetIncomingMarches() {
  ActionServiceClient* rpc = _context.GameProvider().Rpc();
  if (!rpc) return nullptr;
  auto task = rpc->GetIncomingMarches(MakeRef<Void>());
  task->Then(_context.Lifetime(), [this](const Ref<IncomingAttacksList>& reply) {
    // Starts with the ids held when the reply arrives and loses each one the reply lists; what
    // remains has ended. With A and B held and a reply of B and C, B is updated, C added and A
    // removed. A null reply counts as an empty list and removes them all.
    std::vector<MarchId> left;
    left.reserve(_map.size());
    for (const auto& [id, data] : _map) left.push_back(id);
    for (const auto& attack : reply ? reply->IncomingAttacks : Attacks{}) {
      if (!attack || !attack->IncomingMarchId) continue;
      std::erase(left, *attack->IncomingMarchId);
      Add(attack->IncomingMarchId, attack);
    }
    // Runs over the copied ids because Remove erases from the table, which would break a loop over
    // the table itself.
    for (const auto& id : left) Remove(MakeRef<MarchId>(id));
  });
  return task;
}

Ref<IncomingAttackData> MapIncomingAttackManager::Get(const Ref<MarchId>& id) const {
  if (!id) return {};
  auto found = _map.find(*id);
  return found == _map.end() ? Ref<IncomingAttackData>() : found->second;
}

MapIncomingAttackManager::Attacks& MapIncomingAttackManager::GetDatas(Attacks& result) const {
  // Appends without clearing, so a reused vector must be emptied by the caller; the order is that
  // of the hash table.
  for (const auto& [id, data] : _map) result.push_back(data);
  return result;
}

void MapIncomingAttackManager::SubscribeOnAdd(const Lifetime& lifetime,
                                              ManagerEvent<Ref<MarchId>, Ref<IncomingAttackData>>::Handler handler) {
  _onAdd.Subscribe(lifetime, std::move(handler));
}
void MapIncomingAttackManager::SubscribeOnUpdate(const Lifetime& lifetime,
                                                 ManagerEvent<Ref<MarchId>, Ref<IncomingAttackData>>::Handler handler) {
  _onUpdate.Subscribe(lifetime, std::move(handler));
}
void MapIncomingAttackManager::SubscribeOnRemoved(const Lifetime& lifetime,
                                                  ManagerEvent<Ref<MarchId>>::Handler handler) {
  _onRemove.Subscribe(lifetime, std::move(handler));
}
void MapIncomingAttackManager::SubscribeOnChanged(
    const Lifetime& lifetime, ManagerEvent<Ref<MarchId>, IncomingAttackChangeAction>::Handler handler) {
  _onChanged.Subscribe(lifetime, std::move(handler));
}

}  // namespace orbisk
