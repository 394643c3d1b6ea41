#include "ui/binding/generic_bindable_widget.h"

#include <algorithm>

#include "engine/templates/component_members.h"

namespace orbisk {

void GenericBindableWidget::Describe(engine::Members<GenericBindableWidget>& members) {
  using W = GenericBindableWidget;
  members.Action("GetInt", &W::GetInt)
      .ForCode()
      .Action("GetSingle", &W::GetSingle)
      .ForCode()
      .Action("GetString", &W::GetString)
      .Action("GetBoolean", &W::GetBoolean)
      .Action("GetCollection", &W::GetCollection)
      .ForCode()
      .Action("GetAction", &W::GetAction)
      .ForCode()
      .Action("DoClick", &W::DoClick);
}

void GenericBindableWidget::SetValue(const std::string& key, std::any value) {
  if (!keys.empty() && std::ranges::find(keys, key) == keys.end()) {
    throw ArgumentError("GenericBindableWidget does not contain key: " + key);
  }
  _data.insert_or_assign(key, std::move(value));
}

void GenericBindableWidget::DoClick() {
  if (click) click();
}

}  // namespace orbisk

ORBISK_REGISTER_COMPONENT(orbisk::GenericBindableWidget)
