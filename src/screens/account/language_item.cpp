/*
 * Binds a language row to its view and switches it on when chosen; Select never switches a row
 * off, so its list has to do that.
 */
#include "screens/account/language_item.h"

#include "engine/templates/component_members.h"

namespace orbisk {

void LanguageItem::Describe(engine::Members<LanguageItem>& members) {
  members.Property("ImageName", &LanguageItem::ImageName)
      .Property("Value", &LanguageItem::Value)
      .Property("IsOn", &LanguageItem::IsOn)
      .ForCode()
      .Property("IsOff", &LanguageItem::IsOff)
      .ForCode()
      .Property("Tone", &LanguageItem::Tone)
      .Action("Select", &LanguageItem::Select);
}

void LanguageItem::Select() {
  if (IsOn) return;
  IsOn = true;
  RaisePropertyChanged("IsOn");
  RaisePropertyChanged("IsOff");
  RaisePropertyChanged("Tone");
  // Called last, so the listener finds IsOn already true.
  if (onSwitchedOn) onSwitchedOn(*this);
}

}  // namespace orbisk

ORBISK_REGISTER_COMPONENT(orbisk::LanguageItem)
