#include "city/scene/city_building.h"

#include <algorithm>

#include "assets/resources/resource_manager.h"
#include "assets/resources/resource_result.h"
#include "city/scene/building_component.h"
#include "city/scene/city_building_template_provider.h"
#include "city/scene/city_collider.h"
#include "city/scene/city_root.h"
#include "city/scene/i_city_host.h"
#include "city/scene/place_component.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"

namespace orbisk {

namespace {

// A building's tap target, in world units for a house of the usual frame (a larger one, the citadel's, in
// proportion): its plate's width, from a little below its foot to the eaves, short of the middles of the plates
// behind it, which the roof may cover.
constexpr float kUsualFrame = 6.9f;
constexpr float kTargetWidth = 2.3f;
constexpr float kTargetBelow = 0.6f;
constexpr float kTargetHeight = 2.1f;
// Over the plate's own.

bool Alive(const std::optional<LifetimeDefinition>& definition) { return definition && !definition->IsTerminated(); }

// Takes the definition out of its field before ending it, so that what its end runs finds the field empty.
void End(std::optional<LifetimeDefinition>& definition) {
  if (auto taken = std::exchange(definition, std::nullopt)) taken->Terminate();
}

}  // namespace

CityBuilding::CityBuilding(const CityBuildingTemplateProvider& templates, assets::ResourceManager& resources,
                           BuildingType type, engine::Handle<PlaceComponent> place,
                           engine::Handle<engine::SceneObject> container, const Lifetime& lifetime)
    : _templateProvider(templates),
      _resourceManager(resources),
      _buildingType(type),
      _place(std::move(place)),
      _container(std::move(container)),
      _lifetime(lifetime),
      _lifetimeDefinition(Lifetimes::Define(lifetime)),
      _onLoaded(_lifetimeDefinition.Lifetime()),
      _onLevelChanged(_lifetimeDefinition.Lifetime()),
      _onViewChanged(_lifetimeDefinition.Lifetime()) {
  _lifetimeDefinition.Lifetime().AddAction([this] { Unload(); });
}

CityBuilding::~CityBuilding() { _lifetimeDefinition.Terminate(); }

int CityBuilding::PlaceId() const { return _place ? _place->PlaceID : -1; }

bool CityBuilding::Loaded() const { return Alive(_viewLifetimeDefinition); }

bool CityBuilding::IsBuildAnimationShown() const { return Alive(_buildAnimtionLifetimeDefinition) && _buildTool; }

void CityBuilding::SubscribeOnLoaded(const Lifetime& lifetime, std::function<void()> handler) {
  _onLoaded.Subscribe(lifetime, std::move(handler));
}

void CityBuilding::SubscribeOnLevelChanged(const Lifetime& lifetime, std::function<void()> handler) {
  _onLevelChanged.Subscribe(lifetime, std::move(handler));
}

void CityBuilding::SubscribeOnViewChanged(const Lifetime& lifetime, std::function<void()> handler) {
  _onViewChanged.Subscribe(lifetime, std::move(handler));
}

bool CityBuilding::UpgradeToLevel(int level) {
  StopBuildAnimation();
  if (level == _level) return false;
  _level = level;
  Load();
  _onLevelChanged.Fire();
  return true;
}

void CityBuilding::StopLoading() { End(_loadViewLifetimeDefinition); }

void CityBuilding::Dispose() { _lifetimeDefinition.Terminate(); }

void CityBuilding::Load() {
  if (_lifetimeDefinition.IsTerminated()) return;
  std::string path = _templateProvider.GetBuildingPath(_buildingType, _level);
  // A level change inside a band keeps the view.
  if (path == _path) return;
  StopLoading();
  _path = path;
  assets::ResourceResult& result = _resourceManager.GetTemplate(path);
  _loadViewLifetimeDefinition = Lifetimes::Define(_lifetimeDefinition.Lifetime());
  result.LoadAsync(_loadViewLifetimeDefinition->Lifetime(), [this](assets::ResourceResult& loaded) {
    // Later completions of the same shared template must not call back again.
    StopLoading();
    // A template that does not load leaves the view that shows, if any.
    if (loaded.IsError()) return;
    ShowView(loaded);
  });
}

void CityBuilding::Unload() {
  End(_loadViewLifetimeDefinition);
  End(_buildAnimtionLifetimeDefinition);
  End(_viewLifetimeDefinition);
}

void CityBuilding::ShowView(assets::ResourceResult& result) {
  End(_buildAnimtionLifetimeDefinition);
  End(_viewLifetimeDefinition);
  _viewLifetimeDefinition = Lifetimes::Define(_lifetimeDefinition.Lifetime());
  const Lifetime& view = _viewLifetimeDefinition->Lifetime();

  auto component = result.Instantiate<BuildingComponent>();
  if (!component) {
    // The template's root is no building view: nothing to show.
    End(_viewLifetimeDefinition);
    return;
  }
  _buildingComponent = component;
  component->buildingType = _buildingType;
  // The building's tap target covers its picture from the plate up, and wins over the plate.
  if (!component->GetComponent<CityCollider>()) {
    const float scale = std::max(component->Size().x / kUsualFrame, 0.1f);
    component->Object().AddComponent<CityCollider>(
        Rect{-kTargetWidth / 2 * scale, -kTargetBelow * scale, kTargetWidth * scale, kTargetHeight * scale},
        CityCollider::kBuildingPriority);
  }
  view.AddAction([this, &result, component] {
    if (component) result.Release(component);
    if (_place) {
      _place->SetCollider(true);
      _place->placeState = PlaceState::Open;
    }
    result.Collect();
    _buildingComponent = {};
  });
  component->SubscribeOnClick(view, [this] { OnClick(); });

  Vector3 origin = _place ? _place->Transform().WorldPosition() : Vector3{};
  auto templateRoot = result.GetTemplate();
  Vector3 own = templateRoot ? templateRoot->Transform().LocalPosition() : Vector3{};
  component->Transform().SetLocalPosition(origin + own);
  if (_container) {
    // Placed in the world first, then put under the container keeping that place as its local one.
    component->Object().SetParent(_container);
  }
  if (_place) _place->SetCollider(false);
  _onLoaded.Fire();
  _onViewChanged.Fire();

  bool busy = _place &&
              (_place->State() == BuildingCellState::Upgrading || _place->State() == BuildingCellState::Deconstructing);
  if (busy || _needShowBuildingAnimation) StartBuildAnimation();
}

void CityBuilding::StartBuildAnimation() {
  _needShowBuildingAnimation = true;
  if (Alive(_buildAnimtionLifetimeDefinition) || !Loaded() || !_buildingComponent) return;
  // Loaded() above is the view's lifetime being there and alive.
  // NOLINTNEXTLINE(bugprone-unchecked-optional-access)
  _buildAnimtionLifetimeDefinition = Lifetimes::Define(_viewLifetimeDefinition->Lifetime());
  const Lifetime& animation = _buildAnimtionLifetimeDefinition->Lifetime();
  assets::ResourceResult& hammer = _resourceManager.GetTemplate(_templateProvider.GetBuildingBuildAnimationPath());
  animation.AddAction([this, &hammer] {
    if (_buildTool) {
      hammer.Release(_buildTool);
      hammer.Collect();
    }
    _buildTool = {};
    _needShowBuildingAnimation = false;
  });
  hammer.LoadAsync(animation, [this](assets::ResourceResult& loaded) {
    if (loaded.IsError() || !_buildingComponent) return;
    auto root = loaded.Instantiate<assets::TemplateRoot>(_buildingComponent->ObjectHandle());
    if (!root) return;
    _buildTool = root->ObjectHandle();
    Vector3 local = _buildTool->Transform().LocalPosition();
    Vector3 containerAt = _container ? _container->Transform().LocalPosition() : Vector3{};
    _buildTool->Transform().SetLocalPosition({containerAt.x, containerAt.y, local.z});
  });
}

void CityBuilding::StopBuildAnimation() {
  _needShowBuildingAnimation = false;
  End(_buildAnimtionLifetimeDefinition);
}

void CityBuilding::OnClick() {
  auto root = _place ? _place->GetComponentInParent<CityRoot>() : engine::Handle<CityRoot>{};
  ICityHost* host = root ? root->Host() : nullptr;
  if (!host) return;
  host->OpenBuildingInfo(_buildingType, PlaceId(), _level == 0);
  host->NotifyTutorialAction(_buildingComponent);
}

}  // namespace orbisk
