// ExitGameContent: asks whether to leave the game; the UI manager opens it when the back action finds no screen
// to close. Leaving ends the application the way closing its window does.
#pragma once

#include "ui/popup_content.h"

namespace orbisk {

class ExitGameContent : public PopupContent {
 public:
  static void Describe(engine::Members<ExitGameContent>& members);

  void ExitGame();
  void Stay();
};

}  // namespace orbisk
