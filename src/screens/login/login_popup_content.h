// LoginPopupContent: a popup content of the login scene, which has no UI manager: opened there, it shows itself in
// place, and closed, it hides itself. Under a UI manager it is any popup content.
#pragma once

#include <any>

#include "ui/popup_content.h"

namespace orbisk {

class LoginPopupContent : public PopupContent {
 public:
  void Open(const std::any& data) override;
  void CloseSelf() override;
};

}  // namespace orbisk
