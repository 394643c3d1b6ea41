/*
 * Ties a controller to one showing: preinitialization stores the context, every accessor goes
 * through it, and the end of the context's lifetime disposes the controller.
 */
#include "map/view/map_view_controller.h"

#include "core/errors.h"
#include "map/view/map_view_manager.h"
#include "state/map/map_context.h"

namespace orbisk {

void MapViewController::PreinitializeController(MapViewContext& context) {
  _viewContext = &context;
  // Registered before Preinitialize, so whatever that adds to the lifetime is ended before
  // OnDispose runs.
  context.LifeTime().AddAction([this] { Dispose(); });
  Preinitialize();
}

void MapViewController::InitializeController(MapViewContext&) { Initialize(); }

void MapViewController::Dispose() {
  if (_disposed) return;
  // A nested call from within OnDispose finds the flag set and does not run it again. The same
  // holds for a later call after OnDispose has thrown.
  if (!_disposeState) {
    _disposeState = true;
    OnDispose();
  }
  _disposed = true;
  _disposeState = false;
}

MapViewContext& MapViewController::ViewContext() const {
  // The pointer is not cleared on dispose, so OnDispose can still use the accessors.
  if (!_viewContext) throw InvalidOperationError("The map view controller has not been preinitialized");
  return *_viewContext;
}

const Lifetime& MapViewController::LifeTime() const { return ViewContext().LifeTime(); }
MapContext& MapViewController::Context() const { return ViewContext().Context(); }
MapViewTemplate& MapViewController::View() const { return ViewContext().View(); }
MapKingdomManager& MapViewController::KingdomManager() const { return ViewContext().ViewKingdomManager(); }
const MapConverter& MapViewController::Converter() const { return ViewContext().Converter(); }
const MapViewServices& MapViewController::Services() const { return ViewContext().Services(); }
GameContextProvider& MapViewController::GameContextProvider() const { return Context().GameProvider(); }

void MapViewController::SubscirbeOnContextLoaded(const Lifetime& lifetime, std::function<void()> action) const {
  ViewContext().SubscribeOnContextLoaded(lifetime, std::move(action));
}

}  // namespace orbisk
