/*
 * Shows an effect at a user's city shortly before another user's army reaches it. The controller
 * files army marches under their target cell and gives each a lifetime whose end undoes its
 * records. March and city may appear in either order: MarchAddedHandler looks for the city,
 * CellAddedHandler for the marches. Where they meet, a pooled MapViewShootbackCell takes the
 * attacking marches, and its routine calls Step each frame to start one effect per march when the
 * time is near. The controller subscribes to cells and marches only after the template's load has
 * called back.
 */
#include "map/controllers/map_view_shootback_controller.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "assets/resources/resource_result.h"
#include "core/list_pool.h"
#include "core/time_between.h"
#include "engine/motion/particle_emitter.h"
#include "engine/scene/routine_provider.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "map/controllers/map_view_cell_controller.h"
#include "map/controllers/map_view_march_controller.h"
#include "map/view/map_transform_provider.h"
#include "map/view/map_view_cells.h"
#include "map/view/map_view_context.h"
#include "map/view/map_view_manager.h"
#include "map/view/map_view_marches.h"
#include "map/view/map_view_services.h"
#include "state/map/game_context_provider.h"
#include "state/map/map_context.h"

namespace orbisk {

namespace {

constexpr const char* PoolSuffix = "-POOL";

bool IsCity(const Ref<KingdomCellObjectRpc>& data) {
  return data && static_cast<KingdomCellObjectType>(data->ObjectType) == KingdomCellObjectType::UserCity;
}

// False when either id is missing, so in Attacks a march without a user counts as foreign to a
// city that has an owner.
bool SameUser(const Ref<UserId>& a, const Ref<UserId>& b) { return a && b && a->Id == b->Id; }

// Whether the march belongs to somebody else than the city's owner; a city without an owner never qualifies.
bool Attacks(const Ref<KingdomCellObjectRpc>& city, const MarchId& march) {
  return city && city->CityOwnerId && !SameUser(march.UserId, city->CityOwnerId);
}

void PlayAll(engine::SceneObject& effect, bool play) {
  // Emitters on inactive children are included, so none is left out when the effect starts or
  // stops.
  for (const auto& emitter : effect.GetComponentsInChildren<engine::ParticleEmitter>(engine::Inactive::Include)) {
    if (play) {
      emitter->Play();
    } else {
      emitter->Stop(true);
    }
  }
}

}  // namespace

// ---- one attacked city

engine::Routine Do(MapViewShootbackCell& self) {
  // The loop has no end of its own: it runs until Remove or Dispose stops the routine. That must
  // happen before the cell goes back to the pool, since the routine works on a reference to it.
  co_await engine::NextFrame{};
  for (;;) {
    self.Step();
    co_await engine::NextFrame{};
  }
}

// Keeps plain pointers that it does not own. Called with nulls to clear a cell for the pool, but
// only after Dispose, which still needs the factory and the context to give effects back.
void MapViewShootbackCell::InitializeContent(assets::ResourceResult* factory, MapViewContext* viewContext,
                                             MapViewCell* cell) {
  _factory = factory;
  _viewContext = viewContext;
  _cell = cell;
}

std::vector<MarchId> MapViewShootbackCell::Marches() const {
  std::vector<MarchId> result;
  result.reserve(_marches.size());
  for (const auto& [id, effect] : _marches) result.push_back(id);
  return result;
}

engine::Handle<engine::SceneObject> MapViewShootbackCell::Effect(const MarchId& march) const {
  const auto found = _marches.find(march);
  return found == _marches.end() ? engine::Handle<engine::SceneObject>{} : found->second;
}

void MapViewShootbackCell::Add(const MarchId& march) {
  if (!_cell || !Attacks(_cell->Data, march) || _marches.contains(march)) return;
  // An empty handle marks a march whose effect has not started; Step fills it in. One routine
  // serves all marches of the city, so it is started just for the first.
  _marches.emplace(march, engine::Handle<engine::SceneObject>{});
  auto* routines = _viewContext ? _viewContext->Services().routines : nullptr;
  if (!_routine && routines) _routine = routines->StartRoutine(Do(*this));
}

void MapViewShootbackCell::GiveBack(const engine::Handle<engine::SceneObject>& effect) {
  // A march that ends before its effect started has an empty handle and nothing to give back.
  if (!effect || effect->IsDestroyPending()) return;
  PlayAll(*effect, false);
  // Released only if this factory made the object; the hand-over to the transform provider's pool
  // follows either way.
  if (_factory && _factory->IsInstantiated(effect)) _factory->Release(effect);
  if (_viewContext) _viewContext->TransformProvider().AddToPool(*effect);
}

void MapViewShootbackCell::Remove(const MarchId& march) {
  const auto found = _marches.find(march);
  if (found == _marches.end()) return;
  GiveBack(found->second);
  _marches.erase(found);
  // With no march left there is nothing to watch, so the per-frame routine stops. The handle is
  // cleared so that the next Add starts a new one.
  if (_marches.empty() && _routine) {
    if (auto* routines = _viewContext ? _viewContext->Services().routines : nullptr) routines->StopRoutine(_routine);
    _routine = {};
  }
}

void MapViewShootbackCell::Dispose() {
  // Stopped before the effects are given back, so Step cannot start another one in between.
  if (_routine) {
    if (auto* routines = _viewContext ? _viewContext->Services().routines : nullptr) routines->StopRoutine(_routine);
    _routine = {};
  }
  for (const auto& [id, effect] : _marches) GiveBack(effect);
  _marches.clear();
}

void MapViewShootbackCell::Step() {
  if (!_viewContext || !_cell) return;
  auto* marches = _viewContext->Get<MapViewMarchController>();
  if (!marches) return;
  const std::int64_t now = _viewContext->Context().GameProvider().Now().Ticks();
  auto started = ListPool<std::pair<MarchId, engine::Handle<engine::SceneObject>>>::Pop();
  for (const auto& [id, effect] : _marches) {
    // A filled handle means the effect was started, so each march gets one start however often
    // Step runs.
    if (effect) continue;
    const auto* container = marches->Get(id);
    if (!container || !container->March() || !container->March()->TimerInfo) continue;
    // A tick is 100 nanoseconds, and the integer division drops the fraction: 39,000,000 ticks
    // give 3, not 3.9. The effect can therefore start almost a second before the exact limit.
    const std::int64_t remaining = TimeBetween(now, container->March()->TimerInfo->FinishTime).Ticks() / 10'000'000;
    // A template that is not ready is no final refusal: the handle stays empty and the march is
    // tried again next frame.
    if (static_cast<double>(remaining) > ANIMATION_TIME_SECONDS || !_factory || !_factory->IsCompleted() ||
        _factory->IsError())
      continue;
    auto root = _factory->Instantiate<assets::TemplateRoot>(_viewContext->TransformProvider().ShootBackTransform());
    if (!root) continue;
    auto object = root->ObjectHandle();
    const auto& converter = _viewContext->Converter();
    const Vector3 city = DVector3Ex::ToVector3(converter.MapToWorld(_cell->Position));
    // Placed on the city's x and z; the height is the one the template came with.
    object->Transform().SetLocalPosition({city.x, object->Transform().LocalPosition().y, city.z});
    const Vector3 from = DVector3Ex::ToVector3(converter.MapToWorld(container->Figure().From));
    const Vector3 to = DVector3Ex::ToVector3(converter.MapToWorld(container->Figure().To));
    // The direction of travel on the ground as an angle in degrees, with the sign turned. A march
    // along +x gives 0 and one along +z gives -90; with the fixed 135 added below, they face 135
    // and 45.
    const auto heading = static_cast<float>(-std::atan2(to.z - from.z, to.x - from.x) * 180.0 / std::numbers::pi);
    FaceGround(*object, heading + 90 + 45);
    PlayAll(*object, true);
    started.emplace_back(id, object);
  }
  // The loop above reads the map through const references, so the new handles are written here.
  // Their keys exist already, so this replaces empty handles and inserts nothing.
  for (const auto& [id, effect] : started) _marches[id] = effect;
  ListPool<std::pair<MarchId, engine::Handle<engine::SceneObject>>>::Push(std::move(started));
}

void MapViewShootbackCell::DebugToPull(engine::SceneObject& object) {
  const std::string& name = object.Name();
  // Adds the suffix once: "Arrow" becomes "Arrow-POOL" and stays so on a second call. The length
  // test comes first because a shorter name would make the start position wrap around.
  if (name.size() < 5 || name.compare(name.size() - 5, 5, PoolSuffix) != 0) object.SetName(name + PoolSuffix);
}

void MapViewShootbackCell::DebugFromPull(engine::SceneObject& object) {
  const std::string& name = object.Name();
  if (name.size() >= 5 && name.compare(name.size() - 5, 5, PoolSuffix) == 0) {
    object.SetName(name.substr(0, name.size() - 5));
  }
}

// ---- the controller

PoolFactory<std::shared_ptr<MapViewShootbackCell>>& MapViewShootbackController::CellFactory() {
  static PoolFactory<std::shared_ptr<MapViewShootbackCell>> pool(
      [] { return std::make_shared<MapViewShootbackCell>(); });
  return pool;
}

MapViewShootbackCell* MapViewShootbackController::Get(MapPoint point) const {
  const auto found = _cells.find(point);
  return found == _cells.end() ? nullptr : found->second.get();
}

// Returns a copy, so the caller's list does not change when marches end.
std::vector<MarchId> MapViewShootbackController::MarchesTo(MapPoint point) const {
  const auto found = _marchTo.find(point);
  return found == _marchTo.end() ? std::vector<MarchId>{} : found->second;
}

void MapViewShootbackController::Preinitialize() { _lifetimeDefinition.emplace(Lifetimes::Define(LifeTime())); }

void MapViewShootbackController::Initialize() {
  _cellController = ViewContext().Get<MapViewCellController>();
  _marchViewController = ViewContext().Get<MapViewMarchController>();
  // Without both controllers nothing is loaded or subscribed to, and no effect is shown.
  if (!_cellController || !_marchViewController || !_lifetimeDefinition) return;
  const auto path = ViewContext().ViewManager().EffectsTemplatePathProvider().GetShootbackTemplatePath();
  auto& result = ViewContext().TemplateProvider().GetTemplate(path);
  result.LoadAsync(_lifetimeDefinition->Lifetime(), [this](assets::ResourceResult& loaded) { Loaded(loaded); });
}

void MapViewShootbackController::Loaded(assets::ResourceResult& result) {
  // After a failed load the subscriptions are still made and marches are still recorded, but Step
  // finds no factory and starts nothing.
  _template = result.IsError() ? nullptr : &result;
  if (!_lifetimeDefinition) return;
  const auto& lifetime = _lifetimeDefinition->Lifetime();
  _cellController->SubscribeOnAdd(lifetime, [this](const Ref<MapCell>& cell) {
    if (cell) CellAddedHandler(*cell);
  });
  _cellController->SubscribeOnRemoved(lifetime, [this](const MapPoint& point) { CellRemoveHandler(point); });
  _cellController->SubscribeOnUpdated(lifetime, [this](const Ref<MapCell>& cell) {
    if (cell) CellUpdateHandler(*cell);
  });
  _marchViewController->SubscribeOnAdded(lifetime, [this](const auto& container) { MarchAddedHandler(*container); });
  _marchViewController->SubscribeOnRemove(lifetime, [this](const auto& container) { MarchRemoveHandler(*container); });
  _marchViewController->SubscribeOnUpdate(lifetime, [this](const auto& container) { MarchUpdateHandler(*container); });
  // Marches that were there before the load finished sent their event too early for the
  // subscription, so they are added by hand. Cities already shown need no such pass, since the
  // handler looks them up itself.
  for (const auto& container : _marchViewController->Marches()) MarchAddedHandler(*container);
}

MapViewShootbackCell* MapViewShootbackController::Instantiate(MapPoint point, MapViewCell& cell) {
  auto shootback = CellFactory().Pop();
  shootback->InitializeContent(_template, &ViewContext(), &cell);
  _cells[point] = shootback;
  return shootback.get();
}

void MapViewShootbackController::MarchAddedHandler(const MapViewMarchContainer& container) {
  if (container.MarchKind() != MarchKind::ArmyMarch || !container.March() || !container.March()->MarchId ||
      !_lifetimeDefinition) {
    return;
  }
  const MarchId id = *container.March()->MarchId;
  const MapPoint to = container.Figure().To;
  // The same march under the same target is left as it is, so its effect is not restarted.
  if (const auto found = _marchTo.find(to);
      found != _marchTo.end() && std::ranges::find(found->second, id) != found->second.end()) {
    return;
  }
  // A record of the same march under another target goes first.
  EndMarch(id);
  auto& list = _marchTo[to];
  // A list just created by the lookup has no storage yet and takes a pooled one; the end of the
  // last march to this target gives it back.
  if (list.empty() && list.capacity() == 0) list = ListPool<MarchId>::Pop();
  list.push_back(id);
  auto definition = std::make_shared<LifetimeDefinition>(Lifetimes::Define(_lifetimeDefinition->Lifetime()));
  // Runs when the march ends, by whichever route. It captures the id and the target by value,
  // because the container may be gone or changed by then, and looks the city up afresh, because it
  // may have come or gone meanwhile.
  definition->Lifetime().AddAction([this, id, to] {
    _marchDefinitions.erase(id);
    if (const auto found = _marchTo.find(to); found != _marchTo.end()) {
      std::erase(found->second, id);
      if (found->second.empty()) {
        ListPool<MarchId>::Push(std::move(found->second));
        _marchTo.erase(found);
      }
    }
    if (auto* cell = Get(to)) cell->Remove(id);
  });
  const auto& timer = container.March()->TimerInfo;
  // The way and the arrival are kept so that MarchUpdateHandler can tell a repeated march from a
  // changed one.
  _marchDefinitions[id] = {definition, container.Figure().From, to,
                           timer ? std::optional<std::int64_t>(timer->FinishTime) : std::nullopt};
  auto* shootback = Get(to);
  if (!shootback) {
    auto* city = _cellController->Get(to);
    // The record stays even though no effect can be shown now; if the city is added later,
    // CellAddedHandler finds the march through it.
    if (!city || !IsCity(city->Data) || !Attacks(city->Data, id)) return;
    shootback = Instantiate(to, *city);
  }
  shootback->Add(id);
}

void MapViewShootbackController::EndMarch(const MarchId& id) {
  const auto found = _marchDefinitions.find(id);
  if (found == _marchDefinitions.end()) return;
  // This copy keeps the definition alive: its own action erases the map entry, which may hold the
  // last other reference, while Terminate is still running.
  auto definition = found->second.definition;
  definition->Terminate();
}

void MapViewShootbackController::MarchUpdateHandler(const MapViewMarchContainer& container) {
  const auto& march = container.March();
  if (march && march->MarchId) {
    // A reply of marches repeats every march it knows. One that comes again as it was, still an army on the same
    // way with the same arrival, keeps its record, and its effect plays on instead of starting over.
    const auto found = _marchDefinitions.find(*march->MarchId);
    if (found != _marchDefinitions.end() && container.MarchKind() == MarchKind::ArmyMarch &&
        found->second.from == container.Figure().From && found->second.to == container.Figure().To &&
        found->second.finishTime ==
            (march->TimerInfo ? std::optional<std::int64_t>(march->TimerInfo->FinishTime) : std::nullopt)) {
      return;
    }
    // A changed march has to end first. With the target unchanged, say just a new arrival time,
    // MarchAddedHandler would otherwise find it listed and return, leaving the old record in
    // place. A march that is no longer an army ends here and is not added again.
    EndMarch(*march->MarchId);
  }
  MarchAddedHandler(container);
}

void MapViewShootbackController::MarchRemoveHandler(const MapViewMarchContainer& container) {
  if (container.March() && container.March()->MarchId) EndMarch(*container.March()->MarchId);
}

void MapViewShootbackController::CellAddedHandler(const MapCell& cell) {
  const MapPoint point(cell.X, cell.Y);
  if (!IsCity(cell.Data) || _cells.contains(point)) return;
  const auto found = _marchTo.find(point);
  if (found == _marchTo.end()) return;
  const auto& marches = found->second;
  // No cell is taken from the pool unless at least one march attacks; the city owner's own marches
  // do not count.
  if (std::ranges::none_of(marches, [&](const MarchId& id) { return Attacks(cell.Data, id); })) return;
  auto* view = _cellController->Get(point);
  if (!view) return;
  auto* shootback = Instantiate(point, *view);
  // The whole list is offered, and Add itself passes over the marches that do not attack.
  for (const auto& id : std::vector<MarchId>(marches)) shootback->Add(id);
}

void MapViewShootbackController::CellUpdateHandler(const MapCell& cell) {
  // While the object is still a city, its effects play on through the update.
  if (!IsCity(cell.Data)) DisposeCell({cell.X, cell.Y});
}

void MapViewShootbackController::CellRemoveHandler(MapPoint point) { DisposeCell(point); }

// Takes away the city's effects but not the march records, so a city that is added again at this
// point gets its marches back.
void MapViewShootbackController::DisposeCell(MapPoint point) {
  const auto found = _cells.find(point);
  if (found == _cells.end()) return;
  auto shootback = found->second;
  _cells.erase(found);
  shootback->Dispose();
  // Cleared after Dispose, so that a pooled cell keeps no pointer into a map view that may be
  // gone.
  shootback->InitializeContent(nullptr, nullptr, nullptr);
  CellFactory().Push(shootback);
}

void MapViewShootbackController::OnDispose() {
  // Collected first, because each Terminate erases its entry from the map being read. The cells
  // are still present at that time, so each march's action can give its effect back before the
  // loop below pools the cells.
  std::vector<std::shared_ptr<LifetimeDefinition>> definitions;
  definitions.reserve(_marchDefinitions.size());
  for (const auto& entry : _marchDefinitions) definitions.push_back(entry.second.definition);
  for (const auto& definition : definitions) definition->Terminate();
  for (auto& [point, shootback] : _cells) {
    shootback->Dispose();
    shootback->InitializeContent(nullptr, nullptr, nullptr);
    CellFactory().Push(shootback);
  }
  _marchDefinitions.clear();
  _marchTo.clear();
  _cells.clear();
  if (_lifetimeDefinition) _lifetimeDefinition->Terminate();
  _template = nullptr;
}

}  // namespace orbisk
