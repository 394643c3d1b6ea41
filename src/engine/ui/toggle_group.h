// ToggleGroup: at most one of its toggles is on. With `allowSwitchOff` false, clicking the toggle that is on keeps it
// on, so exactly one stays on once one was.
#pragma once

#include <vector>

#include "engine/members/members.h"
#include "engine/scene/component.h"

namespace orbisk::engine::ui {

class Toggle;

class ToggleGroup : public Component {
 public:
  static void Describe(Members<ToggleGroup>& members);

  bool allowSwitchOff = false;

  // The toggles that are on (at most one), and all registered ones in registration order.
  Handle<Toggle> ActiveToggle() const;
  const std::vector<Handle<Toggle>>& Toggles() const { return _toggles; }
  void SetAllTogglesOff();

 private:
  friend class Toggle;
  void Register(Toggle& toggle);
  void Unregister(Toggle& toggle);
  // A member turned on: the others go off.
  void NotifyOn(Toggle& toggle);

  std::vector<Handle<Toggle>> _toggles;
};

}  // namespace orbisk::engine::ui
