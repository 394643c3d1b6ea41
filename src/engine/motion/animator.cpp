/*
 * Runs the state machine: parameter values live in one map of floats, and a single pointer marks
 * the state being played. Advance carries the work of a frame, from moving the time, through
 * sampling and events, to finished runs and then transitions. Enter is the one way into a state,
 * used by Play, by OnEnabled and by TryTransitions. Handlers run in the middle of these steps and
 * may change the state, so Advance compares the state with the one it started from before going
 * on.
 */
#include "engine/motion/animator.h"

#include <algorithm>
#include <cmath>

#include "core/errors.h"
#include "engine/scene/stage.h"

namespace orbisk::engine {
// The signals are built on this lifetime in the header, so _events has to stay declared before
// them.
Animator::Animator() : _events(Lifetimes::Define(Lifetime::Eternal(), "Animator")) {}

Animator::~Animator() { _events.Terminate(); }

void Animator::SetController(std::shared_ptr<const AnimatorController> controller) {
  // _state points into the controller's own list of states, so it is dropped together with the old
  // controller, as are the old values.
  _controller = std::move(controller);
  _values.clear();
  _state = nullptr;
  _binding = {};
  if (!_controller) return;
  for (const auto& parameter : _controller->parameters) _values[parameter.name] = parameter.defaultValue;
  // An animator that is already enabled starts the new controller at once; otherwise its next
  // enabling does.
  if (IsActiveAndEnabled()) OnEnabled();
}

// ---- Parameters.

void Animator::Check(const std::string& name, ParameterType type) const {
  // A name declared with another type fails like an unknown one: SetBool on a Float parameter
  // throws KeyNotFoundError.
  if (!_controller) throw InvalidOperationError("The animator has no controller");
  const AnimatorParameter* parameter = _controller->FindParameter(name);
  if (!parameter || parameter->type != type)
    throw KeyNotFoundError("The animator has no " + EnumName(type) + " parameter '" + name + "'");
}

float& Animator::Value(const std::string& name, ParameterType type) {
  Check(name, type);
  // SetController has stored a default for each declared parameter, so after the check this finds
  // an existing entry.
  return _values[name];
}

float Animator::ValueOf(const std::string& name, ParameterType type) const {
  Check(name, type);
  auto it = _values.find(name);
  return it == _values.end() ? 0 : it->second;
}

void Animator::SetTrigger(const std::string& name) { Value(name, ParameterType::Trigger) = 1; }
void Animator::ResetTrigger(const std::string& name) { Value(name, ParameterType::Trigger) = 0; }
void Animator::SetBool(const std::string& name, bool value) { Value(name, ParameterType::Bool) = value ? 1.f : 0.f; }
void Animator::SetInteger(const std::string& name, int value) {
  // Integers share the float map, which holds whole numbers exactly up to 16777216.
  Value(name, ParameterType::Int) = static_cast<float>(value);
}
void Animator::SetFloat(const std::string& name, float value) { Value(name, ParameterType::Float) = value; }
bool Animator::GetBool(const std::string& name) const { return ValueOf(name, ParameterType::Bool) != 0; }
int Animator::GetInteger(const std::string& name) const { return static_cast<int>(ValueOf(name, ParameterType::Int)); }
float Animator::GetFloat(const std::string& name) const { return ValueOf(name, ParameterType::Float); }

// ---- Playing.

void Animator::Play(const std::string& name, float normalizedTime) {
  if (!_controller) throw InvalidOperationError("The animator has no controller");
  const AnimatorState* state = _controller->FindState(name);
  if (!state) throw KeyNotFoundError("The animator has no state '" + name + "'");
  Enter(*state, normalizedTime);
}

std::string Animator::CurrentState() const { return _state ? _state->name : std::string(); }

bool Animator::IsInState(const std::string& state) const { return _state && _state->name == state; }

// The binding's length has a floor above zero, so NormalizedTime can divide by this.
float Animator::Length() const { return _state && _state->clip ? _binding.Length() : 1; }

float Animator::NormalizedTime() const { return _state ? _time / Length() : 0; }

void Animator::Enter(const AnimatorState& state, float normalizedTime) {
  _state = &state;
  _binding = ClipBinding(state.clip, ObjectHandle());
  // The start is a fraction of the clip: 0.5 of a 2 second clip sets the time to 1. Negative
  // fractions start at 0.
  _time = std::max(0.f, normalizedTime) * Length();
  // The pose is set before subscribers hear of the state. Events are not sent here; those at time
  // 0 come with the first Advance.
  Show();
  _entered.Fire(state.name);
}

void Animator::Show() {
  if (_binding.Empty()) return;
  float length = Length();
  // _time keeps growing over runs, so it is brought into the clip here: 2.5 seconds in a 2 second
  // clip shows 0.5 when looping, else the end at 2.
  _binding.Sample(_binding.Clip()->loop ? std::fmod(_time, length) : std::min(_time, length));
}

void Animator::Advance(float seconds) {
  if (!_state) return;
  const AnimatorState* state = _state;
  float step = seconds * _speed * state->speed;
  // Zero, negative and NaN steps all stop here, so with a speed of 0 no transition is tried
  // either.
  if (!(step > 0)) return;
  float before = _time;
  // The time moves before events are sent, so a handler that asks for NormalizedTime gets the end
  // of the step.
  _time += step;
  int runs = _binding.Pass(before, _time, [this, state](const ClipEvent& e) {
    // Once a handler has moved to another state, the rest of the old state's events are dropped.
    if (_state == state) SendEvent(e);
  });
  for (int run = 0; run < runs && _state == state; ++run) _finished.Fire(state->name);
  if (_state == state) TryTransitions();
}

bool Animator::Holds(const AnimatorTransition& transition) const {
  // With an exit time of 0.75, a 2 second clip holds the transition back until 1.5 seconds.
  if (transition.exitTime && NormalizedTime() < *transition.exitTime) return false;
  // A transition from any state with neither condition nor exit time never holds; one from a named
  // state holds at the first check.
  if (transition.conditions.empty() && !transition.exitTime && transition.from.empty()) return false;
  for (const auto& condition : transition.conditions) {
    auto it = _values.find(condition.parameter);
    if (it == _values.end()) return false;
    float value = it->second;
    bool holds = false;
    switch (condition.mode) {
      case ConditionMode::If: holds = value != 0; break;
      case ConditionMode::IfNot: holds = value == 0; break;
      case ConditionMode::Greater: holds = value > condition.threshold; break;
      case ConditionMode::Less: holds = value < condition.threshold; break;
      case ConditionMode::Equals: holds = value == condition.threshold; break;
      case ConditionMode::NotEqual: holds = value != condition.threshold; break;
    }
    // All conditions must hold together; one that fails, or names an unknown parameter, rejects
    // the transition.
    if (!holds) return false;
  }
  return true;
}

bool Animator::TryTransitions() {
  const auto& transitions = _controller->transitions;
  for (bool anyState : {true, false}) {
    for (const auto& transition : transitions) {
      bool fromHere = anyState ? transition.from.empty() : transition.from == _state->name;
      if (!fromHere || (anyState && transition.to == _state->name) || !Holds(transition)) continue;
      const AnimatorState* next = _controller->FindState(transition.to);
      // A target the controller lacks is passed over, and later transitions still get their
      // chance.
      if (!next) continue;
      for (const auto& condition : transition.conditions) {
        const AnimatorParameter* parameter = _controller->FindParameter(condition.parameter);
        // Triggers are used up before Enter, so one that a state handler sets during Enter
        // survives. Only those named by the taken transition are reset.
        if (parameter && parameter->type == ParameterType::Trigger) _values[condition.parameter] = 0;
      }
      Enter(*next, 0);
      return true;
    }
  }
  return false;
}

void Animator::SendEvent(const ClipEvent& event) {
  _clipEvents.Fire(event);
  for (const auto& receiver : Object().GetComponents<IAnimationEventReceiver>()) {
    if (!receiver) continue;
    try {
      receiver->OnAnimationEvent(event);
    } catch (...) {
      // Each receiver is guarded by itself, so one that throws does not keep the event from the
      // rest.
      Log::Exception(std::current_exception(), this);
    }
  }
}

// ---- Frame and life.

void Animator::OnEnabled() {
  if (!_controller || _controller->states.empty()) return;
  const AnimatorState* first = _controller->FindState(_controller->defaultState);
  // A default name that matches no state falls back to the first state, just as an empty one
  // normally does.
  Enter(first ? *first : _controller->states.front(), 0);
}

void Animator::OnDisabled() {
  // Parameter values are kept while disabled, so a trigger still set can act after the next
  // enabling.
  _state = nullptr;
  _binding = {};
}

void Animator::OnUpdate() {
  const IFrameClock& clock = Stage().Clock();
  Advance(_unscaled ? clock.UnscaledDeltaTime() : clock.DeltaTime());
}

void Animator::OnDestroyed() { _events.Terminate(); }

void Animator::SubscribeStateEntered(const Lifetime& owner, std::function<void(const std::string&)> handler) {
  _entered.Subscribe(owner, std::move(handler));
}
void Animator::SubscribeStateFinished(const Lifetime& owner, std::function<void(const std::string&)> handler) {
  _finished.Subscribe(owner, std::move(handler));
}
void Animator::SubscribeEvent(const Lifetime& owner, std::function<void(const ClipEvent&)> handler) {
  _clipEvents.Subscribe(owner, std::move(handler));
}

}  // namespace orbisk::engine
