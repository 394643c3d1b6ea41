// ApplyBoosterConfirmContent: asks whether a booster may replace the active booster of the same kind, shown with
// its time left. The answer goes to the asker once; closing the popup otherwise tells it nothing.
#pragma once

#include "ui/popup_content.h"
#include "ui/widgets/game/generic_item_widget.h"

namespace orbisk {

class GenericBoostTimerWidget;

class ApplyBoosterConfirmContent : public PopupContent {
 public:
  static void Describe(engine::Members<ApplyBoosterConfirmContent>& members);
  using Data = ApplyBoosterConfirmData;

  engine::Handle<GenericBoostTimerWidget> _boostTimer;

  void YesClick() { Answer(true); }
  void NoClick() { Answer(false); }

 protected:
  void Show(const std::any& data) override;

 private:
  void Answer(bool yes);

  Data _data;
};

}  // namespace orbisk
