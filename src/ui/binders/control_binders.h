// Binders of controls, the two-way ones passing the control's changes back to the member's setter.
//
//   ButtonActionBinder       the click runs the bound action (listeners added by code before are replaced)
//   ButtonEnabledBinder      the button interactable exactly when the value (inverted by revert)
//   InteractableEnableBinder, UiSelectableBinder   the same for any control
//   ToggleBooleanBinder      the toggle on exactly when the value (inverted by revert); its changes go to the setter
//   InputBinder              the field's text; its changes (or, with onEndEdit, its finished edits) go to the setter
//   SliderBinder             the slider's value; the slider's changes go to the setter (optional)
//   SliderMaxValueBinder     the slider's maximum; changes of its value go to the setter (optional)
//   SliderBooleanBinder      the value 1 for true and 0 for false; changes go to the setter as value > 0.5
//
// The slider binders do not move a slider from inside the setter they called, so the view-model raising its member
// in its setter does not fight the player's finger. The input binder ignores the change its own bind makes.
#pragma once

#include <any>
#include <functional>
#include <string>

#include "engine/ui/button.h"
#include "engine/ui/input_field.h"
#include "engine/ui/slider.h"
#include "engine/ui/toggle.h"
#include "ui/binding/binder.h"

namespace orbisk {

class ButtonActionBinder : public Binder {
 public:
  static void Describe(engine::Members<ButtonActionBinder>& members);
  engine::Handle<engine::ui::Button> button;

 protected:
  void Resolve() override;
  void Bind(bool init) override;

 private:
  std::function<std::function<void()>()> _get;
};

class SelectableEnabledBinder : public Binder {
 public:
  static void Describe(engine::Members<SelectableEnabledBinder>& members);
  engine::Handle<engine::ui::Selectable> selectable;
  bool revert = false;

 protected:
  SelectableEnabledBinder() = default;
  SelectableEnabledBinder(const SelectableEnabledBinder&) = default;
  void Resolve() override;
  void Bind(bool init) override;

 private:
  std::function<bool()> _get;
};

class ButtonEnabledBinder : public SelectableEnabledBinder {
 public:
  static void Describe(engine::Members<ButtonEnabledBinder>& members);

 protected:
  void Resolve() override;
};

class InteractableEnableBinder : public SelectableEnabledBinder {
 public:
  static void Describe(engine::Members<InteractableEnableBinder>& members);
};

class UiSelectableBinder : public SelectableEnabledBinder {
 public:
  static void Describe(engine::Members<UiSelectableBinder>& members);
};

class ToggleBooleanBinder : public Binder {
 public:
  static void Describe(engine::Members<ToggleBooleanBinder>& members);
  engine::Handle<engine::ui::Toggle> toggle;
  bool revert = false;

  // The toggle's change: the new state, unchanged by revert, to the setter.
  void Setter(bool on);

 protected:
  void Resolve() override;
  void Bind(bool init) override;

 private:
  std::function<bool()> _get;
  std::function<void(const std::any&)> _set;
  bool _inbind = false;
};

class InputBinder : public Binder {
 public:
  static void Describe(engine::Members<InputBinder>& members);
  engine::Handle<engine::ui::InputField> input;
  bool onEndEdit = false;

  void OnValueChanged(const std::string& text);

 protected:
  void Resolve() override;
  void Bind(bool init) override;

 private:
  std::function<std::string()> _get;
  std::function<void(const std::any&)> _set;
  bool _inget = false;
  bool _typed = false;  // the player has typed since the field took the focus
};

// The value, the maximum or the on/off of a slider.
class SliderBinder : public Binder {
 public:
  static void Describe(engine::Members<SliderBinder>& members);
  engine::Handle<engine::ui::Slider> slider;

  void OnValueChanged(float value);

 protected:
  void Resolve() override;
  void Bind(bool init) override;
  // Shows the bound value.
  virtual void Show(engine::ui::Slider& target, float value) { target.SetValue(value); }

 private:
  std::function<float()> _get;
  std::function<void(const std::any&)> _set;
  bool _inset = false;
};

class SliderMaxValueBinder : public SliderBinder {
 public:
  static void Describe(engine::Members<SliderMaxValueBinder>& members);

 protected:
  void Show(engine::ui::Slider& target, float value) override { target.SetMaxValue(value); }
};

class SliderBooleanBinder : public Binder {
 public:
  static void Describe(engine::Members<SliderBooleanBinder>& members);
  engine::Handle<engine::ui::Slider> slider;

  void OnValueChanged(float value);

 protected:
  void Resolve() override;
  void Bind(bool init) override;

 private:
  std::function<bool()> _get;
  std::function<void(const std::any&)> _set;
};

}  // namespace orbisk
