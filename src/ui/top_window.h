// TopWindow: a screen shown above everything, outside the history (level up, a campaign act's prize).
#pragma once

#include <any>

#include "ui/ui_controller.h"

namespace orbisk {

class TopWindow : public UIController {
 public:
  static void Describe(engine::Members<TopWindow>& members);

  // Shown with `data`, which the window's Show receives.
  void Open(const std::any& data = {});
  void CloseSelf() override;
};

}  // namespace orbisk
