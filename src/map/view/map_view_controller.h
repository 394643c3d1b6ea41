// MapViewController: the base of everything that draws or drives the map for one showing of a kingdom. A context
// holds one controller per class; it preinitializes all of them, then initializes them, in registration order, and
// ends them in reverse order when it ends.
//
// In Preinitialize a controller may find the others (Get) but not rely on their state; in Initialize those before
// it are initialized. The first camera placement comes after Initialize: work that needs it checks
// ViewContext().Loaded() or waits with SubscirbeOnContextLoaded. Subscriptions go on LifeTime() or on a child
// lifetime ended in OnDispose.
#pragma once

#include <functional>

#include "core/lifetime.h"
#include "map/view/made.h"

namespace orbisk {

class GameContextProvider;
class MapContext;
class MapConverter;
class MapKingdomManager;
class MapViewContext;
class MapViewTemplate;
struct MapViewServices;

class MapViewController {
 public:
  virtual ~MapViewController() = default;

  void PreinitializeController(MapViewContext& context);
  void InitializeController(MapViewContext& context);
  // Once: a call while OnDispose runs, or any later one, does nothing.
  virtual void Dispose();

  MapViewContext& ViewContext() const;
  const Lifetime& LifeTime() const;
  MapContext& Context() const;
  MapViewTemplate& View() const;
  MapKingdomManager& KingdomManager() const;
  const MapConverter& Converter() const;
  const MapViewServices& Services() const;
  // The game's provider of the map: its services, constants and the view's providers.
  orbisk::GameContextProvider& GameContextProvider() const;

  template <class T>
  T* Get() const;
  void SubscirbeOnContextLoaded(const Lifetime& lifetime, std::function<void()> action) const;

 protected:
  virtual void Initialize() {}
  virtual void Preinitialize() {}
  virtual void OnDispose() {}

 private:
  MapViewContext* _viewContext = nullptr;
  bool _disposed = false;
  bool _disposeState = false;
};

}  // namespace orbisk

#include "map/view/map_view_context.h"

template <class T>
T* orbisk::MapViewController::Get() const {
  return ViewContext().Get<T>();
}
