// OkContent: the shared message dialog, also the one that errors are shown in. OK runs the caller's action, if
// any, and closes the dialog.
#pragma once

#include <functional>
#include <string>

#include "ui/popup_content.h"

namespace orbisk {

class OkContent : public PopupContent {
 public:
  static void Describe(engine::Members<OkContent>& members);

  struct Data {
    std::string content, title, okText;
    std::function<void()> acceptEvent;
    bool disableCloseButton = true;
  };

  void Ok();

 protected:
  void Show(const std::any& data) override;

 private:
  Data _data;
};

}  // namespace orbisk
