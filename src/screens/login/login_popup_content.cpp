/*
 * Picks on each call between the base popup's behaviour, when there is a manager, and showing or
 * hiding in place.
 */
#include "screens/login/login_popup_content.h"

#include "engine/scene/scene_object.h"

namespace orbisk {

void LoginPopupContent::Open(const std::any& data) {
  if (Manager()) return PopupContent::Open(data);
  if (!IsShowing()) Show(data);
}

void LoginPopupContent::CloseSelf() {
  if (Manager()) return PopupContent::CloseSelf();
  if (IsShowing()) Hide(nullptr);
  Object().SetActive(false);
}

}  // namespace orbisk
