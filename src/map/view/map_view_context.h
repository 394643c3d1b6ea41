// MapViewContext: one showing of a kingdom on the map: its lifetime "mapViewContext", its controllers (one per
// class, kept in registration order), the camera signals relayed from the map template, and the templates the
// showing used, which are unloaded when it ends.
//
// Life: constructed (controllers registered) → initialized (every controller preinitialized, then initialized) →
// loaded (after the first camera placement and area request) → disposed. Ending the lifetime disposes the
// controllers in reverse order of registration; a second dispose does nothing.
#pragma once

#include <functional>
#include <memory>
#include <typeindex>

#include "core/container.h"
#include "core/lifetime.h"
#include "core/signal.h"
#include "core/vectors.h"
#include "gamedata/geometry/map_background_converter.h"
#include "map/view/map_view_template_provider.h"

namespace orbisk {

namespace assets {
class IResourcePathProvider;
}
class MapContext;
class MapConverter;
class MapKingdomManager;
class MapTransformProvider;
class MapTemplatePathProvider;
class MapViewController;
class MapViewManager;
class MapViewTemplate;
struct MapViewServices;

class MapViewContext {
 public:
  MapViewContext(const Lifetime& parent, MapViewManager& manager, MapViewTemplate& view);
  ~MapViewContext();
  MapViewContext(const MapViewContext&) = delete;
  MapViewContext& operator=(const MapViewContext&) = delete;

  const Lifetime& LifeTime() const noexcept { return _lifetime.Lifetime(); }
  MapViewManager& ViewManager() const noexcept { return _manager; }
  MapViewTemplate& View() const noexcept { return _view; }
  MapContext& Context() const;
  const MapConverter& Converter() const;
  MapKingdomManager& ViewKingdomManager() const;
  const MapTransformProvider& TransformProvider() const;
  const MapTemplatePathProvider& TemplatePathProvider() const;
  const MapViewServices& Services() const;
  // Where the game's named resources lie: the game context provider's, null while it has none.
  assets::IResourcePathProvider* ResourcePathProvider() const;
  const MapBackgroundConverter& BackgroundConverter() const noexcept { return _backgroundConverter; }
  MapViewTemplateProvider& TemplateProvider() noexcept { return _templateProvider; }
  bool Loaded() const noexcept { return _loaded; }

  // The controller of exactly that class, or null; ArgumentError for a class that is no controller.
  MapViewController* Get(const RuntimeType& type) const;
  template <class T>
  T* Get() const {
    return static_cast<T*>(Get(RuntimeType::Of<T>()));
  }
  // Stores it under its own class, replacing one of the same class in its place.
  MapViewController& Register(std::shared_ptr<MapViewController> controller);
  auto begin() const { return _controllers.begin(); }
  auto end() const { return _controllers.end(); }

  void Initialize();
  void PostInitialize();
  void Dispose();

  void SubscribeOnContextLoaded(const Lifetime& lifetime, std::function<void()> action);
  void SubscribeOnStartMove(const Lifetime& lifetime, std::function<void(const Vector3&)> action);
  void SubscribeOnStopMove(const Lifetime& lifetime, std::function<void(const Vector3&)> action);
  void SubscribeOnMove(const Lifetime& lifetime, std::function<void(const Vector3&)> action);
  void SubscribeOnZoom(const Lifetime& lifetime, std::function<void(const Vector3&)> action);
  void SubscribeOnClick(const Lifetime& lifetime, std::function<void(const Vector3&)> action);
  // The camera's signals relayed from the template, to subscribe to.
  ISignalSubsribe<Vector3>& OnStartMove() { return _onStartMove; }
  ISignalSubsribe<Vector3>& OnStopMove() { return _onStopMove; }
  ISignalSubsribe<Vector3>& OnMove() { return _onMove; }
  ISignalSubsribe<Vector3>& OnZoom() { return _onZoom; }
  ISignalSubsribe<Vector3>& OnClick() { return _onClick; }
  ISignalSubsribe<>& OnLoaded() { return _onLoaded; }

 private:
  MapViewManager& _manager;
  MapViewTemplate& _view;
  LifetimeDefinition _lifetime;
  MapBackgroundConverter _backgroundConverter;
  MapViewTemplateProvider _templateProvider;
  Container<MapViewController> _controllers;
  Signal<Vector3> _onStartMove, _onStopMove, _onZoom, _onMove, _onClick;
  Signal<> _onLoaded;
  bool _loaded = false;
  bool _disposed = false;
};

}  // namespace orbisk
