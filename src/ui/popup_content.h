// PopupContent: the base of every popup, shown inside the shared popup frame over the current page. Opened with a
// record of its own (`Data`); a content given data of another kind shows nothing. Shown, it opens the frame with
// its title (the literal `title`, else the text of the term `titleText`) and its buttons; hidden, it leaves it.
#pragma once

#include <string>

#include "ui/frames/popup_windows.h"
#include "ui/ui_controller.h"

namespace orbisk {

class PopupContent : public UIController {
 public:
  static void Describe(engine::Members<PopupContent>& members);

  std::string titleText;  // the title's term, used when `title` is empty
  std::string title;      // a literal title from the data
  bool disableCloseButton = false;
  bool enableMarkerButton = false;
  EPopupWindowType popupWindowType = EPopupWindowType::defaultPopup;

  // Queues the showing of this content with `data`.
  virtual void Open(const std::any& data);
  bool IsOpen() const noexcept { return _isOpen; }

 protected:
  void Show(const std::any& data) override;
  void Hide(UIController* next) override;

 private:
  bool _isOpen = false;
};

}  // namespace orbisk
