// The cells of the weather layers. A cell is a plain object that shows its layer's effect on one effect cell of the
// ground: SetContent takes the cell's templates from the view, and once they have loaded places their instances;
// Dispose gives every instance back to its template's pool and leaves the cell empty for its layer's pool of cells.
// The components below ride on the effect templates.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/lifetime.h"
#include "core/vectors.h"
#include "engine/members/members.h"
#include "engine/scene/component.h"
#include "engine/scene/handle.h"
#include "gamedata/geometry/point.h"
#include "map/editor/map_weather_editor_markers.h"

namespace orbisk {

namespace assets {
class ResourceResult;
}
class MapEffectsTemplatePathProvider;
class MapTransformProvider;
class MapViewContext;
class MapWeatherConverter;

class MapViewWeatherCell {
 public:
  virtual ~MapViewWeatherCell() = default;

  // Shows the effect on `cell` of the view, as soon as the cell's templates are ready.
  void SetContent(MapViewContext& context, const MapWeatherConverter& converter, orbisk::Point cell);
  // Ends the showing: the instances go back to their pools, under the view's pool object.
  void Dispose();

  orbisk::Point Point() const noexcept { return _point; }
  bool Showing() const noexcept { return _lifetime.has_value(); }
  const std::vector<engine::Handle<engine::SceneObject>>& Instances() const noexcept { return _instances; }

 protected:
  // The names of the cell's templates in the view's effects.
  virtual std::vector<std::string> Templates(const MapEffectsTemplatePathProvider& paths) const = 0;
  virtual const engine::Handle<engine::SceneObject>& Parent(const MapTransformProvider& transforms) const = 0;
  // Whether an instance taken again from its pool starts its particles afresh.
  virtual bool Restarts() const { return true; }
  // Once every template has loaded (those that failed are left out): one instance of each at the cell's centre,
  // at the height the template gives it.
  virtual void Loaded(const std::vector<assets::ResourceResult*>& templates);

  // An instance of the template under `parent`, given back to the pool when the showing ends.
  engine::Handle<engine::SceneObject> Take(assets::ResourceResult& result,
                                           const engine::Handle<engine::SceneObject>& parent);
  const Lifetime& ShowingLifetime() const { return _lifetime->Lifetime(); }

  MapViewContext* _context = nullptr;
  const MapWeatherConverter* _converter = nullptr;
  std::vector<engine::Handle<engine::SceneObject>> _instances;

 private:
  orbisk::Point _point{};
  std::optional<LifetimeDefinition> _lifetime;
};

// Clouds with birds: two templates, placed together.
class MapViewSkyCell final : public MapViewWeatherCell {
 protected:
  std::vector<std::string> Templates(const MapEffectsTemplatePathProvider& paths) const override;
  const engine::Handle<engine::SceneObject>& Parent(const MapTransformProvider& transforms) const override;
};

class MapViewSnowCell final : public MapViewWeatherCell {
 protected:
  std::vector<std::string> Templates(const MapEffectsTemplatePathProvider& paths) const override;
  const engine::Handle<engine::SceneObject>& Parent(const MapTransformProvider& transforms) const override;
};

class MapViewWindCell final : public MapViewWeatherCell {
 protected:
  std::vector<std::string> Templates(const MapEffectsTemplatePathProvider& paths) const override;
  const engine::Handle<engine::SceneObject>& Parent(const MapTransformProvider& transforms) const override;
};

// A tornado taken again from its pool goes on turning where it was.
class MapViewTornadoCell final : public MapViewWeatherCell {
 protected:
  std::vector<std::string> Templates(const MapEffectsTemplatePathProvider& paths) const override;
  const engine::Handle<engine::SceneObject>& Parent(const MapTransformProvider& transforms) const override;
  bool Restarts() const override { return false; }
};

// Sun rays: a container object "Ray" at the detail cell's corner holds one to RayCountPerUnit − 1 rays, each at a
// random spot of the cell and fading by the view's camera. The containers are pooled for as long as the view that
// made their pool lasts.
class MapViewRayCell final : public MapViewWeatherCell {
 public:
  // The containers idle in the pool; 0 while no view has made one.
  static std::size_t IdleContainers();

 protected:
  std::vector<std::string> Templates(const MapEffectsTemplatePathProvider& paths) const override;
  const engine::Handle<engine::SceneObject>& Parent(const MapTransformProvider& transforms) const override;
  void Loaded(const std::vector<assets::ResourceResult*>& templates) override;
};

// Carried by the cloud template: the size of a sky cell's box, which the map editor draws on the ground (a faint
// white fill in a green outline; red while selected).
class SkyCellComponent final : public engine::Component {
 public:
  static void Describe(engine::Members<SkyCellComponent>& members);
  SkyCellComponent() = default;
  // A copy draws a box of its own.
  SkyCellComponent(const SkyCellComponent& other) : engine::Component(other), Size(other.Size) {}

  Vector3 Size{1, 1, 1};
  bool Selected = false;
  bool DrawsBox() const { return _box.Made(); }
  void Refresh();

 protected:
  void OnCreated() override;

 private:
  EditorGroundBox _box;
};

// Carried by the ray template: the size of the ray's area; nothing reads it.
class MapViewRayComponent final : public engine::Component {
 public:
  static void Describe(engine::Members<MapViewRayComponent>& members);
  std::int32_t Width = 0, Height = 0;
};

// Marks the snow template.
class MapViewSnowTemplate final : public engine::Component {
 public:
  static void Describe(engine::Members<MapViewSnowTemplate>&) {}
};

}  // namespace orbisk
