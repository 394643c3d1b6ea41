// TreeConnectionView: a connection line drawn into a card of a tree from the row above. Its done object shows once
// what it stands for is satisfied.
#pragma once

#include "engine/members/members.h"
#include "engine/scene/component.h"
#include "ui/lists/tree_component.h"

namespace orbisk {

class TreeConnectionView : public engine::Component {
 public:
  static void Describe(engine::Members<TreeConnectionView>& members);

  TreeConnectionType _connectionType = TreeConnectionType::None;
  engine::Handle<engine::SceneObject> _requirementDoneObject;
  bool Used = false;

  TreeConnectionType ConnectionType() const noexcept { return _connectionType; }
  bool IsSatisfied() const { return _requirementDoneObject && _requirementDoneObject->ActiveSelf(); }
  void SetSatisfied(bool satisfied);
  // Ready for another card: unused and unsatisfied.
  void Dispose();
};

}  // namespace orbisk
