/*
 * Keeps the state of one connection line, where being satisfied is stored only as the active flag
 * of the done object.
 */
#include "ui/lists/tree_connection_view.h"

#include "engine/templates/component_members.h"

namespace orbisk {

void TreeConnectionView::Describe(engine::Members<TreeConnectionView>& members) {
  members.Property("_connectionType", &TreeConnectionView::_connectionType)
      .Field("_requirementDoneObject", &TreeConnectionView::_requirementDoneObject);
}

void TreeConnectionView::SetSatisfied(bool satisfied) {
  // Without a done object the call changes nothing and IsSatisfied stays false.
  if (_requirementDoneObject) _requirementDoneObject->SetActive(satisfied);
}

void TreeConnectionView::Dispose() {
  Used = false;
  SetSatisfied(false);
}

}  // namespace orbisk

ORBISK_REGISTER_COMPONENT(orbisk::TreeConnectionView)
