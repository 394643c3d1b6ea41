/*
 * Publishes a store of values by key to templates, with the getters and the click as actions and
 * the accepted keys as one text property. SetValue fills the map that the getters read, and a
 * value's type is checked only when it is read.
 */
#include "ui/binding/generic_bindable_widget.h"

#include <algorithm>

#include "engine/templates/component_members.h"

namespace orbisk {

void GenericBindableWidget::Describe(engine::Members<GenericBindableWidget>& members) {
  using W = GenericBindableWidget;
  members
      .Property(
          "keys",
          [](const W& self) {
            std::string text;
            for (const std::string& key : self.keys) text += (text.empty() ? "" : ",") + key;
            return text;
          },
          [](W& self, const std::string& text) {
            self.keys.clear();
            size_t start = 0;
            // For "Icon, Name" the first piece ends at 4 and the second starts at 5 and ends at
            // 10, the text's size; start then becomes 11 and the loop ends.
            while (start <= text.size()) {
              size_t end = std::min(text.find(',', start), text.size());
              std::string key = text.substr(start, end - start);
              key.erase(0, key.find_first_not_of(' '));
              // A piece of spaces alone is emptied by the erase above, and here npos + 1 wraps to
              // 0, so erasing from 0 is valid and the piece is dropped.
              key.erase(key.find_last_not_of(' ') + 1);
              if (!key.empty()) self.keys.push_back(std::move(key));
              start = end + 1;
            }
          })
      .ForCode()
      .Action("GetInt", &W::GetInt)
      .ForCode()
      .Action("GetSingle", &W::GetSingle)
      .ForCode()
      .Action("GetSprite", &W::GetSprite)
      .ForCode()
      .Action("GetString", &W::GetString)
      .Action("GetBoolean", &W::GetBoolean)
      .Action("GetCollection", &W::GetCollection)
      .ForCode()
      .Action("GetAction", &W::GetAction)
      .ForCode()
      .Action("GetColor", &W::GetColor)
      .ForCode()
      .Action("DoClick", &W::DoClick);
}

void GenericBindableWidget::SetValue(const std::string& key, std::any value) {
  if (!keys.empty() && std::ranges::find(keys, key) == keys.end()) {
    throw ArgumentError("GenericBindableWidget does not contain key: " + key);
  }
  // Replaces an earlier value under the key, even one of another type.
  _data.insert_or_assign(key, std::move(value));
}

void GenericBindableWidget::DoClick() {
  if (click) click();
}

}  // namespace orbisk

ORBISK_REGISTER_COMPONENT(orbisk::GenericBindableWidget)
