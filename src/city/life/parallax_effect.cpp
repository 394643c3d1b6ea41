/*
 * Shifts scenery layers by the camera's movement since the last frame it handled. The start stores
 * the position and zoom factor that the first move is measured against, and each handled move
 * replaces both.
 */
#include "city/life/parallax_effect.h"

#include "city/scene/city_viewport.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"

namespace orbisk {

float ParallaxEffect::ZoomFactor() const {
  if (!viewport) return ZoomCoefficient;
  // Half-way between the size limits. With sizes from 4 to 10 it is 7, so a size of 5 adds 0.2 to
  // the coefficient.
  float limit = (viewport->MaxSize() + viewport->MinSize()) / 2;
  float size = viewport->Size();
  return size >= limit ? ZoomCoefficient : ZoomCoefficient - (size - limit) / viewport->MaxSize();
}

void ParallaxEffect::OnStart() {
  if (!viewport) return;
  _oldCameraPostion = viewport->Position();
  _oldCameraZoom = ZoomFactor();
}

void ParallaxEffect::OnLateUpdate() {
  if (!viewport) return;
  Vector3 position = viewport->Position();
  if (position == _oldCameraPostion) return;
  Vector3 delta = position - _oldCameraPostion;
  float factor = ZoomFactor();
  for (const auto& item : ParallaxItems) {
    if (!item.MovebleObject) continue;
    float dx = X_Axe ? delta.x / 100 * static_cast<float>(item.HorizontalAngle) : 0;
    float dy = Y_Axe ? delta.y / 100 * static_cast<float>(item.VercticalAngle) : 0;
    Vector3 at = item.MovebleObject->Transform().WorldPosition();
    // Keeps height times factor steady apart from the shift: at height 6, going from factor 1 to
    // 1.2 gives 5.
    float y = item.ConsiderZoom ? (dy + at.y * _oldCameraZoom) / factor : at.y + dy;
    item.MovebleObject->Transform().SetWorldPosition({at.x + dx, y, at.z});
  }
  _oldCameraPostion = position;
  _oldCameraZoom = factor;
}

}  // namespace orbisk
