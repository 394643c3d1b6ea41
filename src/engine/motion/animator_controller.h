// The state machine an animator runs: parameters, states that each play a clip, and transitions between them on
// conditions and exit times. Shared, read-only data: one controller serves any number of animators.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/enum_names.h"
#include "engine/motion/animation_clip.h"

namespace orbisk::engine {

enum class ParameterType { Bool, Int, Float, Trigger };
ORBISK_ENUM_NAMES(ParameterType, Bool, Int, Float, Trigger)

struct AnimatorParameter {
  std::string name;
  ParameterType type = ParameterType::Trigger;
  float defaultValue = 0;
};

// If and IfNot test a bool, or a trigger (If); the others compare a number with the threshold.
enum class ConditionMode { If, IfNot, Greater, Less, Equals, NotEqual };
ORBISK_ENUM_NAMES(ConditionMode, If, IfNot, Greater, Less, Equals, NotEqual)

struct TransitionCondition {
  std::string parameter;
  ConditionMode mode = ConditionMode::If;
  float threshold = 0;
};

struct AnimatorTransition {
  // The state it leaves; empty for any state (tried first, and never into the state already playing).
  std::string from;
  std::string to;
  std::vector<TransitionCondition> conditions;
  // Taken only once the state has played this many of its clip's lengths (1 = the end of one run).
  std::optional<float> exitTime;
};

struct AnimatorState {
  std::string name;
  // None: the state holds still and its normalized time runs against a length of one second.
  std::shared_ptr<const AnimationClip> clip;
  float speed = 1;
};

struct AnimatorController {
  std::vector<AnimatorParameter> parameters;
  std::vector<AnimatorState> states;
  std::vector<AnimatorTransition> transitions;
  // The first state when empty.
  std::string defaultState;

  const AnimatorState* FindState(const std::string& name) const;
  const AnimatorParameter* FindParameter(const std::string& name) const;
};

}  // namespace orbisk::engine
