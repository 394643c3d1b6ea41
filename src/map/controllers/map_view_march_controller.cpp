/*
 * Keeps _map, from march id to container, in step with the kingdom's marches. The model's signals
 * lead to Add, Updated and Removed, while a loaded context rebuilds the whole map. Removed decides
 * whether a march goes or stays to fight; Remove really takes it out, stops a monster's fight and
 * returns the container to the pool.
 */
#include "map/controllers/map_view_march_controller.h"

#include "core/list_pool.h"
#include "map/controllers/map_view_cell_controller.h"
#include "map/view/map_view_context.h"
#include "state/map/map_grid_manager.h"
#include "state/map/map_kingdom_manager.h"
#include "state/map/map_marches_manager.h"

namespace orbisk {

PoolFactory<MapViewMarchController::Container>& MapViewMarchController::PoolFactory() {
  static orbisk::PoolFactory<Container> pool([] { return std::make_shared<MapViewMarchContainer>(); });
  return pool;
}

MapViewMarchContainer* MapViewMarchController::Get(const MarchId& id) const {
  const auto found = _map.find(id);
  return found == _map.end() ? nullptr : found->second.get();
}

std::vector<MapViewMarchController::Container> MapViewMarchController::Marches() const {
  std::vector<Container> result;
  result.reserve(_map.size());
  for (const auto& [id, container] : _map) result.push_back(container);
  return result;
}

void MapViewMarchController::SubscribeOnAdded(const Lifetime& lifetime, std::function<void(const Container&)> l) {
  Made(_onAdded).Subscribe(lifetime, std::move(l));
}
void MapViewMarchController::SubscribeOnRemove(const Lifetime& lifetime, std::function<void(const Container&)> l) {
  Made(_onRemove).Subscribe(lifetime, std::move(l));
}
void MapViewMarchController::SubscribeOnUpdate(const Lifetime& lifetime, std::function<void(const Container&)> l) {
  Made(_onUpdate).Subscribe(lifetime, std::move(l));
}

void MapViewMarchController::Preinitialize() {
  // Made before Initialize subscribes to the model, so that the first march added already has
  // signals to fire.
  _onAdded.emplace(LifeTime());
  _onRemove.emplace(LifeTime());
  _onUpdate.emplace(LifeTime());
}

void MapViewMarchController::Initialize() {
  auto& marches = KingdomManager().Marches();
  marches.SubscribeOnMarchAdded(LifeTime(), [this](const Ref<MarchVisualData>& data) { Add(data); });
  marches.SubscribeOnMarchRemoved(LifeTime(), [this](const Ref<MarchId>& id) { Removed(id); });
  marches.SubscribeOnMarchUpdated(LifeTime(), [this](const Ref<MarchVisualData>& data) { Updated(data); });
  SubscirbeOnContextLoaded(LifeTime(), [this] { Loaded(); });
}

void MapViewMarchController::Loaded() {
  auto list = ListPool<Ref<MarchVisualData>>::Pop();
  KingdomManager().Marches().GetMarches(list);
  // The old containers go back without firing _onRemove; listeners hear only the additions that
  // follow.
  for (auto& [id, container] : _map) {
    container->Dispose();
    PoolFactory().Push(container);
  }
  _map.clear();
  for (const auto& march : list) Add(march);
  ListPool<Ref<MarchVisualData>>::Push(std::move(list));
}

void MapViewMarchController::Add(const Ref<MarchVisualData>& data) {
  if (!data || !data->MarchId) return;
  const MarchId id = *data->MarchId;
  // A container may still stand under this id, such as a hero march left fighting; listeners then
  // hear its removal before the addition.
  Remove(id);
  auto container = PoolFactory().Pop();
  container->SetContent(ViewContext(), data);
  // Stored before the signal, so that a listener can already find the march through Get.
  _map[id] = container;
  Made(_onAdded).Fire(container);
}

void MapViewMarchController::Updated(const Ref<MarchVisualData>& data) {
  if (!data || !data->MarchId) return;
  const auto found = _map.find(*data->MarchId);
  if (found == _map.end()) return;
  // An update for an unknown id was dropped above and adds nothing. This shared copy keeps the
  // container alive even if a listener removes the march.
  auto container = found->second;
  // A reply of the visible marches repeats every march it knows; one that has not changed keeps its views as they
  // are, its line at its height.
  if (container->Shows(ViewContext(), *data)) {
    container->Retake(data);
  } else {
    container->Dispose();
    container->SetContent(ViewContext(), data);
  }
  Made(_onUpdate).Fire(container);
}

bool MapViewMarchController::MonsterAt(MapPoint point) const {
  const auto cell = KingdomManager().Grid().Get(point);
  // A cell the grid does not have counts as no monster.
  return cell && static_cast<KingdomCellObjectType>(cell->ObjectType()) == KingdomCellObjectType::Monster;
}

void MapViewMarchController::Removed(const Ref<MarchId>& id) {
  if (!id) return;
  const auto found = _map.find(*id);
  if (found == _map.end()) return;
  auto& container = *found->second;
  if (container.MarchKind() == MarchKind::HeroMarch) {
    const auto& figure = container.Figure();
    if (MonsterAt(figure.To)) {
      container.StartFight(figure.From, figure.To);
      if (auto* cells = ViewContext().Get<MapViewCellController>()) {
        // The ends are swapped, so that the monster faces the march that attacks it.
        if (auto* monster = cells->Get(figure.To)) monster->StartFight(figure.To, figure.From);
      }
      // The container stays in _map and _onRemove does not fire, so Get, Marches and Count still
      // include the fighting march.
      return;
    }
  }
  Remove(*id);
}

void MapViewMarchController::Remove(const MarchId& id) {
  const auto found = _map.find(id);
  if (found == _map.end()) return;
  auto container = found->second;
  if (container->MarchKind() == MarchKind::HeroMarch) {
    const auto& figure = container->Figure();
    // Either end may hold the monster, and the first that does ends the search: from a city at (3,
    // 4) to a monster at (7, 4), From is passed over and To matches.
    for (const MapPoint end : {figure.From, figure.To}) {
      if (!MonsterAt(end)) continue;
      if (auto* cells = ViewContext().Get<MapViewCellController>()) {
        if (auto* monster = cells->Get(end)) monster->StopFight();
      }
      break;
    }
  }
  // Fires while the container still has its content and its place in _map, so listeners can read
  // both; only then is it emptied, pooled and erased.
  Made(_onRemove).Fire(container);
  container->Dispose();
  PoolFactory().Push(container);
  _map.erase(id);
}

void MapViewMarchController::OnDispose() {
  for (auto& [id, container] : _map) {
    container->Dispose();
    PoolFactory().Push(container);
  }
  _map.clear();
  // Comes after the map is emptied, so a removal signalled from here would find no container and
  // do nothing.
  KingdomManager().Marches().RemoveAll();
}

}  // namespace orbisk
