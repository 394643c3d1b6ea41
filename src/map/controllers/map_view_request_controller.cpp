#include "map/controllers/map_view_request_controller.h"

#include <algorithm>

#include "map/controllers/map_view_look_controller.h"
#include "map/view/map_view_manager.h"
#include "map/view/map_view_template.h"
#include "protocol/map/kingdom_geometry.h"
#include "state/map/game_context_provider.h"
#include "state/map/map_context.h"
#include "state/map/map_grid_manager.h"
#include "state/map/map_kingdom_manager.h"
#include "state/map/map_request_manager.h"
#include "state/map/map_tutorial.h"
#include "state/map/map_viewport_requests.h"

namespace orbisk {

void MapViewRequestController::Initialize() {
  _requestLifetime.emplace(Lifetimes::Define(LifeTime(), "mapViewRequest"));
  _lastViewport = WorldViewport::Empty();
  const auto& own = _requestLifetime->Lifetime();
  if (auto* look = Get<MapViewLookController>()) {
    look->SubscribeOnCameraMoveRequest(own, [this](const WorldViewport& viewport) { RequestWorldviewport(viewport); });
  }
  Context().SubscribeInvalidateKingdom(own, [this] { ForceRequestArea(); });
}

void MapViewRequestController::RequestArea() { RequestWorldviewport(View().GetWorldViewport()); }

void MapViewRequestController::RequestWorldviewport(const WorldViewport& viewport) {
  if (Context().Tutorial().BlockTutorialRequest()) return;
  if (viewport.Equals(_lastViewport)) return;
  _lastViewport = viewport;
  const MapViewport cells = viewport.ToMap(Converter());
  if (cells.IsEmpty() || cells.Width <= 0 || cells.Height <= 0) return;
  const auto size = Context().GameProvider().MapSize();
  const MapViewport grown{std::max(0, cells.X - 2), std::max(0, cells.Y - 2), std::min(size.Width, cells.Width + 4),
                          std::min(size.Height, cells.Height + 4)};
  auto& kingdom = KingdomManager();
  if (Covered(grown)) return;
  _lastRequested = MapViewportRequests(Context()).AreaAround(cells);
  kingdom.RequestArea(*_lastRequested);
}

// While an area is on its way, the cache will hold that one, the newest asked for, once the replies are in; the
// area held now may be about to go. So a viewport is covered by the area on its way, else by the one held.
bool MapViewRequestController::Covered(const MapViewport& cells) {
  auto& kingdom = KingdomManager();
  const auto& objects = kingdom.Request().ObjectsChannel();
  if (_lastRequested && (objects.SubscribeAreaRequested() || objects.AreaToSubscribe.has_value())) {
    KingdomArea inner;
    inner.X = cells.X, inner.Y = cells.Y, inner.Width = cells.Width, inner.Height = cells.Height;
    return KingdomGeometry::Contains(*_lastRequested, inner);
  }
  return kingdom.Grid().InSubscribeArea(cells);
}

// The model asks again for an area the kingdom held when the server invalidates it, whether or not the camera
// moves; asking here too would only send it twice. With no area held there is nothing for it to ask again, so the
// view asks for what the camera sees. Either way the next move is tested afresh.
void MapViewRequestController::ForceRequestArea() {
  auto& grid = KingdomManager().Grid();
  const bool held = grid.SubscribeArea().has_value();
  grid.UnsubscribeArea();
  _lastViewport = WorldViewport::Empty();
  _lastRequested.reset();
  if (!held) RequestArea();
}

void MapViewRequestController::OnDispose() {
  _lastViewport = WorldViewport::Empty();
  const auto id = ViewContext().ViewManager().KingdomId();
  if (id >= 0 && Context().IsLoaded(KingdomId(id))) {
    auto& kingdom = Context().GetKingdom(KingdomId(id));
    kingdom.Grid().UnsubscribeArea();
    kingdom.Request().UbsubscibeVisualNotifications();
  }
  if (_requestLifetime) _requestLifetime->Terminate();
  _requestLifetime.reset();
}

}  // namespace orbisk
