/*
 * Clones the arrow template at even steps between two objects when the component is created; later
 * moves of either object do not shift the marks.
 */
#include "ui/tutorial/tutorial_marche_line.h"

#include <cmath>

#include "engine/scene/scene_object.h"
#include "engine/scene/vector_math.h"
#include "engine/templates/component_members.h"
#include "engine/templates/scene_cloner.h"

namespace orbisk {

void TutorialMarcheLine::Describe(engine::Members<TutorialMarcheLine>& members) {
  members.Property("_size", &TutorialMarcheLine::_size)
      .Field("_arrowTemplate", &TutorialMarcheLine::_arrowTemplate)
      .Field("_from", &TutorialMarcheLine::_from)
      .Field("_to", &TutorialMarcheLine::_to);
}

int TutorialMarcheLine::MarkCount(float distance, float size) {
  // Written as negations so that NaN also gives no marks.
  if (!(size > 0) || !(distance >= 0)) return 0;
  // A distance of 1 with size 0.3 holds 3 marks.
  return static_cast<int>(std::floor(distance / size));
}

void TutorialMarcheLine::OnCreated() {
  if (!_arrowTemplate || !_from || !_to) return;
  const Vector3 from = _from->Transform().WorldPosition(), to = _to->Transform().WorldPosition();
  const int count = MarkCount(std::hypot(to.x - from.x, to.y - from.y), _size);
  // Each mark turns about the view axis so that its up side faces the start.
  const float degrees = std::atan2(from.y - to.y, from.x - to.x) * 180.0f / 3.14159265f - 90.0f;
  for (int i = 0; i < count; ++i) {
    // Stays below 1: three marks stand at 0, 1/3 and 2/3, the first on the start and none on the
    // end.
    const float t = static_cast<float>(i) / static_cast<float>(count);
    auto mark = engine::SceneCloner::Clone(*_arrowTemplate, ObjectHandle());
    mark->Transform().SetWorldPosition(from + (to - from) * t);
    // With the start straight to the left, atan2 gives 180 and the turn is 90 degrees, which
    // swings up to left.
    mark->Transform().SetLocalRotation(engine::Quaternion::AngleAxis(degrees, {0, 0, 1}));
    mark->SetActive(true);
  }
}

}  // namespace orbisk

ORBISK_REGISTER_COMPONENT(orbisk::TutorialMarcheLine)
