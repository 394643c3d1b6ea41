// The question before a jump to a cell, with its coordinates ("X:12, Y:700"). Go runs the caller's action and then
// closes; data without a cell shows nothing.
#pragma once

#include <any>
#include <string>

#include "ui/navigation/kingdom_navigation.h"
#include "ui/popup_content.h"

namespace orbisk {

class GoToCoordinatesConfirmContent : public PopupContent {
 public:
  static void Describe(engine::Members<GoToCoordinatesConfirmContent>& members);

  std::string Coordinates() const;
  void OnGoToClick();
  void Refuse() { CloseSelf(); }

 protected:
  void Show(const std::any& data) override;

 private:
  GoToCoordinatesConfirmData _data;
};

}  // namespace orbisk
