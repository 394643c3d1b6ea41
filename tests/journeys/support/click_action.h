// ClickAction: runs an action of the screen above it when the button it sits in is clicked. The journeys' own
// fixture templates use it until templates can name a click of their own.
#pragma once

#include <string>

#include "engine/members/members.h"
#include "engine/scene/component.h"

namespace orbisk::journeys {

class ClickAction : public engine::Component {
 public:
  static void Describe(engine::Members<ClickAction>& members);

  // An action without parameters of the nearest screen above.
  std::string action;

 protected:
  void OnStart() override;
};

}  // namespace orbisk::journeys
