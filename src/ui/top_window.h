// TopWindow: a screen shown above everything, outside the history (level up, a campaign act's prize).
#pragma once

#include "ui/ui_controller.h"

namespace orbisk {

class TopWindow : public UIController {
 public:
  static void Describe(engine::Members<TopWindow>& members);

  void Open();
  void CloseSelf() override;
};

}  // namespace orbisk
