// Toggle: on or off, flipped by a click; shows its check graphic while on. In a group, turning one on turns the
// others off. Its change event fires whenever the state changes, by the player or by code (SetIsOn); only
// SetIsOnWithoutNotify changes it silently.
#pragma once

#include "engine/ui/selectable.h"
#include "engine/ui/ui_event.h"

namespace orbisk::engine::ui {

class ToggleGroup;

class Toggle : public Selectable, public IPointerClickHandler, public IKeyHandler {
 public:
  static void Describe(Members<Toggle>& members);

  // Shown while on.
  Handle<Graphic> checkGraphic;
  UiEvent<bool> onValueChanged;

  bool IsOn() const { return _isOn; }
  void SetIsOn(bool on);
  void SetIsOnWithoutNotify(bool on);

  Handle<ToggleGroup> Group() const { return _group; }
  void SetGroup(const Handle<ToggleGroup>& group);

  void OnPointerClick(PointerEvent& event) override;
  void OnKey(const KeyEvent& key) override;

 protected:
  void OnEnabled() override;
  void OnDisabled() override;
  // A check graphic given after the toggle was enabled shows the state from the first frame.
  void OnStart() override { ShowCheck(); }

 private:
  friend class ToggleGroup;
  void Set(bool on, bool notify);
  void Flip();
  void ShowCheck();

  bool _isOn = false;
  Handle<ToggleGroup> _group;
};

}  // namespace orbisk::engine::ui
