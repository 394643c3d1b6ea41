// TutorialMarcheLine: marks laid along a straight line from one object to another, each turned to face the start, one
// every `_size` units of the distance between them (in the x-y plane), made once when the line is created.
#pragma once

#include "engine/members/members.h"
#include "engine/scene/component.h"

namespace orbisk {

class TutorialMarcheLine : public engine::Component {
 public:
  static void Describe(engine::Members<TutorialMarcheLine>& members);

  float _size = 0.3f;
  engine::Handle<engine::SceneObject> _arrowTemplate, _from, _to;

  // How many marks a distance holds: none when it is shorter than one step.
  static int MarkCount(float distance, float size);

 protected:
  void OnCreated() override;
};

}  // namespace orbisk
