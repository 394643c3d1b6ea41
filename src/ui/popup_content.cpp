/*
 * Carries a popup through its life: Open hands it to the UI manager's popup showing, Show puts it
 * in the shared frame and reports the opening, and Hide takes it out again. The open flag set by
 * Show is what lets Hide close the frame.
 */
#include "ui/popup_content.h"

#include "engine/templates/component_members.h"
#include "model/localization/localization_terms.h"
#include "ui/ui_manager.h"

namespace orbisk {

void PopupContent::Describe(engine::Members<PopupContent>& members) {
  members.Base<UIController>()
      .Property("titleText", &PopupContent::titleText)
      .Property("disableCloseButton", &PopupContent::disableCloseButton)
      .ForCode()
      .Property("enableMarkerButton", &PopupContent::enableMarkerButton)
      .Property("popupWindowType", &PopupContent::popupWindowType)
      .ForCode()
      .Property("Title", [](const PopupContent& self) { return self.title.empty() ? self.titleText : self.title; })
      .ForCode();
}

void PopupContent::Open(const std::any& data) {
  UIManager* manager = Manager();
  if (!manager) throw InvalidOperationError(LogName() + " has no UI manager");
  manager->ShowPopup(*this, data);
}

void PopupContent::Show(const std::any& data) {
  _isOpen = true;
  UIManager* manager = Manager();
  if (manager && manager->popupFrame) {
    // A literal title wins over the term. With both empty the title stays empty, and no empty term
    // is looked up.
    std::string shownTitle = title.empty() && !titleText.empty() ? LocalizationTerms::Get(titleText) : title;
    manager->popupFrame->Open(*this, shownTitle, disableCloseButton, !enableMarkerButton);
  }
  UIController::Show(data);
  // Reported last, once the frame is open and the base class has shown the content.
  if (UIManager* manager = Manager()) manager->NotifyOnUIAction(UIActionKind::PopupOpened, *this);
}

void PopupContent::Hide(UIController* next) {
  UIController::Hide(next);
  UIManager* manager = Manager();
  // A content that was not shown, or is hidden a second time, has the flag down and leaves the
  // shared frame alone.
  if (_isOpen && manager && manager->popupFrame) manager->popupFrame->Close(*this, next);
  _isOpen = false;
}

}  // namespace orbisk

ORBISK_REGISTER_COMPONENT(orbisk::PopupContent)
