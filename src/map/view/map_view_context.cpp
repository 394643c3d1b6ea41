/*
 * Carries one showing from the registering of its controllers to its teardown, answering their
 * lookups through the manager and passing the template's camera signals on to them. Initialize
 * comes once after construction, and PostInitialize after it. Signals, relays and controllers all
 * hang on the one lifetime, so ending it, directly or through its parent, takes everything down
 * together.
 */
#include "map/view/map_view_context.h"

#include "map/view/map_view_controller.h"
#include "map/view/map_view_manager.h"
#include "map/view/map_view_template.h"
#include "state/map/game_context_provider.h"
#include "state/map/map_context.h"

namespace orbisk {

MapViewContext::MapViewContext(const Lifetime& parent, MapViewManager& manager, MapViewTemplate& view)
    : _manager(manager),
      _view(view),
      _lifetime(Lifetimes::Define(parent, "mapViewContext")),
      _onStartMove(_lifetime.Lifetime()),
      _onStopMove(_lifetime.Lifetime()),
      _onZoom(_lifetime.Lifetime()),
      _onMove(_lifetime.Lifetime()),
      _onClick(_lifetime.Lifetime()),
      _onLoaded(_lifetime.Lifetime()) {
  // Added before any controller adds its own action. As the actions run in reverse order, this one
  // comes last, and the templates outlive the controllers even when the parent ends the showing.
  _lifetime.Lifetime().AddAction([this] { Dispose(); });
  const auto& factory = manager.Services().controllersFactory;
  // Without a factory in the services, the game's standard controllers are used.
  for (auto& controller : factory ? factory() : MapViewManager::GameControllers()) Register(std::move(controller));
}

MapViewContext::~MapViewContext() { Dispose(); }

MapContext& MapViewContext::Context() const { return _manager.Context(); }
const MapConverter& MapViewContext::Converter() const { return _manager.Converter(); }
// The manager must have a kingdom manager whenever this is called.
MapKingdomManager& MapViewContext::ViewKingdomManager() const { return *_manager.ViewKingdomManager(); }
const MapTransformProvider& MapViewContext::TransformProvider() const { return _manager.TransformProvider(); }
const MapTemplatePathProvider& MapViewContext::TemplatePathProvider() const { return _manager.TemplatePathProvider(); }
const MapViewServices& MapViewContext::Services() const { return _manager.Services(); }
assets::IResourcePathProvider* MapViewContext::ResourcePathProvider() const {
  return Context().GameProvider().ResourcePathProvider();
}

MapViewController* MapViewContext::Get(const RuntimeType& type) const { return _controllers.Get(type).Get(); }

MapViewController& MapViewContext::Register(std::shared_ptr<MapViewController> controller) {
  // The reference is taken before the move empties the pointer; the container then keeps the
  // object alive.
  auto& stored = *controller;
  _controllers.Map(Ref<MapViewController>(std::move(controller)));
  return stored;
}

void MapViewContext::Initialize() {
  // Templates come first, so that controllers can request them while they start up. The two passes
  // let a controller rely, in its own initialization, on all the others having their context.
  _templateProvider.Initialize(_manager.Services().resources);
  for (const auto& controller : _controllers) controller->PreinitializeController(*this);
  for (const auto& controller : _controllers) controller->InitializeController(*this);
  const auto& lifetime = LifeTime();
  // The relays are attached last, so no camera movement is passed on before every controller is
  // initialized. A second call would attach them twice.
  _view.SubscribeOnStartMove(lifetime, [this](const Vector3& v) { _onStartMove.Fire(v); });
  _view.SubscribeOnStopMove(lifetime, [this](const Vector3& v) { _onStopMove.Fire(v); });
  _view.SubscribeOnMove(lifetime, [this](const Vector3& v) { _onMove.Fire(v); });
  _view.SubscribeOnZoom(lifetime, [this](const Vector3& v) { _onZoom.Fire(v); });
  _view.SubscribeOnClick(lifetime, [this](const Vector3& v) { _onClick.Fire(v); });
}

void MapViewContext::PostInitialize() {
  // Set before the signal fires, so a handler that asks Loaded() gets true.
  _loaded = true;
  _onLoaded.Fire();
}

void MapViewContext::Dispose() {
  if (_disposed) return;
  // Set before Terminate, because the lifetime's own action calls Dispose again and that inner
  // call must return at once.
  _disposed = true;
  _lifetime.Terminate();
  // The templates go only once every controller has let go of its views.
  _templateProvider.Dispose();
}

// In this and the methods below, the caller's lifetime bounds the subscription, and the signal
// itself ends with the showing.
void MapViewContext::SubscribeOnContextLoaded(const Lifetime& lifetime, std::function<void()> action) {
  _onLoaded.Subscribe(lifetime, std::move(action));
}
void MapViewContext::SubscribeOnStartMove(const Lifetime& lifetime, std::function<void(const Vector3&)> action) {
  _onStartMove.Subscribe(lifetime, std::move(action));
}
void MapViewContext::SubscribeOnStopMove(const Lifetime& lifetime, std::function<void(const Vector3&)> action) {
  _onStopMove.Subscribe(lifetime, std::move(action));
}
void MapViewContext::SubscribeOnMove(const Lifetime& lifetime, std::function<void(const Vector3&)> action) {
  _onMove.Subscribe(lifetime, std::move(action));
}
void MapViewContext::SubscribeOnZoom(const Lifetime& lifetime, std::function<void(const Vector3&)> action) {
  _onZoom.Subscribe(lifetime, std::move(action));
}
void MapViewContext::SubscribeOnClick(const Lifetime& lifetime, std::function<void(const Vector3&)> action) {
  _onClick.Subscribe(lifetime, std::move(action));
}

}  // namespace orbisk
