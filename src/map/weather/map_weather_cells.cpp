/*
 * Shows the weather effects of map cells. SetContent requests a cell's templates and, once the
 * last has answered, passes those that loaded to Loaded, which places instances under the parent
 * for that kind of weather. Sky, snow, wind and tornado cells differ here only in their templates
 * and parent, while ray cells replace Loaded to scatter several rays in a container. Instances go
 * back through actions on the showing's lifetime. Ray containers come from one static pool that
 * the first ray cell creates and the end of its view purges.
 */
#include "map/weather/map_weather_cells.h"

#include <algorithm>
#include <memory>
#include <random>

#include "assets/resources/resource_result.h"
#include "core/errors.h"
#include "core/list_pool.h"
#include "core/pool_factory.h"
#include "engine/members/vector_text.h"
#include "engine/motion/particle_emitter.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/templates/component_members.h"
#include "map/editor/map_editor_start.h"
#include "map/view/map_template_path_provider.h"
#include "map/view/map_transform_provider.h"
#include "map/view/map_view_context.h"
#include "map/view/map_view_manager.h"
#include "map/view/map_view_template.h"
#include "map/weather/map_weather_controllers.h"
#include "map/weather/map_weather_converters.h"
#include "ui/behaviours/small_behaviours.h"

namespace orbisk::engine {
// The ray containers' pool tells its objects apart by the object each handle names.
static const void* IdentityOf(const Handle<SceneObject>& object) { return object.Get(); }
}  // namespace orbisk::engine

namespace orbisk {

// The context and the converter are kept as pointers, so both must outlive the showing. They are
// stored before loading starts because Loaded reads them.
void MapViewWeatherCell::SetContent(MapViewContext& context, const MapWeatherConverter& converter, orbisk::Point cell) {
  _context = &context;
  _converter = &converter;
  _point = cell;
  const auto& lifetime = _lifetime.emplace(Lifetimes::Define(context.LifeTime(), "weatherCell")).Lifetime();
  std::vector<assets::ResourceResult*> templates;
  for (const auto& name : Templates(context.ViewManager().EffectsTemplatePathProvider()))
    templates.push_back(&context.TemplateProvider().GetTemplate(name));
  // One handler for all the templates: it runs once the last has loaded.
  auto waiting = std::make_shared<std::size_t>(templates.size());
  // The count is complete before the first request, so an early answer cannot end the wait too
  // soon. With the two sky templates it goes from 2 to 1, which returns, then to 0, which
  // continues. A failed template counts down as well and is filtered out afterwards, so the other
  // one still shows.
  for (auto* result : templates) {
    result->LoadAsync(lifetime, [this, templates, waiting](assets::ResourceResult&) {
      if (--*waiting > 0) return;
      std::vector<assets::ResourceResult*> ready;
      std::ranges::copy_if(templates, std::back_inserter(ready),
                           [](const assets::ResourceResult* result) { return !result->IsError(); });
      // Loaded can rely on a list with at least one entry; the ray cell takes the front without
      // checking.
      if (!ready.empty()) Loaded(ready);
    });
  }
}

// Clearing the list only drops handles; giving the instances back is the work of the lifetime's
// actions. After the reset Take returns an empty handle, and a second call finds nothing to
// terminate.
void MapViewWeatherCell::Dispose() {
  if (_lifetime) _lifetime->Terminate();
  _lifetime.reset();
  _instances.clear();
}

// Creates one instance and registers its return at the same time, so callers have nothing to
// release. The handle is empty when the cell has ended or the template yields no root, and callers
// must check for that.
engine::Handle<engine::SceneObject> MapViewWeatherCell::Take(assets::ResourceResult& result,
                                                             const engine::Handle<engine::SceneObject>& parent) {
  if (!_lifetime) return {};
  auto root = result.Instantiate<assets::TemplateRoot>(parent);
  if (!root) return {};
  auto object = root->ObjectHandle();
  _instances.push_back(object);
  const auto& transforms = _context->TransformProvider();
  // The template result and the transform provider are captured by reference and must live until
  // the action runs. The instance is held by handle, since it may be gone sooner.
  ShowingLifetime().AddAction([object, &result, &transforms] {
    // An instance gone with its scene is skipped.
    if (!object || object->IsDestroyPending()) return;
    // Release is called only while the result still counts the instance as its own; the handover
    // to the pool follows in either case.
    if (result.IsInstantiated(object)) result.Release(object);
    transforms.AddToPool(*object);
  });
  return object;
}

void MapViewWeatherCell::Loaded(const std::vector<assets::ResourceResult*>& templates) {
  const auto corner = _converter->ToWorld(_point);
  const auto size = _converter->CellSize();
  for (auto* result : templates) {
    auto object = Take(*result, Parent(_context->TransformProvider()));
    if (!object) continue;
    auto& transform = object->Transform();
    // Centres the instance in its cell; z is reduced because rows run towards negative z. A corner
    // at x 20, z -30 with a 10 by 10 cell gives x 25, z -35. The height set in the template is
    // kept.
    transform.SetLocalPosition({corner.x + size.x / 2, transform.LocalPosition().y, corner.z - size.y / 2});
    if (!Restarts()) continue;
    if (auto emitter = object->GetComponent<engine::ParticleEmitter>()) {
      // Stopping first makes the effect begin anew, even if the emitter was already playing.
      emitter->Stop(true);
      emitter->Play();
    }
  }
}

std::vector<std::string> MapViewSkyCell::Templates(const MapEffectsTemplatePathProvider& paths) const {
  // Two templates mean up to two instances for each sky cell, both under the same parent.
  return {paths.GetSkyCloudTemplatePath(), paths.GetSkyBirdTemplatePath()};
}
const engine::Handle<engine::SceneObject>& MapViewSkyCell::Parent(const MapTransformProvider& transforms) const {
  return transforms.SkyTransform();
}

std::vector<std::string> MapViewSnowCell::Templates(const MapEffectsTemplatePathProvider& paths) const {
  return {paths.GetSnowTemplatePath()};
}
const engine::Handle<engine::SceneObject>& MapViewSnowCell::Parent(const MapTransformProvider& transforms) const {
  return transforms.SnowTransform();
}

std::vector<std::string> MapViewWindCell::Templates(const MapEffectsTemplatePathProvider& paths) const {
  return {paths.GetWindTemplatePath()};
}
const engine::Handle<engine::SceneObject>& MapViewWindCell::Parent(const MapTransformProvider& transforms) const {
  return transforms.WindTransform();
}

std::vector<std::string> MapViewTornadoCell::Templates(const MapEffectsTemplatePathProvider& paths) const {
  return {paths.GetTornadoTemplatePath()};
}
const engine::Handle<engine::SceneObject>& MapViewTornadoCell::Parent(const MapTransformProvider& transforms) const {
  return transforms.TornadoTransform();
}

// ---- Rays.

namespace {

using ContainerPool = PoolFactory<engine::Handle<engine::SceneObject>>;

// The ray containers of the view that made the pool; none between views.
std::unique_ptr<ContainerPool>& Containers() {
  static std::unique_ptr<ContainerPool> pool;
  return pool;
}

std::mt19937& RayRandom() {
  // Seeded once per run and shared by the ray cells, so the scatter differs from run to run.
  static std::mt19937 random{std::random_device{}()};
  return random;
}

}  // namespace

std::size_t MapViewRayCell::IdleContainers() { return Containers() ? Containers()->FreeCount() : 0; }

std::vector<std::string> MapViewRayCell::Templates(const MapEffectsTemplatePathProvider& paths) const {
  return {paths.GetRayTemplatePath()};
}
const engine::Handle<engine::SceneObject>& MapViewRayCell::Parent(const MapTransformProvider& transforms) const {
  return transforms.RayTransform();
}

// Uses the first template only, and does not go through Take: the container and its rays are
// returned together by one action, in a fixed order.
void MapViewRayCell::Loaded(const std::vector<assets::ResourceResult*>& templates) {
  auto& pool = Containers();
  if (!pool) {
    pool = std::make_unique<ContainerPool>([] { return engine::SceneObject::Create("Ray"); },
                                           [](engine::Handle<engine::SceneObject>& object) {
                                             if (object) object->Destroy();
                                           });
    // Resetting the pointer after the purge lets the next view build its own pool and register its
    // own purge.
    _context->LifeTime().AddAction([] {
      if (auto& ended = Containers()) {
        ended->Purge();
        ended.reset();
      }
    });
  }
  const auto& transforms = _context->TransformProvider();
  auto container = pool->Pop();
  container->SetParent(transforms.RayTransform());
  // The cast is unchecked, so a ray cell must be given a MapRayConverter in SetContent.
  const auto& converter = static_cast<const MapRayConverter&>(*_converter);
  container->Transform().SetLocalPosition(converter.ToWorldFromDetalizedPoint(Point()));
  auto rays = ListPool<engine::Handle<engine::SceneObject>>::Pop();
  auto* result = templates.front();
  auto& view = _context->View();
  if (view.Camera() && view.TouchCamera()) {
    const auto* controller = _context->Get<MapViewRaysController>();
    // Both bounds of the draw below are inclusive: 6 per unit gives 1 to 5 rays. A value of 1
    // would make the upper bound 0, below the lower one, which the distribution does not allow;
    // max raises it to 1.
    const std::int32_t perUnit = controller ? controller->RayCountPerUnit() : 6;
    // At least one ray, also when the count per unit is below two.
    const auto count = std::uniform_int_distribution<std::int32_t>(1, std::max(1, perUnit - 1))(RayRandom());
    std::uniform_real_distribution<float> unit(0, 1);
    for (std::int32_t i = 0; i < count; ++i) {
      auto root = result->Instantiate<assets::TemplateRoot>(container);
      // One failed instance ends the loop; the rays made so far stay and are still given back.
      if (!root) break;
      auto ray = root->ObjectHandle();
      rays.push_back(ray);
      _instances.push_back(ray);
      // The ray fades as the camera comes over it.
      if (auto depend = ray->GetComponentInChildren<RayCameraDepend>(engine::Inactive::Include))
        depend->camera = view.TouchCamera();
      const float r1 = unit(RayRandom());
      const float r2 = unit(RayRandom());
      auto& transform = ray->Transform();
      // The offset is relative to the container and runs right and down the map: a view of 8 by 6
      // with draws of 0.25 and 0.5 puts the ray at x 2, z -3.
      transform.SetLocalPosition({static_cast<float>(converter.ViewWidth) * r1, transform.LocalPosition().y,
                                  -static_cast<float>(converter.ViewHeight) * r2});
    }
  }
  // The end of the showing gives everything back, rays or none.
  ShowingLifetime().AddAction([container, result, &transforms, rays = std::move(rays)]() mutable {
    // The rays leave their container first, so that a container destroyed takes none with it.
    for (const auto& ray : rays) {
      if (!ray || ray->IsDestroyPending()) continue;
      if (result->IsInstantiated(ray)) result->Release(ray);
      transforms.AddToPool(*ray);
    }
    if (container && !container->IsDestroyPending()) {
      transforms.AddToPool(*container);
      // A pool purged with its view before this cell ended takes nothing back.
      if (auto& idle = Containers()) {
        idle->Push(container);
      } else {
        container->Destroy();
      }
    }
    // Emptied before it returns to the list pool, so no handles of this showing stay behind in it.
    // Changing and moving the captured list is why the lambda is mutable.
    rays.clear();
    ListPool<engine::Handle<engine::SceneObject>>::Push(std::move(rays));
  });
}

// ---- Template components.

void SkyCellComponent::Describe(engine::Members<SkyCellComponent>& members) {
  members.Property(
      "Size", [](const SkyCellComponent& self) { return engine::VectorText(self.Size); },
      [](SkyCellComponent& self, const std::string& text) { self.Size = engine::ParseVector3(text); });
}

void SkyCellComponent::OnCreated() {
  // Only the editor shows the cells' boxes.
  if (!MapEditorStart::Initialized()) return;
  // The box has to be made before Refresh lays it out.
  _box.Make(Object());
  Refresh();
}

// Draws the box from the current Size and Selected, so it must run again after either changes. The
// box is flat: x and z of Size give its extent and y is not used.
void SkyCellComponent::Refresh() {
  const engine::Color outline = Selected ? engine::Color{1, 0, 0, 0.2f} : engine::Color{0, 1, 0, 0.2f};
  const engine::Color fill{1, 1, 1, Selected ? 0.1f : 0.05f};
  _box.Lay({0, 0, 0}, {Size.x, Size.z}, outline, fill);
}

void MapViewRayComponent::Describe(engine::Members<MapViewRayComponent>& members) {
  members.Property("Width", &MapViewRayComponent::Width).Property("Height", &MapViewRayComponent::Height);
}

}  // namespace orbisk

ORBISK_REGISTER_COMPONENT(orbisk::SkyCellComponent)
ORBISK_REGISTER_COMPONENT(orbisk::MapViewRayComponent)
ORBISK_REGISTER_COMPONENT(orbisk::MapViewSnowTemplate)
