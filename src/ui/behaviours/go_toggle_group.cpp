/*
 * Turns a bound index, a toggle's click or a call from code into SetState calls on the registered
 * toggles. Each request goes through Switch, which puts Apply off to the end of the frame but
 * calls the setter straight away. Bind holds _inGetter during its call, which keeps the value just
 * read from being written back.
 */
#include "ui/behaviours/go_toggle_group.h"

#include <algorithm>

#include "engine/scene/routine_provider.h"
#include "engine/templates/component_members.h"
#include "game/game.h"
#include "ui/behaviours/go_toggle.h"
#include "ui/binding/bindable_behaviour.h"

namespace orbisk {

void GoToggleGroup::Describe(engine::Members<GoToggleGroup>& members) { members.Base<Binder>(); }

void GoToggleGroup::Resolve() {
  // A group that no view-model drives is switched by its toggles alone.
  if (!engine::HandleAs<BindableBehaviour>(target)) return;
  _get = FindGetter<int32_t>(true);
  _set = FindSetter(typeid(int32_t), false);
}

void GoToggleGroup::Bind(bool) {
  if (!_get) return;
  int32_t index = _get();
  _inGetter = true;
  Switch(index, false);
  _inGetter = false;
}

void GoToggleGroup::SwitchTo(int32_t index) { Switch(index, false); }

void GoToggleGroup::SwitchTo(const GoToggle& toggle) { Switch(toggle.toggleGroupIndex, false); }

void GoToggleGroup::SwitchToDelayed(int32_t index) { Switch(index, true); }

void GoToggleGroup::Switch(int32_t index, bool delayed) {
  // The handle is checked when the action runs, so a group destroyed before the frame ends is left
  // alone.
  auto self = engine::HandleOf(*this);
  auto apply = [self, index] {
    if (self) self->Apply(index);
  };
  if (delayed) {
    Game::RoutineProvider().RunInEndOfFrame(apply);
  } else {
    // The action is a parameter rather than a capture: the coroutine keeps its own copy, while
    // captures would die with this temporary lambda at the first suspension.
    StartRoutine([](std::function<void()> action) -> engine::Routine {
      co_await engine::EndOfFrame{};
      action();
    }(apply));
  }
  CallSetter(index);
}

void GoToggleGroup::CallSetter(int32_t index) {
  if (!_set || _inGetter) return;
  try {
    _set(index);
  } catch (...) {
    // The toggles' switch is already scheduled by now, so a setter that throws does not stop it.
    Log::Exception(std::current_exception(), this);
  }
}

void GoToggleGroup::Apply(int32_t index) {
  // Walks a copy, because listeners called from SetState may enable or disable toggles and so
  // change _toggles. With index 1, toggles 0, 1 and 2 get false, true and false, whether or not
  // their state changes.
  for (const auto& toggle : std::vector(_toggles)) {
    if (toggle) toggle->SetState(toggle->toggleGroupIndex == index);
  }
}

void GoToggleGroup::AddToggle(GoToggle& toggle) {
  auto handle = engine::HandleOf(toggle);
  if (std::find(_toggles.begin(), _toggles.end(), handle) == _toggles.end()) _toggles.push_back(handle);
}

void GoToggleGroup::RemoveToggle(GoToggle& toggle) { std::erase(_toggles, engine::HandleOf(toggle)); }

}  // namespace orbisk

ORBISK_REGISTER_COMPONENT(orbisk::GoToggleGroup)
