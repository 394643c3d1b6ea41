// RunByPathStateBehaviour: the walking state of a unit. Entering it asks the object's path provider (a CityUnit) for
// a target, up to ten times until one lies away from where the object stands, and walks there at the provider's
// speed, turning the figure as it goes; arriving (or finding no target, or no provider, which is logged) sets the
// animator's `_offStateTrigger`, which leaves the state.
//
// RandomizerStateBehaviour: on the state machine, draws the animator's integer `_propertyName` from `_chances` by
// weight at the machine's start and at every state entered, so that what follows (a walk, a rest, a look around)
// varies. A wanderer without a path leaves the state rather than take a step from an empty list.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "city/life/animator_state_behaviour.h"
#include "core/random.h"
#include "core/vectors.h"
#include "engine/scene/handle.h"

namespace orbisk {

class IPathProvider;

class RunByPathStateBehaviour final : public AnimatorStateBehaviour {
 public:
  static constexpr int kTries = 10;

  std::string _offStateTrigger;

  void OnStateEnter(engine::Animator& animator) override;
  void OnStateUpdate(engine::Animator& animator, float seconds) override;
  bool Walking() const { return _go; }

 private:
  void Leave(engine::Animator& animator);

  // The provider the walk was asked of, told where the figure faces as it goes.
  engine::Handle<IPathProvider> _provider;
  Vector3 _targetPoint{};
  float _speed = 0;
  Vector3 _direction{};
  bool _go = false;
};

struct StateChance {
  int State = 0;
  int Weight = 0;
};

class RandomizerStateBehaviour final : public AnimatorStateBehaviour {
 public:
  RandomizerStateBehaviour(std::string propertyName, std::vector<StateChance> chances,
                           std::shared_ptr<IRandom> random = nullptr);

  void OnStateMachineEnter(engine::Animator& animator) override { Draw(animator); }
  void OnStateEnter(engine::Animator& animator) override { Draw(animator); }
  // The state a draw of r in [0, the weights' sum) gives.
  int StateFor(int r) const;
  int FullWeight() const { return _fullWeight; }

 private:
  void Draw(engine::Animator& animator);

  std::string _propertyName;
  std::vector<StateChance> _chances;
  int _fullWeight = 0;
  std::shared_ptr<IRandom> _random;
};

}  // namespace orbisk
