/*
 * Keeps a button's sprites and label colour in step with its selection state and its chosen
 * colour. Two paths meet in ApplyStateSettings: a state change from the base button, and a new
 * choice of settings through SetButtonColor or SetCurrentSettings. The colour table is read once
 * in OnCreated, so a colour set earlier is held in _wanted and applied there. Until settings are
 * chosen, the images and the text keep the look they already have.
 */
#include "ui/behaviours/button_colored.h"

#include "engine/templates/component_members.h"
#include "ui/binders/binder_element.h"

namespace orbisk {
namespace {

using engine::ui::SelectionState;

// Publishes one state's look as three properties whose names start with the prefix: "normal" gives
// normalBackground, normalDecor and normalTextColor. The member pointer is captured by value, so
// the accessors stay valid after this call returns.
template <class B>
void StateSetting(engine::Members<B>& members, const std::string& prefix, ButtonState B::*state) {
  members.Property(
      prefix + "Background", [state](const B& self) { return (self.*state).background; },
      [state](B& self, const std::string& name) { (self.*state).background = name; });
  members.Property(
      prefix + "Decor", [state](const B& self) { return (self.*state).backgroundDecor; },
      [state](B& self, const std::string& name) { (self.*state).backgroundDecor = name; });
  members.Property(
      prefix + "TextColor", [state](const B& self) { return engine::ui::ColorText((self.*state).textColor); },
      [state](B& self, const std::string& text) { (self.*state).textColor = engine::ui::ParseColor(text); });
}

}  // namespace

void ButtonStateSettings::Describe(engine::Members<ButtonStateSettings>& members) {
  members.Property("buttonColor", &ButtonStateSettings::buttonColor);
  StateSetting(members, "normal", &ButtonStateSettings::normalState);
  StateSetting(members, "disabled", &ButtonStateSettings::disabledState);
}

std::vector<engine::Handle<ButtonStateSettings>> ButtonColoredStates::Table() const {
  std::vector<engine::Handle<ButtonStateSettings>> table;
  for (const auto& child : Object().Children()) {
    if (auto settings = child->GetComponent<ButtonStateSettings>()) table.push_back(settings);
  }
  return table;
}

void ButtonColored::Describe(engine::Members<ButtonColored>& members) {
  members.Base<engine::ui::Button>()
      .Field("buttonStates", &ButtonColored::buttonStates)
      .Field("background", &ButtonColored::background)
      .Field("backgroundDecor", &ButtonColored::backgroundDecor)
      .Field("buttonText", &ButtonColored::buttonText)
      .Property(
          "buttonColor",
          [](const ButtonColored& self) {
            // With no settings chosen yet, reads back the colour still waiting, or Gold when none
            // was set.
            return self._currentSettings ? self._currentSettings->buttonColor
                                         : self._wanted.value_or(EButtonColor::Gold);
          },
          [](ButtonColored& self, const EButtonColor& color) {
            // A template sets it before the table below the button is read.
            if (self._created) {
              self.SetButtonColor(color);
            } else {
              self._wanted = color;
            }
          });
}

void ButtonColored::OnCreated() {
  if (buttonStates) {
    _buttonStates = buttonStates->Table();
  } else {
    for (const auto& child : Object().Children()) {
      if (auto settings = child->GetComponent<ButtonStateSettings>()) _buttonStates.push_back(settings);
    }
  }
  // The table must be filled before this flag is set, because from here on the buttonColor setter
  // looks the colour up at once and throws when it is missing.
  _created = true;
  Button::OnCreated();
  // A waiting colour that the table lacks throws here, during creation, and not where it was set.
  if (_wanted) SetButtonColor(*_wanted);
}

void ButtonColored::SetButtonColor(EButtonColor color) {
  // The first match wins, so of two entries for Green the later one is never picked by colour. A
  // failed search throws before anything changes, and the button keeps its current look.
  for (const auto& settings : _buttonStates) {
    if (settings && settings->buttonColor == color) {
      SetCurrentSettings(settings);
      return;
    }
  }
  throw KeyNotFoundError("The button has no look for " + EnumName(color));
}

void ButtonColored::SetCurrentSettings(const engine::Handle<ButtonStateSettings>& settings) {
  // Choosing the same settings again does nothing, so edits made inside the current settings
  // object show only at the next state change that applies a look.
  if (settings == _currentSettings) return;
  _currentSettings = settings;
  ApplyStateSettings(State());
}

void ButtonColored::OnStateChanged(SelectionState state) { ApplyStateSettings(state); }

void ButtonColored::ApplyStateSettings(SelectionState state) {
  // Any state other than Highlighted and Disabled falls through to the normal look.
  if (state == SelectionState::Highlighted || !_currentSettings) return;
  const ButtonState& look =
      state == SelectionState::Disabled ? _currentSettings->disabledState : _currentSettings->normalState;
  if (background) background->SetSpriteName(look.background);
  if (backgroundDecor) backgroundDecor->SetSpriteName(look.backgroundDecor);
  if (buttonText) buttonText->SetColor(look.textColor);
}

}  // namespace orbisk

ORBISK_REGISTER_COMPONENT(orbisk::ButtonStateSettings)
ORBISK_REGISTER_COMPONENT(orbisk::ButtonColoredStates)
ORBISK_REGISTER_COMPONENT(orbisk::ButtonColored)
