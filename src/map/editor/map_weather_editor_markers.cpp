/*
 * Draws one weather mask at a time as boxes on the ground and keeps them in step with the camera.
 * Show picks the mask, subscribes to camera moves and asks for the mask's data; both lead to
 * Validate, which compares the cells in view with the markers that stand and makes or destroys the
 * difference. The chosen layer decides the cell grid, the loader and the marker class together, so
 * a new layer needs an entry in each of those switches and in the order used by Next. The
 * subscriptions belong to a lifetime that ends when another mask is shown.
 */
#include "map/editor/map_weather_editor_markers.h"

#include <algorithm>
#include <vector>

#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/world/world_sprite.h"
#include "map/data/bit_area.h"
#include "map/view/map_transform_provider.h"
#include "map/view/map_view_context.h"
#include "map/view/map_view_manager.h"
#include "map/view/map_view_template.h"
#include "map/weather/map_weather_converters.h"
#include "map/weather/map_weather_grids.h"

namespace orbisk {

namespace {

constexpr const char* kPiece = "map_line";
const engine::Color kGreen{0, 1, 0, 1};
const engine::Color kGrey{0.5f, 0.5f, 0.5f, 1};
const engine::Color kRed{1, 0, 0, 1};

engine::Color WithAlpha(engine::Color color, float alpha) {
  color.a = alpha;
  return color;
}

engine::Handle<engine::WorldSprite> Piece(engine::SceneObject& marker, const char* name) {
  auto object = engine::SceneObject::Create(name, marker.Self());
  auto sprite = object->AddComponent<engine::WorldSprite>();
  sprite->SetSpriteName(kPiece);
  sprite->SetFacing(engine::WorldFacing::Ground);
  sprite->SetPivot({0.5f, 0.5f});
  // Above the ground, the decor and the weather, so that the box shows over all of them.
  sprite->SetLayer(32);
  sprite->raycastTarget = false;
  return sprite;
}

void LayPiece(const engine::Handle<engine::WorldSprite>& piece, Vector3 centre, Vector2 size, engine::Color color) {
  piece->Object().Transform().SetLocalPosition(centre);
  piece->SetSize(size);
  piece->EditMaterial().Set("tint", color);
}

// How one mask's cells lie on the ground.
struct MaskGrid {
  // Both functions are null for Layer::None; Validate tests cellOf before it uses the grid.
  Point (*cellOf)(Vector3 world);
  Vector3 (*cornerOf)(Point cell);
  Point size;
};

// Held at namespace scope so that the lambdas in GridOf need no capture: a lambda that captures
// something cannot become a plain function pointer.
const MapSnowConverter kSnow;
const MapRayConverter kRays;
const MapWindConverter kWind;
const MapTornadoConverter kTornado;

MaskGrid GridOf(MapWeatherEditorMarkers::Layer layer) {
  using Layer = MapWeatherEditorMarkers::Layer;
  switch (layer) {
    case Layer::Snow:
      return {[](Vector3 w) { return kSnow.ToMap(w); },
              [](Point c) { return kSnow.ToWorld(c); },
              {kSnow.XCount(), kSnow.YCount()}};
    case Layer::Wind:
      return {[](Vector3 w) { return kWind.ToMap(w); },
              [](Point c) { return kWind.ToWorld(c); },
              {kWind.XCount(), kWind.YCount()}};
    case Layer::Tornado:
      return {[](Vector3 w) { return kTornado.ToMap(w); },
              [](Point c) { return kTornado.ToWorld(c); },
              {kTornado.XCount(), kTornado.YCount()}};
    case Layer::Rays:
      // A flag covers 10 × 10 of the detail cells that the rays stand in, from the detail grid's origin.
      return {[](Vector3 w) { return MapRayConverter::FromDetalizedPoint(kRays.ToDetalizedPoint(w)); },
              [](Point c) {
                // The flag's cell is scaled up to its first detail cell: with ten sections to a
                // side, flag (3, 2) starts at detail cell (30, 20).
                return kRays.ToWorldFromDetalizedPoint(
                    {c.x * MapRayConverter::ItemSections, c.y * MapRayConverter::ItemSections});
              },
              {kRays.XCount(), kRays.YCount()}};
    case Layer::None: break;
  }
  return {nullptr, nullptr, {0, 0}};
}

}  // namespace

// ---- A marker.

void EditorGroundBox::Make(engine::SceneObject& owner) {
  _fill = Piece(owner, "fill");
  const char* names[] = {"top", "bottom", "left", "right"};
  for (std::size_t i = 0; i < _edges.size(); ++i) _edges[i] = Piece(owner, names[i]);
}

// The edges lie inside the box, so neighbouring boxes do not overlap. Their thickness is a
// sixtieth of the width but at least 0.15: a width of 100 gives about 1.67, a width of 6 gives
// 0.15. The box reaches from top down to top - h, because z falls towards the bottom edge.
void EditorGroundBox::Lay(Vector3 centre, Vector2 size, engine::Color outline, engine::Color fill) {
  // Before Make there are no pieces, so an early call does nothing.
  if (!_fill) return;
  const float w = size.x, h = size.y;
  const float t = std::max(0.15f, w / 60);
  const float left = centre.x - w / 2, top = centre.z + h / 2;
  LayPiece(_fill, centre, size, fill);
  LayPiece(_edges[0], {centre.x, centre.y, top - t / 2}, {w, t}, outline);
  LayPiece(_edges[1], {centre.x, centre.y, top - h + t / 2}, {w, t}, outline);
  LayPiece(_edges[2], {left + t / 2, centre.y, centre.z}, {t, h}, outline);
  LayPiece(_edges[3], {left + w - t / 2, centre.y, centre.z}, {t, h}, outline);
}

// The pieces have to be made first, as Refresh draws nothing without them.
void MapWeatherEditorMarker::OnCreated() {
  _box.Make(Object());
  Refresh();
}

// Selection wins over the flag: a selected marker is red whether or not the mask has weather
// there, and its fill no longer comes from Fill().
MapWeatherEditorMarker::Look MapWeatherEditorMarker::Colors() const {
  if (Selected) return {WithAlpha(kRed, 1), WithAlpha(kRed, 0.1f)};
  return {WithAlpha(Show ? kGreen : kGrey, 0.3f), Fill()};
}

engine::Color MapViewWindEditorComponent::Fill() const { return WithAlpha(Show ? kGreen : kGrey, 0.1f); }

// The marker's object stands on the cell's corner, and the box extends from it towards +x and -z.
// A wind cell of 20 by 30 therefore has its centre at (10, 0, -15).
void MapWeatherEditorMarker::Refresh() {
  const auto [outline, fill] = Colors();
  const float w = static_cast<float>(Size().x), h = static_cast<float>(Size().y);
  _box.Lay({w / 2, 0, -h / 2}, {w, h}, outline, fill);
}

// ---- The markers of one mask.

MapWeatherEditorMarkers::MapWeatherEditorMarkers(const Lifetime& lifetime, MapViewManager& view, MapWeatherGrids& grids)
    : _lifetime(lifetime), _view(view), _grids(grids) {}

// Steps through the order and wraps round: Tornado is at index 4, and (4 + 1) % 5 is 0, which is
// None.
MapWeatherEditorMarkers::Layer MapWeatherEditorMarkers::Next() {
  static constexpr Layer kOrder[] = {Layer::None, Layer::Snow, Layer::Rays, Layer::Wind, Layer::Tornado};
  const auto at = std::ranges::find(kOrder, _layer) - std::begin(kOrder);
  Show(kOrder[(at + 1) % std::size(kOrder)]);
  return _layer;
}

// The old showing is ended before _layer changes, so its callbacks are gone before Loader and
// GridOf begin to answer for the new mask. _layer in turn must be set before Loader() is called
// below. Showing the current layer again rebuilds its markers.
void MapWeatherEditorMarkers::Show(Layer layer) {
  if (_showing) _showing->Terminate();
  _showing.reset();
  Clear();
  _layer = layer;
  if (layer == Layer::None) return;
  _showing.emplace(Lifetimes::Define(_lifetime, "weatherMarkers"));
  const auto& showing = _showing->Lifetime();
  // Also removes the markers when the lifetime passed to the constructor ends, not just on a
  // change of mask.
  showing.AddAction([this] { Clear(); });
  _view.SubscribeOnMove(showing, [this](const Vector3&) { Validate(); });
  Loader().GetGridAsync(showing, [this](const std::shared_ptr<BitArea>& mask) {
    if (mask) Validate();
  });
}

// An early return leaves the standing markers as they are. Otherwise the result is one marker for
// each cell of the mask in view.
void MapWeatherEditorMarkers::Validate() {
  const auto grid = GridOf(_layer);
  auto view = _view.Template();
  auto* context = _view.ViewContext();
  if (!grid.cellOf || !view || !context) return;
  auto* loader = &Loader();
  // Until the mask has come there is nothing to mark; Show asked for it.
  const auto mask = loader->GetGrid()->Finished() ? loader->GetGrid()->Result() : nullptr;
  if (!mask) return;
  const auto viewport = view->GetWorldViewport();
  if (viewport.IsEmpty()) return;
  const RegionF rect = viewport.Region();
  // The viewport's y is its top edge in world z, and rows grow as z falls, so start is the upper
  // left cell and end the lower right one. Both can lie off the mask; the loops clamp them to it.
  const Point start = grid.cellOf({rect.x, 0, rect.y});
  const Point end = grid.cellOf({rect.x + rect.width, 0, rect.y - rect.height});
  const engine::Handle<engine::SceneObject> parent = context->TransformProvider().DecorTransform();
  // The old markers are set aside and those still in view are moved back, so what remains in aside
  // has left the view. The clear is needed because a moved-from map has no guaranteed content.
  auto aside = std::move(_markers);
  _markers.clear();
  for (std::int32_t x = std::max(0, start.x); x <= std::min(end.x, grid.size.x - 1); ++x) {
    for (std::int32_t y = std::max(0, start.y); y <= std::min(end.y, grid.size.y - 1); ++y) {
      const std::pair key{x, y};
      if (const auto kept = aside.find(key); kept != aside.end()) {
        // A kept marker is not read from the mask again: it keeps the Show and Selected it had.
        _markers[key] = std::move(kept->second);
        aside.erase(kept);
        continue;
      }
      auto object = engine::SceneObject::Create("W_" + std::to_string(x) + ":" + std::to_string(y), parent);
      object->Transform().SetLocalPosition(grid.cornerOf({x, y}));
      engine::Handle<MapWeatherEditorMarker> marker;
      switch (_layer) {
        case Layer::Snow: marker = object->AddComponent<MapViewSnowEditorComponent>(); break;
        case Layer::Rays: marker = object->AddComponent<MapViewRaysEditorComponent>(); break;
        case Layer::Wind: marker = object->AddComponent<MapViewWindEditorComponent>(); break;
        case Layer::Tornado: marker = object->AddComponent<MapViewTonadoEditorComponent>(); break;
        // Not reached, since GridOf gives None no cellOf and the method has returned by then.
        case Layer::None: break;
      }
      marker->Position = {x, y};
      marker->Show = mask->Get(x, y);
      // Show is a plain field, so its colours appear when the box is drawn again.
      marker->Refresh();
      _markers[key] = marker;
    }
  }
  for (auto& [key, marker] : aside) {
    if (marker) marker->Object().Destroy();
  }
}

// Layer::None falls to the snow loader too, so callers rule None out before they ask.
MapBitAreaLoader& MapWeatherEditorMarkers::Loader() const {
  switch (_layer) {
    case Layer::Rays: return _grids.rays;
    case Layer::Wind: return _grids.wind;
    case Layer::Tornado: return _grids.tornado;
    default: return _grids.snow;
  }
}

void MapWeatherEditorMarkers::Clear() {
  for (auto& [key, marker] : _markers) {
    if (marker) marker->Object().Destroy();
  }
  _markers.clear();
}

// An empty handle means that the cell has no marker now, for example because it is out of view.
engine::Handle<MapWeatherEditorMarker> MapWeatherEditorMarkers::Marker(Point cell) const {
  const auto found = _markers.find({cell.x, cell.y});
  return found == _markers.end() ? engine::Handle<MapWeatherEditorMarker>{} : found->second;
}

}  // namespace orbisk
