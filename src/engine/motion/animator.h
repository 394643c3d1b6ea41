// Animator: runs a controller's state machine on its object and plays each state's clip on the object's subtree.
//
// It is initialized once it has a controller and its object has been active: it then enters the default state, and
// does so again whenever it is enabled anew. Each frame (game time, or real time when unscaled) it advances the
// state's time by its speed, samples the clip, reports the clip's events that the time passed, reports a finished run
// of the clip, and takes at most one transition whose conditions hold: transitions from any state first, then from
// the current one. A trigger stays set until a transition uses it or it is reset.
//
// Events go to the subscribers and to the components of the object that implement IAnimationEventReceiver.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "core/signal.h"
#include "engine/motion/animator_controller.h"
#include "engine/motion/clip_binding.h"
#include "engine/scene/component.h"

namespace orbisk::engine {

class IAnimationEventReceiver {
 public:
  virtual ~IAnimationEventReceiver() = default;
  virtual void OnAnimationEvent(const ClipEvent& event) = 0;
};

class Animator : public Component {
 public:
  Animator();
  ~Animator() override;

  void SetController(std::shared_ptr<const AnimatorController> controller);
  const std::shared_ptr<const AnimatorController>& Controller() const { return _controller; }
  bool IsInitialized() const { return _state != nullptr; }

  // ---- Parameters: KeyNotFoundError for a name the controller lacks, InvalidOperationError without a controller.
  void SetTrigger(const std::string& name);
  void ResetTrigger(const std::string& name);
  void SetBool(const std::string& name, bool value);
  void SetInteger(const std::string& name, int value);
  void SetFloat(const std::string& name, float value);
  bool GetBool(const std::string& name) const;
  int GetInteger(const std::string& name) const;
  float GetFloat(const std::string& name) const;

  // ---- Playing. Play enters a state at once (KeyNotFoundError for an unknown one), at a fraction of its clip.
  void Play(const std::string& state, float normalizedTime = 0);
  // Empty before initialization.
  std::string CurrentState() const;
  bool IsInState(const std::string& state) const;
  // Runs of the clip played in this state: 0.5 halfway through the first.
  float NormalizedTime() const;
  float Speed() const { return _speed; }
  void SetSpeed(float speed) { _speed = speed; }
  void SetUnscaled(bool unscaled) { _unscaled = unscaled; }
  // One step by hand (the frame loop calls it with the frame's time).
  void Advance(float seconds);

  // ---- Reports, each on the subscriber's lifetime.
  void SubscribeStateEntered(const Lifetime& owner, std::function<void(const std::string&)> handler);
  // A run of the state's clip reached its end: once for a clip that does not loop, every run for one that does.
  void SubscribeStateFinished(const Lifetime& owner, std::function<void(const std::string&)> handler);
  void SubscribeEvent(const Lifetime& owner, std::function<void(const ClipEvent&)> handler);

 protected:
  void OnEnabled() override;
  void OnDisabled() override;
  void OnUpdate() override;
  void OnDestroyed() override;

 private:
  void Check(const std::string& name, ParameterType type) const;
  float& Value(const std::string& name, ParameterType type);
  float ValueOf(const std::string& name, ParameterType type) const;
  void Enter(const AnimatorState& state, float normalizedTime);
  float Length() const;
  void Show();
  bool TryTransitions();
  bool Holds(const AnimatorTransition& transition) const;
  void SendEvent(const ClipEvent& event);

  LifetimeDefinition _events;
  Signal<std::string> _entered{_events.Lifetime()}, _finished{_events.Lifetime()};
  Signal<ClipEvent> _clipEvents{_events.Lifetime()};

  std::shared_ptr<const AnimatorController> _controller;
  std::map<std::string, float, std::less<>> _values;
  const AnimatorState* _state = nullptr;
  ClipBinding _binding;
  float _time = 0;
  float _speed = 1;
  bool _unscaled = false;
};

}  // namespace orbisk::engine
