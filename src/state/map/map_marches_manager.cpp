/*
 * Holds the visible marches in two tables that must change together: _map finds a march and its
 * place by id, and _order finds the id by place, with place numbers growing at each insert. A full
 * list is compared with the tables and told as removals, then additions, then updates; single
 * changes go through Add, Update and Remove.
 */
#include "state/map/map_marches_manager.h"

#include <unordered_set>
#include <vector>

namespace orbisk {

MapMarchesManager::MapMarchesManager(const Lifetime& lifetime)
    : _onMarchAdded(lifetime, "Exception while firing event MapMarchesManager->OnMarchAdded: {0}"),
      _onMarchRemoved(lifetime, "Exception while firing event MapMarchesManager->OnMarchRemoved: {0}"),
      _onMarchUpdated(lifetime, "Exception while firing event MapMarchesManager->OnMarchUpdated: {0}") {
  lifetime.AddAction([this] { Dispose(); });
}

// The id must not be held yet: a second insert would leave its old place behind in _order. The
// callers check this first.
void MapMarchesManager::Insert(const Ref<MarchVisualData>& march) {
  _map[*march->MarchId] = Held{march, _nextPlace};
  _order.emplace(_nextPlace++, *march->MarchId);
}

void MapMarchesManager::Update(const Marches& marches) {
  std::unordered_set<MarchId> named;
  Marches added;
  Marches known;
  for (const auto& march : marches) {
    if (!march || !march->MarchId) continue;
    // True for the first entry with this id in the list. With nothing held and A listed twice, the
    // first goes to added and the second to known, so A is added once and then updated with the
    // later data.
    const bool first = named.insert(*march->MarchId).second;
    if (first && !_map.contains(*march->MarchId)) {
      added.push_back(march);
    } else {
      known.push_back(march);
    }
  }
  // Collected first, since the removals below erase from _order, which this loop is walking.
  std::vector<MarchId> toRemove;
  for (const auto& [place, id] : _order) {
    if (!named.contains(id)) toRemove.push_back(id);
  }
  for (const auto& id : toRemove) {
    if (const auto found = _map.find(id); found != _map.end()) {
      _order.erase(found->second.place);
      _map.erase(found);
    }
    _onMarchRemoved.Fire(MakeRef<MarchId>(id));
  }
  for (const auto& march : added) {
    Insert(march);
    _onMarchAdded.Fire(march);
  }
  for (const auto& march : known) {
    // Replaces only the march, so it keeps its place in the order.
    _map[*march->MarchId].march = march;
    _onMarchUpdated.Fire(march);
  }
}

void MapMarchesManager::Add(const Ref<MarchVisualData>& march) {
  if (!march || !march->MarchId) return;
  if (_map.contains(*march->MarchId)) {
    Update(march);
    return;
  }
  Insert(march);
  _onMarchAdded.Fire(march);
}

void MapMarchesManager::Update(const Ref<MarchVisualData>& march) {
  if (!march || !march->MarchId) return;
  auto found = _map.find(*march->MarchId);
  // An update for a march that is not held is dropped and does not add it.
  if (found == _map.end()) return;
  found->second.march = march;
  _onMarchUpdated.Fire(march);
}

void MapMarchesManager::Remove(const Ref<MarchId>& id) {
  if (!id) return;
  const auto found = _map.find(*id);
  if (found == _map.end()) return;
  // The place is read through found, so this must precede the erase that makes found invalid.
  _order.erase(found->second.place);
  _map.erase(found);
  _onMarchRemoved.Fire(id);
}

void MapMarchesManager::RemoveAll() {
  // The ids are copied out so that both tables are already empty when the first event fires.
  std::vector<MarchId> removed;
  removed.reserve(_order.size());
  for (const auto& [place, id] : _order) removed.push_back(id);
  _map.clear();
  _order.clear();
  for (const auto& id : removed) _onMarchRemoved.Fire(MakeRef<MarchId>(id));
}

MapMarchesManager::Marches& MapMarchesManager::GetMarches(Marches& result) const {
  // at() would throw for an id missing from _map, so this relies on the two tables holding the
  // same ids. Results are appended to what the vector already has.
  for (const auto& [place, id] : _order) result.push_back(_map.at(id).march);
  return result;
}

Ref<MarchVisualData> MapMarchesManager::Get(const Ref<MarchId>& id) const {
  if (!id) return {};
  auto found = _map.find(*id);
  return found == _map.end() ? Ref<MarchVisualData>() : found->second.march;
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
