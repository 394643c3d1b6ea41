/*
 * Turns the view's move and stop signals into camera-move requests that carry the world viewport,
 * and answers questions about what the camera sees. Initialize must run first, as it makes the
 * signal and reads the delay and map size that the other methods use.
 */
#include "map/controllers/map_view_look_controller.h"

#include <cmath>
#include <limits>

#include "engine/scene/stage.h"
#include "map/view/map_view_template.h"
#include "state/map/game_context_provider.h"
#include "state/map/map_context.h"
#include "state/map/map_kingdom_manager.h"
#include "state/map/map_user_manager.h"

namespace orbisk {

void MapViewLookController::Initialize() {
  _subscribes.emplace(LifeTime());
  // A nested lifetime lets OnDispose end both move subscriptions itself.
  _lifetime.emplace(Lifetimes::Define(LifeTime()));
  _moveRequestDelay = Context().GameProvider().MoveRequestDelay();
  _mapSize = Context().GameProvider().MapSize();
  _lastMove = 0;
  const auto& own = _lifetime->Lifetime();
  View().SubscribeOnMove(own, [this](const Vector3&) {
    const std::uint32_t now = Now();
    // The unsigned difference stays right across the wrap: from 0xFFFFFFFB to 5 it is 10.
    if (static_cast<std::int64_t>(static_cast<std::uint32_t>(now - _lastMove)) > _moveRequestDelay) {
      FireOnCameraMove();
      _lastMove = now;
    }
  });
  // The stop skips the throttle, so listeners get the resting position even just after a request.
  View().SubscribeOnStopMove(own, [this](const Vector3&) { FireOnCameraMove(); });
}

void MapViewLookController::OnDispose() {
  if (_lifetime) _lifetime->Terminate();
}

// Milliseconds of the stage's real time, wrapping in 32 bits; the first move of a showing always counts.
std::uint32_t MapViewLookController::Now() const {
  // The offset makes time 0 read 1001 with a delay of 1000, which exceeds it against a _lastMove
  // of 0; between later calls it cancels out.
  const double ms = View().Stage().Clock().UnscaledTime() * 1000.0;
  return static_cast<std::uint32_t>(static_cast<std::uint64_t>(ms) + static_cast<std::uint64_t>(_moveRequestDelay) + 1);
}

MapViewport MapViewLookController::MapViewport() const {
  orbisk::MapViewport r = View().GetWorldViewport().ToMap(Converter());
  r.Height += 1;
  return r.Expand(1, _mapSize);
}

float MapViewLookController::DistanceToUser() const {
  const auto& location = Context().User().Location();
  // Also NaN when the user has no location. Ordered comparisons with NaN are false, so a caller
  // must test for it.
  if (!KingdomManager().IsPlayerKingdom() || !location) return std::numeric_limits<float>::quiet_NaN();
  const MapPoint centre = Converter().WorldToMap(View().CameraCenterView());
  return std::abs(Point::Distance(Point{location->X, location->Y}, centre));
}

void MapViewLookController::SubscribeOnCameraMoveRequest(const Lifetime& lifetime,
                                                         std::function<void(const WorldViewport&)> handler) {
  Made(_subscribes).Subscribe(lifetime, std::move(handler));
}

void MapViewLookController::FireOnCameraMove() {
  if (_subscribes) _subscribes->Fire(View().GetWorldViewport());
}

}  // namespace orbisk
