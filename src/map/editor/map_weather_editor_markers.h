// The editing side of the weather masks. A marker stands on one cell of a mask and draws that cell's box on the
// ground: an outline, green where the mask has the weather (Show) and grey where it has not, over a faint green fill;
// a selected marker draws red. MapWeatherEditorMarkers shows one mask at a time this way, a marker on every cell of
// it that the camera sees, following the camera.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <utility>

#include "core/lifetime.h"
#include "core/vectors.h"
#include "engine/render/color.h"
#include "engine/scene/component.h"
#include "engine/scene/handle.h"
#include "gamedata/geometry/point.h"

namespace orbisk {

namespace engine {
class SceneObject;
class WorldSprite;
}  // namespace engine
class MapBitAreaLoader;
class MapViewManager;
class MapWeatherConverter;
struct MapWeatherGrids;

// The pieces of a box on the ground under an object: a fill and an outline of four edges, drawn over the map.
class EditorGroundBox {
 public:
  // Makes the pieces as children of `owner`.
  void Make(engine::SceneObject& owner);
  bool Made() const { return static_cast<bool>(_fill); }
  // Lays the box of `size` (x, depth) centred at `centre`, in the owner's space.
  void Lay(Vector3 centre, Vector2 size, engine::Color outline, engine::Color fill);

 private:
  engine::Handle<engine::WorldSprite> _fill;
  std::array<engine::Handle<engine::WorldSprite>, 4> _edges;
};

class MapWeatherEditorMarker : public engine::Component {
 public:
  // The mask cell the marker stands on, and whether the mask has the weather there.
  Point Position{};
  bool Show = false;
  bool Selected = false;

  // The size of the box on the ground, in world units (x, depth).
  virtual Point Size() const = 0;
  // Draws the box again after Show or Selected changed.
  void Refresh();

  struct Look {
    engine::Color outline, fill;
  };
  Look Colors() const;

 protected:
  void OnCreated() override;
  // The fill's colour while not selected.
  virtual engine::Color Fill() const { return {0, 1, 0, 0.05f}; }

 private:
  EditorGroundBox _box;
};

class MapViewSnowEditorComponent final : public MapWeatherEditorMarker {
 public:
  Point Size() const override { return {10, 10}; }
};

class MapViewRaysEditorComponent final : public MapWeatherEditorMarker {
 public:
  Point Size() const override { return {100, 100}; }
};

// The wind's fill follows its flag too.
class MapViewWindEditorComponent final : public MapWeatherEditorMarker {
 public:
  Point Size() const override { return {20, 30}; }

 protected:
  engine::Color Fill() const override;
};

class MapViewTonadoEditorComponent final : public MapWeatherEditorMarker {
 public:
  Point Size() const override { return {10, 10}; }
};

class MapWeatherEditorMarkers {
 public:
  enum class Layer { None, Snow, Rays, Wind, Tornado };

  MapWeatherEditorMarkers(const Lifetime& lifetime, MapViewManager& view, MapWeatherGrids& grids);

  // Shows the next mask: none, snow, rays, wind, tornado, then none again.
  Layer Next();
  void Show(Layer layer);
  Layer Showing() const noexcept { return _layer; }
  std::size_t Markers() const noexcept { return _markers.size(); }
  engine::Handle<MapWeatherEditorMarker> Marker(Point cell) const;
  // Markers for the cells in view; those gone from it go.
  void Validate();

 private:
  void Clear();
  // The loader of the shown mask.
  MapBitAreaLoader& Loader() const;

  const Lifetime& _lifetime;
  MapViewManager& _view;
  MapWeatherGrids& _grids;
  Layer _layer = Layer::None;
  std::optional<LifetimeDefinition> _showing;
  std::map<std::pair<std::int32_t, std::int32_t>, engine::Handle<MapWeatherEditorMarker>> _markers;
};

}  // namespace orbisk
