/*
 * Two animator behaviours. The walk fixes its target, unit direction and speed on entering, then
 * each update takes one straight step until the rest is shorter than a step; a flag gates the
 * updates, so a failed entry or an arrival stops them. The randomizer sums its weights once at
 * construction and maps each draw onto them.
 */
#include "city/life/run_by_path_state_behaviour.h"

#include <cmath>

#include "city/life/i_path_provider.h"
#include "core/log.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"

namespace orbisk {
namespace {

float LengthOf(Vector3 v) { return std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z); }

}  // namespace

void RunByPathStateBehaviour::Leave(engine::Animator& animator) {
  // Cleared even when there is no trigger to set, so that later updates do nothing until the state
  // is entered again.
  _go = false;
  if (!_offStateTrigger.empty()) animator.SetTrigger(_offStateTrigger);
}

void RunByPathStateBehaviour::OnStateEnter(engine::Animator& animator) {
  _go = false;
  auto provider = animator.GetComponent<IPathProvider>();
  _provider = provider;
  if (!provider) {
    Log::Error("[RunByPathStateBehaviour] - Can not find PathProvider on GO", &animator);
    Leave(animator);
    return;
  }
  const Vector3 from = animator.Transform().LocalPosition();
  _direction = {};
  for (int attempt = 0; attempt < kTries; ++attempt) {
    _targetPoint = provider->GetTargetPoint();
    const Vector3 way{_targetPoint.x - from.x, _targetPoint.y - from.y, _targetPoint.z - from.z};
    const float length = LengthOf(way);
    // A target on the spot has no direction and would divide by zero, so another is asked for.
    if (length > 0) {
      _direction = {way.x / length, way.y / length, way.z / length};
      break;
    }
  }
  if (LengthOf(_direction) == 0) {
    Leave(animator);
    return;
  }
  _speed = provider->GetSpeed();
  _go = true;
}

void RunByPathStateBehaviour::OnStateUpdate(engine::Animator& animator, float seconds) {
  if (!_go) return;
  const auto& provider = _provider;
  auto& transform = animator.Transform();
  const Vector3 at = transform.LocalPosition();
  const Vector3 step{_direction.x * _speed * seconds, _direction.y * _speed * seconds, _direction.z * _speed * seconds};
  const Vector3 left{_targetPoint.x - at.x, _targetPoint.y - at.y, _targetPoint.z - at.z};
  const float stepSquared = step.x * step.x + step.y * step.y + step.z * step.z;
  // Squares compare without a root. At speed 2 and 0.1 seconds the step is 0.2, so with 0.15 left
  // the figure is put exactly on the target instead of passing it.
  if (left.x * left.x + left.y * left.y + left.z * left.z < stepSquared) {
    transform.SetLocalPosition(_targetPoint);
    Leave(animator);
    if (provider) provider->SetDefaultDirection();
    return;
  }
  transform.SetLocalPosition({at.x + step.x, at.y + step.y, at.z + step.z});
  if (provider) provider->SetDirection(_direction);
}

RandomizerStateBehaviour::RandomizerStateBehaviour(std::string propertyName, std::vector<StateChance> chances,
                                                   std::shared_ptr<IRandom> random)
    : _propertyName(std::move(propertyName)),
      _chances(std::move(chances)),
      _random(random ? std::move(random) : std::make_shared<Random>()) {
  for (const auto& chance : _chances) _fullWeight += chance.Weight;
}

// Weights 1 and 3 give the first state for 0 and the second for 1 to 3; a weight of 0 is never
// drawn. A number past the sum falls to the last state.
int RandomizerStateBehaviour::StateFor(int r) const {
  int sum = 0;
  for (const auto& chance : _chances) {
    sum += chance.Weight;
    if (sum > r) return chance.State;
  }
  return _chances.empty() ? 0 : _chances.back().State;
}

void RandomizerStateBehaviour::Draw(engine::Animator& animator) {
  // Without any weight there is nothing to draw, and the animator's integer keeps its value.
  if (_fullWeight <= 0) return;
  animator.SetInteger(_propertyName, StateFor(_random->Next(_fullWeight)));
}

}  // namespace orbisk
