// OkContent: the shared message dialog, also the one that errors are shown in. OK runs the caller's action, if
// any, and closes the dialog.
#pragma once

#include <functional>
#include <string>

#include "ui/popup_content.h"

namespace orbisk {

enum class ButtonColor : int32_t { Green, Gold, Red, Gray, Violet };
ORBISK_ENUM_NAMES(ButtonColor, Green, Gold, Red, Gray, Violet)

class OkContent : public PopupContent {
 public:
  static void Describe(engine::Members<OkContent>& members);

  struct Data {
    std::string content, title, okText;
    std::function<void()> acceptEvent;
    ButtonColor buttonColor = ButtonColor::Green;
    bool disableCloseButton = true;
  };
  // The kit's tone of a button colour; the kit has no violet and shows it blue.
  static std::string ToneOf(ButtonColor color);

  void Ok();

 protected:
  void Show(const std::any& data) override;

 private:
  Data _data;
};

}  // namespace orbisk
