#include "city/scene/building_component.h"

#include <cmath>
#include <numbers>

#include "city/scene/city_layout.h"
#include "city/scene/city_root.h"
#include "city/scene/i_city_host.h"
#include "core/random.h"
#include "engine/motion/animator.h"
#include "engine/scene/routine.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/stage.h"
#include "engine/scene/transform.h"
#include "engine/templates/component_members.h"
#include "model/localization/localization_terms.h"

namespace orbisk {

namespace {

// Spreads the animation phases of equal buildings; the picture is all it changes, so a fixed seed serves.
float RandomPhase() {
  static Random random(20260101);
  return static_cast<float>(random.NextDouble());
}

}  // namespace

void BuildingComponent::Describe(engine::Members<BuildingComponent>& members) {
  members.Base<engine::WorldSprite>()
      .Property("lightTime", &BuildingComponent::LightTime)
      .Field("levelIconPoint", &BuildingComponent::_levelIconPoint);
}

// Taps reach a building through its CityCollider, never through its picture.
BuildingComponent::BuildingComponent() {
  SetLayer(static_cast<int>(CityLayer::Buildings));
  raycastTarget = false;
}

// The click signal and the tap's clock are the instance's own.
BuildingComponent::BuildingComponent(const BuildingComponent& other)
    : engine::WorldSprite(other),
      LightTime(other.LightTime),
      buildingType(other.buildingType),
      _clickItem(other._clickItem),
      _levelIconPoint(other._levelIconPoint) {}

void BuildingComponent::SubscribeOnClick(const Lifetime& lifetime, std::function<void()> handler) {
  _onClick.Subscribe(lifetime, std::move(handler));
}

void BuildingComponent::SetOrder(int order) {
  _order = order;
  WorldSprite::SetOrder(2 * order);
}

float BuildingComponent::YPosition() const { return Transform().LocalPosition().y; }

engine::Handle<engine::SceneObject> BuildingComponent::LevelIconPoint() const {
  return _levelIconPoint ? _levelIconPoint : ObjectHandle();
}

std::string BuildingComponent::GetHintText() const {
  return LocalizationTerms::Get(std::string(EnumName(buildingType)) + "_Name");
}

ICityHost* BuildingComponent::Host() const {
  auto root = GetComponentInParent<CityRoot>();
  return root ? root->Host() : nullptr;
}

void BuildingComponent::OnEnabled() {
  for (const auto& animator : Object().GetComponentsInChildren<engine::Animator>()) {
    std::string state = animator->CurrentState();
    if (!state.empty()) animator->Play(state, RandomPhase());
  }
}

void BuildingComponent::OnPointerClick(engine::PointerEvent&) {
  ICityHost* host = Host();
  if (!host || host->IsBuildingTapLocked(buildingType) || host->IsWindowOpen()) return;
  double now = Stage().Clock().Time();
  // The first tap of the game is taken however early it comes.
  if (_lastTime && now - *_lastTime < kTapInterval) return;
  _lastTime = now;
  _lightAnimate = true;
  _startTime = 0;
  WakeCalls();
  StartRoutine(DelayedClick());
}

engine::Routine BuildingComponent::DelayedClick() {
  co_await engine::WaitRealSeconds{kClickDelay};
  if (ICityHost* host = Host()) host->PlaySound(_clickItem);
  _onClick.Fire();
}

// Asleep while the building is not lit up by a tap, which wakes it.
void BuildingComponent::OnUpdate() {
  if (!_lightAnimate) {
    SleepCalls(Calls::Update);
    return;
  }
  Stage().WakeIn(0);
  _startTime += Stage().Clock().DeltaTime();
  if (2 * _startTime < 1) {
    EditMaterial().Set("highlight", 1 - std::abs(std::cos(2 * std::numbers::pi_v<float> * _startTime)));
  } else {
    EditMaterial().Set("highlight", 0.0f);
    _lightAnimate = false;
  }
}

void BuildingComponent::OnDisabled() {
  EditMaterial().Set("highlight", 0.0f);
  _lightAnimate = false;
}

}  // namespace orbisk

ORBISK_REGISTER_COMPONENT(orbisk::BuildingComponent)
