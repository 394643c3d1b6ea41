// LanguageItem: one language of a picker: its flag, its name in that language and whether it is the chosen one.
#pragma once

#include <functional>
#include <string>

#include "ui/binding/bindable_behaviour.h"

namespace orbisk {

class LanguageItem : public BindableBehaviour {
 public:
  static void Describe(engine::Members<LanguageItem>& members);

  std::string ImageName;
  std::string Value;
  bool IsOn = false;
  bool IsOff() const { return !IsOn; }
  // The button's tone: the chosen language stands out.
  std::string Tone() const { return IsOn ? "gold" : "plain"; }
  // Told when the player switches the item on.
  std::function<void(LanguageItem&)> onSwitchedOn;

  void Select();
};

}  // namespace orbisk
