// GoToggle: a toggle drawn by two scene objects, one shown while it is on and one while it is off. In a group a
// click asks the group to switch to its index; alone, a click flips it. SetState raises OnValueChanged every time it
// is called, and OnActivate when it turns on.
#pragma once

#include "engine/input/event_handlers.h"
#include "engine/members/members.h"
#include "engine/scene/component.h"
#include "engine/ui/ui_event.h"

namespace orbisk {

class GoToggleGroup;

class GoToggle : public engine::Component, public engine::IPointerClickHandler {
 public:
  static void Describe(engine::Members<GoToggle>& members);

  engine::Handle<GoToggleGroup> toggleGroup;
  int32_t toggleGroupIndex = 0;
  engine::Handle<engine::SceneObject> active, inactive;
  engine::ui::UiEvent<bool> OnValueChanged;
  engine::ui::UiEvent<> OnActivate;

  bool State() const { return _state; }
  void SetState(bool on);
  // What a click does.
  void Click();

  void OnPointerClick(engine::PointerEvent& event) override;

 protected:
  void OnCreated() override;
  void OnEnabled() override;
  void OnDisabled() override;

 private:
  bool _state = false;
};

}  // namespace orbisk
