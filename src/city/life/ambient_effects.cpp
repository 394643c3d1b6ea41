/*
 * Drives small visual effects from the stage clock, the camera and parent transforms. The two
 * colour effects compute their state from the absolute game time, so skipped frames cause no
 * drift. The flag sleeps until it is moved, and the sword effect counts down and books its own
 * next wake.
 */
#include "city/life/ambient_effects.h"

#include <cmath>
#include <numbers>

#include "city/scene/city_viewport.h"
#include "engine/motion/animator.h"
#include "engine/scene/move_watch.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/stage.h"
#include "engine/scene/transform.h"
#include "engine/scene/vector_math.h"
#include "engine/world/world_sprite.h"

namespace orbisk {

float SineRGBMultiplier::Factor(double time, float cameraX, float cameraY) const {
  // With _freq 1 the wave repeats every 10 units of time. At time 0, phase 0 and camera (0, 0),
  // the default _amp gives 0.5 × (0 + 1) = 0.5.
  const double wave = _cameraPhase + _freq * 0.2 * time * std::numbers::pi;
  return static_cast<float>(_amp * (std::sin(wave + 0.4 * cameraX) + std::cos(wave + 0.4 * cameraY)));
}

void SineRGBMultiplier::OnCreated() {
  _image = GetComponent<engine::WorldSprite>();
  // Kept apart because each frame overwrites the tint; working from the current tint would
  // compound the factor.
  if (_image) _restColor = _image->GetMaterial().Tint();
}

void SineRGBMultiplier::OnLateUpdate() {
  if (!_image) return;
  const Vector3 camera = viewport ? viewport->Position() : Vector3{};
  const float v = Factor(Stage().Clock().Time(), camera.x, camera.y);
  const engine::Color sum{_restColor.r + _addColor.r, _restColor.g + _addColor.g, _restColor.b + _addColor.b,
                          _restColor.a + _addColor.a};
  _image->EditMaterial().Set("tint", engine::Color{sum.r * v, sum.g * v, sum.b * v, sum.a});
}

ChestColorMixer::Mix ChestColorMixer::At(double time) const {
  const size_t n = Colors.size();
  if (n < 2) return n == 1 ? Mix{Colors[0], Colors[0], 0} : Mix{};
  // With the seven default colours, time 10 gives cycle 0.25 and a = 0.25 × 6 = 1.5, so Colors[1]
  // and Colors[2] at ratio 0.5. The last default colour equals the first, so the wrap shows no
  // jump.
  const double cycle = time * 0.025;
  const double a = (cycle - std::floor(cycle)) * static_cast<double>(n - 1);
  // The remainder keeps i + 1 inside the list even if rounding lifts a to n - 1.
  const size_t i = static_cast<size_t>(std::floor(a)) % (n - 1);
  return {Colors[i], Colors[i + 1], static_cast<float>(a - std::floor(a))};
}

void ChestColorMixer::OnUpdate() {
  _mix = At(Stage().Clock().Time());
  engine::Material* material = Material;
  if (!material) {
    if (!_sprite) _sprite = GetComponent<engine::WorldSprite>();
    if (!_sprite) return;
    material = &_sprite->EditMaterial();
  }
  material->Set("_Color_01", _mix.first);
  material->Set("_Color_02", _mix.second);
  material->Set("_Ratio", _mix.ratio);
}

void FlagAutoOrient::OnUpdate() {
  const engine::Quaternion wanted = engine::Quaternion::Euler(_rotation);
  auto parent = Object().Parent();
  // The parent's inverse cancels its turn, leaving the wanted rotation in world space.
  Transform().SetLocalRotation(parent ? parent->Transform().WorldRotation().Inverse() * wanted : wanted);
  engine::SleepUntilMoved(*this, Object(), Calls::Update);
}

void SwordAnimationRandomizerCompponent::OnUpdate() {
  if (passedTime <= 0) {
    if (animator) animator->SetTrigger("active");
    passedTime = static_cast<float>(2 + 3 * random->NextDouble());
  }
  // passedTime holds the game time left, so the wake delay is divided by the time scale: 3 left at
  // scale 2 wakes after 1.5. At scale 0 no wake is booked.
  passedTime -= Stage().Clock().DeltaTime();
  // The next swing wakes a loop that sleeps in between.
  if (const double scale = Stage().Clock().TimeScale(); scale > 0) Stage().WakeIn(std::max(0.0f, passedTime) / scale);
}

}  // namespace orbisk
