#include "state/map/map_marches_manager.h"

#include <algorithm>

namespace orbisk {

MapMarchesManager::MapMarchesManager(const Lifetime& lifetime)
    : _onMarchAdded(lifetime, "Exception while firing event MapMarchesManager->OnMarchAdded: {0}"),
      _onMarchRemoved(lifetime, "Exception while firing event MapMarchesManager->OnMarchRemoved: {0}"),
      _onMarchUpdated(lifetime, "Exception while firing event MapMarchesManager->OnMarchUpdated: {0}") {
  lifetime.AddAction([this] { Dispose(); });
}

void MapMarchesManager::Update(const Marches& marches) {
  std::vector<MarchId> toRemove = _order;
  Marches added;
  Marches known;
  for (const auto& march : marches) {
    if (!march || !march->MarchId) continue;
    if (_map.contains(*march->MarchId)) {
      known.push_back(march);
      std::erase(toRemove, *march->MarchId);
    } else if (std::ranges::none_of(added, [&](const auto& a) { return *a->MarchId == *march->MarchId; })) {
      added.push_back(march);
    } else {
      known.push_back(march);
    }
  }
  for (const auto& id : toRemove) {
    _map.erase(id);
    std::erase(_order, id);
    _onMarchRemoved.Fire(MakeRef<MarchId>(id));
  }
  for (const auto& march : added) {
    _map[*march->MarchId] = march;
    _order.push_back(*march->MarchId);
    _onMarchAdded.Fire(march);
  }
  for (const auto& march : known) {
    _map[*march->MarchId] = march;
    _onMarchUpdated.Fire(march);
  }
}

void MapMarchesManager::Add(const Ref<MarchVisualData>& march) {
  if (!march || !march->MarchId) return;
  if (_map.contains(*march->MarchId)) {
    Update(march);
    return;
  }
  _map[*march->MarchId] = march;
  _order.push_back(*march->MarchId);
  _onMarchAdded.Fire(march);
}

void MapMarchesManager::Update(const Ref<MarchVisualData>& march) {
  if (!march || !march->MarchId) return;
  auto found = _map.find(*march->MarchId);
  if (found == _map.end()) return;
  found->second = march;
  _onMarchUpdated.Fire(march);
}

void MapMarchesManager::Remove(const Ref<MarchId>& id) {
  if (!id || !_map.erase(*id)) return;
  std::erase(_order, *id);
  _onMarchRemoved.Fire(id);
}

void MapMarchesManager::RemoveAll() {
  const std::vector<MarchId> removed = _order;
  _map.clear();
  _order.clear();
  for (const auto& id : removed) _onMarchRemoved.Fire(MakeRef<MarchId>(id));
}

MapMarchesManager::Marches& MapMarchesManager::GetMarches(Marches& result) const {
  for (const auto& id : _order) result.push_back(_map.at(id));
  return result;
}

Ref<MarchVisualData> MapMarchesManager::Get(const Ref<MarchId>& id) const {
  if (!id) return {};
  auto found = _map.find(*id);
  return found == _map.end() ? Ref<MarchVisualData>() : found->second;
}

void MapMarchesManager::SubscribeOnMarchAdded(const Lifetime& lifetime,
                                              ManagerEvent<Ref<MarchVisualData>>::Handler handler) {
  _onMarchAdded.Subscribe(lifetime, std::move(handler));
}
void MapMarchesManager::SubscribeOnMarchRemoved(const Lifetime& lifetime, ManagerEvent<Ref<MarchId>>::Handler handler) {
  _onMarchRemoved.Subscribe(lifetime, std::move(handler));
}
void MapMarchesManager::SubscribeOnMarchUpdated(const Lifetime& lifetime,
                                                ManagerEvent<Ref<MarchVisualData>>::Handler handler) {
  _onMarchUpdated.Subscribe(lifetime, std::move(handler));
}

}  // namespace orbisk
