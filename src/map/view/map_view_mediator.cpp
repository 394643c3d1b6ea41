/*
 * Builds the view context on the map template in Target, steers the template's camera by cell and
 * takes the context down again. Mediate has to come first: until it has run, RequestArea does
 * nothing, DistanceToUser gives NaN, and StartLook moves the camera without marking the context
 * initialized. Cells pass through the map's converter on their way to the template, which knows
 * only world points.
 */
#include "map/view/map_view_mediator.h"

#include <limits>

#include "engine/motion/touch_camera.h"
#include "map/controllers/map_view_look_controller.h"
#include "map/controllers/map_view_request_controller.h"
#include "map/view/map_view_manager.h"
#include "map/view/map_view_template.h"
#include "state/map/game_context_provider.h"
#include "state/map/game_providers.h"
#include "state/map/map_context.h"
#include "state/map/map_kingdom_manager.h"
#include "state/map/map_user_manager.h"

namespace orbisk {

void MapViewMediator::Mediate() {
  auto& provider = _context.GameProvider();
  Target->SetCellSize(provider.MapSize(), provider.MapCellSize());
  _viewContext = std::make_unique<MapViewContext>(_context.Lifetime(), _viewManager, *Target);
  _zoom.emplace(*Target);
  // The zoom works on the template, so it ends with the context's lifetime rather than with the
  // mediator.
  _viewContext->LifeTime().AddAction([this] { _zoom.reset(); });
  _viewContext->Initialize();
  Target->SetFigures(_viewContext->TransformProvider().CellTransform());
  if (auto camera = Target->TouchCamera()) {
    GameGUIProvider* gui = _context.GameProvider().GuiProvider();
    camera->SetUpdateGate([gui] { return !gui || !gui->HasActiveController(); });
  }
}

void MapViewMediator::Dispose() {
  // The context leaves the member before it is disposed, so a second call, such as the
  // destructor's after UnMediate, finds null and does nothing.
  if (auto context = std::move(_viewContext)) context->Dispose();
}

void MapViewMediator::StartLook(std::optional<MapPoint> cell) {
  if (!cell) {
    auto& kingdom = *_viewManager.ViewKingdomManager();
    const auto& location = _context.User().Location();
    if (kingdom.IsPlayerKingdom() && location) {
      cell = MapPoint(*location);
    } else {
      // A map of 512 by 1024 cells opens on cell (256, 512).
      const auto size = _context.GameProvider().MapSize();
      cell = MapPoint(size.Width / 2, size.Height / 2);
    }
  }
  MoveToImmediately(*cell);
  RequestArea();
  if (_viewContext) _viewContext->PostInitialize();
}

void MapViewMediator::MoveTo(MapPoint cell) {
  if (Target) Target->MoveTo(DVector3Ex::ToVector3(_context.Converter().MapToWorld(cell)));
}

void MapViewMediator::MoveToImmediately(MapPoint cell) {
  if (Target) Target->MoveToImmediately(DVector3Ex::ToVector3(_context.Converter().MapToWorld(cell)));
}

void MapViewMediator::RequestArea() {
  if (!_viewContext) return;
  if (auto* requests = _viewContext->Get<MapViewRequestController>()) requests->RequestArea();
}

float MapViewMediator::DistanceToUser() const {
  auto* look = _viewContext ? _viewContext->Get<MapViewLookController>() : nullptr;
  return look ? look->DistanceToUser() : std::numeric_limits<float>::quiet_NaN();
}

Vector3 MapViewMediator::WorldPosition() const {
  if (!Target) return {};
  const Vector2 p = Target->CameraPosition();
  return {p.x, 0, p.y};
}

}  // namespace orbisk
