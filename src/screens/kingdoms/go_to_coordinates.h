// The question before a jump to a cell: "Go to X:12, Y:700?". Yes runs the caller's action and closes.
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
  void Confirm();
  void Refuse() { CloseSelf(); }

 protected:
  void Show(const std::any& data) override;

 private:
  GoToCoordinatesConfirmData _data;
};

}  // namespace orbisk
