// The engine's text field and slider with the kit's size attributes, as the roots of Widgets/TextInput and
// Widgets/ValueSlider: a field as high as a target, a slider as high as its knob. A field or a slider that is not
// interactable looks off: grey and faint.
#pragma once

#include "engine/ui/input_field.h"
#include "engine/ui/slider.h"

namespace orbisk {
namespace kit {

// Draws the object and all below it grey and faint while `off`, as every control of the kit looks that takes no input.
void ShowOff(engine::SceneObject& part, bool off);

}  // namespace kit

class KitInput : public engine::ui::InputField {
 public:
  static void Describe(engine::Members<KitInput>& members);

 protected:
  void OnCreated() override;
  void OnStateChanged(engine::ui::SelectionState state) override;
};

class KitSlider : public engine::ui::Slider {
 public:
  static void Describe(engine::Members<KitSlider>& members);

  // The thin band the fill runs along; the knob is as high as the slider.
  engine::Handle<engine::SceneObject> track;

 protected:
  void OnCreated() override;
  void OnStateChanged(engine::ui::SelectionState state) override;
};

}  // namespace orbisk
