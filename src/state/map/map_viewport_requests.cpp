/*
 * Limits camera viewports by time, drops those that change nothing and asks the current kingdom
 * for an area when needed. Move and Stop share _pending, so a viewport held back by the delay goes
 * out at rest; both end in RequestViewport, where _last filters repeats.
 */
#include "state/map/map_viewport_requests.h"

#include <algorithm>

#include "state/map/game_context_provider.h"
#include "state/map/map_context.h"
#include "state/map/map_grid_manager.h"
#include "state/map/map_kingdom_manager.h"
#include "state/map/map_tutorial.h"

namespace orbisk {

void MapViewportRequests::Move(const MapViewport& visible, LocalTicks now) {
  // A delay of 300 becomes 3,000,000 ticks.
  const auto delay = LocalTicks(std::int64_t{_context.GameProvider().MoveRequestDelay()} * 10'000);
  if (!_lastHandled || now.Ticks() - _lastHandled->Ticks() >= delay.Ticks()) {
    _lastHandled = now;
    _pending.reset();
    RequestViewport(visible);
    return;
  }
  _pending = visible;
}

void MapViewportRequests::Stop() {
  // Emptied as it is read, so a second Stop sends nothing.
  if (auto pending = std::exchange(_pending, std::nullopt)) RequestViewport(*pending);
}

void MapViewportRequests::RequestViewport(const MapViewport& visible) {
  // Comes before _last is written, so a viewport refused here is not taken for a repeat later.
  if (_context.Tutorial().BlockTutorialRequest()) return;
  if (_last && *_last == visible) return;
  _last = visible;
  if (visible.Width <= 0 || visible.Height <= 0) return;
  const auto size = _context.GameProvider().MapSize();
  // For example, X 5 and width 10 become X 3 and width 14.
  MapViewport grown{std::max(0, visible.X - 2), std::max(0, visible.Y - 2), std::min(size.Width, visible.Width + 4),
                    std::min(size.Height, visible.Height + 4)};
  auto& kingdom = _context.CurrentKingdom();
  if (kingdom.Grid().InSubscribeArea(grown)) return;
  kingdom.RequestArea(AreaAround(visible));
}

void MapViewportRequests::ForceRequestArea() {
  _context.CurrentKingdom().Grid().UnsubscribeArea();
  if (!_last) return;
  const MapViewport last = *_last;
  // Cleared first, or RequestViewport would drop the same viewport as a repeat.
  _last.reset();
  RequestViewport(last);
}

KingdomArea MapViewportRequests::AreaAround(const MapViewport& visible) const {
  const auto size = _context.GameProvider().MapSize();
  const auto wanted = _context.GameProvider().MapSubscribeArea();
  const auto centre = visible.Center();
  KingdomArea area;
  // On a map 100 wide with 40 wanted, centre 90 gives X 70 and width 30; centre 10 gives X 0 and
  // the full 40.
  area.X = std::max(0, centre.x - wanted.Width / 2);
  area.Width = std::min(wanted.Width, size.Width - area.X);
  area.Y = std::max(0, centre.y - wanted.Height / 2);
  area.Height = std::min(wanted.Height, size.Height - area.Y);
  return area;
}

}  // namespace orbisk
