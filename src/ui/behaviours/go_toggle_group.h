// GoToggleGroup: the binder that switches a set of GoToggles by index. A bind switches to the bound index without
// calling the setter back; a switch asked for by a click or by code calls the setter with the index at once, and
// the toggles follow at the end of the frame (in the order they registered).
#pragma once

#include <any>
#include <functional>
#include <vector>

#include "ui/binding/binder.h"

namespace orbisk {

class GoToggle;

class GoToggleGroup : public Binder {
 public:
  static void Describe(engine::Members<GoToggleGroup>& members);

  void SwitchTo(int32_t index);
  void SwitchTo(const GoToggle& toggle);
  // The same, run by the game's routine runner: it happens also while the group's object is hidden.
  void SwitchToDelayed(int32_t index);

  // The toggles call these when they are enabled and disabled.
  void AddToggle(GoToggle& toggle);
  void RemoveToggle(GoToggle& toggle);
  size_t ToggleCount() const { return _toggles.size(); }

 protected:
  void Resolve() override;
  void Bind(bool init) override;

 private:
  void Switch(int32_t index, bool delayed);
  void CallSetter(int32_t index);
  void Apply(int32_t index);

  std::vector<engine::Handle<GoToggle>> _toggles;
  std::function<int32_t()> _get;
  std::function<void(const std::any&)> _set;
  bool _inGetter = false;
};

}  // namespace orbisk
