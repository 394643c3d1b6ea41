/*
 * Guards a button against repeated clicks while a request runs. OnCreated resolves the button and
 * turns the named model action into a handler, OnStart takes over the click listeners, and OnClick
 * closes the gate and hands the handlers one shared completion. The counter _id ties a completion
 * to the enabling it was made under.
 */
#include "ui/behaviours/button_request.h"

#include "core/errors.h"
#include "engine/templates/component_members.h"
#include "ui/binders/binder_element.h"
#include "ui/binding/bindable_behaviour.h"
#include "ui/tutorial/tutorial_anchor.h"

namespace orbisk {

void ButtonRequest::Describe(engine::Members<ButtonRequest>& members) {
  members.Field("button", &ButtonRequest::button)
      .Field("target", &ButtonRequest::target)
      .Property("requestAction", &ButtonRequest::requestAction)
      .Action("OnClick", &ButtonRequest::OnClick);
}

void ButtonRequest::OnCreated() {
  button = OwnElement(*this, button);
  if (requestAction.name.empty()) return;
  if (!target) target = GetComponentInParent<BindableBehaviour>(engine::Inactive::Include);
  engine::MemberTarget model = target ? engine::TargetOfComponent(*target) : engine::MemberTarget{};
  auto action = model ? model.Class().FindAction(requestAction.name) : engine::ClassInfo::Found<engine::ActionInfo>{};
  if (!action || !action.info->parameter || !action.info->parameter->Is<Completion>()) {
    throw InvalidOperationError(Object().Name() + ": " + requestAction.name + " is no action taking a completion");
  }
  void* self = action.Self(model.Object());
  // Put first, so the model's action runs before handlers that code added earlier. The raw self
  // pointer is used only after the owner handle shows that the component still exists.
  _handlers.insert(_handlers.begin(), [info = action.info, self, owner = target](Completion done) {
    if (!owner) return;
    std::any argument = std::move(done);
    info->invoke(self, &argument);
  });
}

void ButtonRequest::OnStart() {
  if (!button) return;
  button->onClick.RemoveAllListeners();
  button->AddClickListener(Existence(), [this] { OnClick(); });
  if (auto anchor = button->GetComponentInChildren<TutorialAnchor>(engine::Inactive::Include)) {
    button->AddClickListener(anchor->Existence(), [anchor] {
      if (anchor) anchor->Notify();
    });
  }
}

void ButtonRequest::OnEnabled() {
  _interactable = true;
  ++_id;
}

void ButtonRequest::OnClick() {
  if (!_interactable) return;
  // Closed before the handlers run, so one that completes immediately can open the gate again.
  _interactable = false;
  const int id = _id;
  Completion done = [self = engine::HandleOf(*this), id] {
    // A click under _id 1 followed by a new enabling makes _id 2, so the old completion compares 2
    // with 1 and is ignored.
    if (self && self->_id == id) self->_interactable = true;
  };
  for (const auto& handler : _handlers) handler(done);
}

}  // namespace orbisk

ORBISK_REGISTER_COMPONENT(orbisk::ButtonRequest)
