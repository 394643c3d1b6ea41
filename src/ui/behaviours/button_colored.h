// ButtonColored: a button that restyles its background, decoration and label from a colour table. The table is a
// ButtonColoredStates the button names (buttonStates="#table", one table serving many buttons), or else its own
// ButtonStateSettings children, one per colour; SetButtonColor picks one. Every change of the button's state (and
// of the settings) applies the normal look for the normal and pressed states and the disabled look for the disabled
// one; the highlighted state keeps the look it had.
//
//   <ButtonColored background="#back" buttonText="#label">
//     <ButtonStateSettings buttonColor="Green" normalBackground="button_green" disabledBackground="button_grey"/>
//   </ButtonColored>
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/enum_names.h"
#include "engine/render/color.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace orbisk {

enum class EButtonColor { Gold, Green, Red, Violet, Gray };
ORBISK_ENUM_NAMES(EButtonColor, Gold, Green, Red, Violet, Gray)

// The look of one state: sprite names and the label's colour.
struct ButtonState {
  std::string background, backgroundDecor;
  engine::Color textColor{248 / 255.0f, 240 / 255.0f, 218 / 255.0f, 1};
};

class ButtonStateSettings : public engine::Component {
 public:
  static void Describe(engine::Members<ButtonStateSettings>& members);
  EButtonColor buttonColor = EButtonColor::Gold;
  ButtonState normalState, disabledState;
};

// A colour table of its own: its ButtonStateSettings children, in order.
class ButtonColoredStates : public engine::Component {
 public:
  static void Describe(engine::Members<ButtonColoredStates>& members) { (void)members; }
  std::vector<engine::Handle<ButtonStateSettings>> Table() const;
};

class ButtonColored : public engine::ui::Button {
 public:
  static void Describe(engine::Members<ButtonColored>& members);

  engine::Handle<engine::ui::Image> background, backgroundDecor;
  engine::Handle<engine::ui::Text> buttonText;
  engine::Handle<ButtonColoredStates> buttonStates;

  // KeyNotFoundError for a colour the table lacks.
  void SetButtonColor(EButtonColor color);
  engine::Handle<ButtonStateSettings> CurrentSettings() const { return _currentSettings; }
  void SetCurrentSettings(const engine::Handle<ButtonStateSettings>& settings);

 protected:
  void OnCreated() override;
  void OnStateChanged(engine::ui::SelectionState state) override;

 private:
  void ApplyStateSettings(engine::ui::SelectionState state);
  std::vector<engine::Handle<ButtonStateSettings>> _buttonStates;
  engine::Handle<ButtonStateSettings> _currentSettings;
  std::optional<EButtonColor> _wanted;
  bool _created = false;
};

}  // namespace orbisk
