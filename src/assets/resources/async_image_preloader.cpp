/*
 * Fills the wait for a sprite in two ways: one player steps through frames by the stage clock and
 * puts them on the target, the other moves itself under the target and rotates its own transform.
 * Both advance in OnUpdate between Play and Stop. Stop leaves the frame player's last picture in
 * place but deactivates the spinner's object.
 */
#include "assets/resources/async_image_preloader.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/scene_object.h"
#include "engine/scene/stage.h"
#include "engine/scene/vector_math.h"
#include "engine/templates/component_members.h"

namespace orbisk::assets {

void AAsyncPreloader::Describe(engine::Members<AAsyncPreloader>&) {}

void AsyncImagePreloader::Describe(engine::Members<AsyncImagePreloader>& members) {
  members.Base<AAsyncPreloader>()
      .Property("fps", &AsyncImagePreloader::Fps)
      .Property("releaseOnDisable", &AsyncImagePreloader::ReleaseOnDisable);
}

void AsyncImagePreloader::OnCreated() {
  if (!_target) _target = GetComponent<engine::ui::Image>();
}

void AsyncImagePreloader::SetData(const AsyncPreloaderData& data) {
  // Frames already present keep their own Fps too; the data's rate is taken only together with its
  // frames.
  if (!Sprites.empty()) return;
  Sprites = data.Sprites;
  Fps = data.Fps;
}

void AsyncImagePreloader::Play(bool startFrame) {
  _playing = true;
  if (!startFrame) return;
  _frame = 0;
  _passed = 0;
  Show(true);
}

void AsyncImagePreloader::OnUpdate() {
  if (!_playing || Sprites.empty()) return;
  // _passed counts frames, not seconds: at 12 fps two updates of 0.05 s give 0.6 and then 1.2,
  // which steps one frame and keeps 0.2. An update of 0.3 s gives 3.6 and still steps only one.
  _passed += double(Stage().Clock().DeltaTime()) * Fps;
  if (_passed < 1) return;
  _passed -= std::floor(_passed);
  ++_frame;
  if (_frame >= int(Sprites.size()) || _frame < 0) _frame = 0;
  Show(false);
}

void AsyncImagePreloader::Show(bool force) {
  if (!_target || Sprites.empty() || (!force && _shown == _frame)) return;
  _shown = _frame;
  _target->SetSprite(Sprites[size_t(_frame)]);
}

void AsyncImagePreloader::OnDisabled() {
  if (ReleaseOnDisable && _target) _target->SetSprite({});
  // No frame has index -1, so the next Show puts its frame even when not forced.
  _shown = -1;
}

void CustomAsyncImagePreloader::Describe(engine::Members<CustomAsyncImagePreloader>& members) {
  members.Base<AAsyncPreloader>();
}

float CustomAsyncImagePreloader::PreloaderSide(float parentWidth, float parentHeight) {
  // 800 by 600 gives 120; 300 by 400 gives 60, raised to 100; 2000 by 1500 gives 300, cut to 220.
  return std::clamp(std::min(parentWidth, parentHeight) * 0.2f, 100.0f, 220.0f);
}

void CustomAsyncImagePreloader::Play(bool) {
  _angle = 0;
  _playing = true;
  Object().SetActive(true);
}

void CustomAsyncImagePreloader::Stop() {
  _playing = false;
  _angle = 0;
  Transform().SetLocalRotation(engine::Quaternion::AngleAxis(0, {0, 0, 1}));
  Object().SetActive(false);
}

void CustomAsyncImagePreloader::SetTarget(const engine::Handle<engine::ui::Image>& target) {
  if (!target) return;
  Object().SetParent(target->ObjectHandle());
  _targetImage = target;
  _alpha = target->GetColor().a;
}

void CustomAsyncImagePreloader::UpdatePreloaderSize() {
  const auto parent = Object().Parent();
  if (!parent || !parent->IsRect() || !Object().IsRect()) return;
  const auto size = parent->Transform().LocalRect().Size();
  const float side = PreloaderSide(size.x, size.y);
  Transform().SetSizeDelta({side, side});
}

void CustomAsyncImagePreloader::OnUpdate() {
  if (!_playing) return;
  // The angle falls below 0 and fmod keeps its sign: -350 less 12 gives -362, stored as -2.
  _angle = std::fmod(_angle - DegreesPerSecond * Stage().Clock().DeltaTime(), 360.0f);
  Transform().SetLocalRotation(engine::Quaternion::AngleAxis(_angle, {0, 0, 1}));
}

}  // namespace orbisk::assets

ORBISK_REGISTER_COMPONENT(orbisk::assets::AsyncImagePreloader)
ORBISK_REGISTER_COMPONENT(orbisk::assets::CustomAsyncImagePreloader)
