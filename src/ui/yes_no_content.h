// YesNoContent: the shared yes/no dialog. Yes closes the dialog and then runs the caller's action, once: a second
// tap while the dialog goes is ignored.
#pragma once

#include <functional>
#include <string>

#include "ui/popup_content.h"

namespace orbisk {

class YesNoContent : public PopupContent {
 public:
  static void Describe(engine::Members<YesNoContent>& members);

  // Texts are final, already localized; empty ones take the dialog's own terms.
  struct Data {
    std::string content, title, yesText, noText;
    std::function<void()> acceptEvent;
  };

  void Accept();
  void Refuse() { CloseSelf(); }

 protected:
  void Show(const std::any& data) override;

 private:
  Data _data;
};

}  // namespace orbisk
