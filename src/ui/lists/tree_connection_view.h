// TreeConnectionView: a connection line drawn into a card of a tree from the row above. Its done object shows once
// what it stands for is satisfied.
#pragma once

#include "core/enum_names.h"
#include "engine/members/members.h"
#include "engine/scene/component.h"

namespace orbisk {

// The shape of a line into a card from the row above: from one, two or three cards to one, two or three, or the
// short ones straight above and beside the card.
enum class TreeConnectionType {
  None = 0,
  OneToTree = 1,
  ThreeToOne = 2,
  Top = 3,
  OneToTwo = 4,
  TwoToOne = 5,
  TwoToThree = 6,
  TreeToTwo = 7,
  TwoToTwo = 8,
  TreeToTree = 9,
  Left = 10,
  Right = 11
};
ORBISK_ENUM_NAMES(TreeConnectionType, None, OneToTree, ThreeToOne, Top, OneToTwo, TwoToOne, TwoToThree, TreeToTwo,
                  TwoToTwo, TreeToTree, Left, Right)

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
