// The easings of every motion: a named curve from the linear time ratio (0 to 1) to the eased ratio.
#pragma once

#include "core/enum_names.h"
#include "core/tween.h"

namespace orbisk::engine {

enum class Ease {
  Linear,
  InSine,
  OutSine,
  InOutSine,
  InQuad,
  OutQuad,
  InOutQuad,
  InCubic,
  OutCubic,
  InOutCubic,
  InQuart,
  OutQuart,
  InOutQuart,
  InQuint,
  OutQuint,
  InOutQuint,
  InExpo,
  OutExpo,
  InOutExpo,
  InCirc,
  OutCirc,
  InOutCirc,
  InBack,
  OutBack,
  InOutBack,
  InElastic,
  OutElastic,
  InOutElastic,
  InBounce,
  OutBounce,
  InOutBounce,
};
ORBISK_ENUM_NAMES(Ease, Linear, InSine, OutSine, InOutSine, InQuad, OutQuad, InOutQuad, InCubic, OutCubic, InOutCubic,
                  InQuart, OutQuart, InOutQuart, InQuint, OutQuint, InOutQuint, InExpo, OutExpo, InOutExpo, InCirc,
                  OutCirc, InOutCirc, InBack, OutBack, InOutBack, InElastic, OutElastic, InOutElastic, InBounce,
                  OutBounce, InOutBounce)

// Every easing maps 0 to 0 and 1 to 1; back and elastic overshoot in between.
float Evaluate(Ease ease, float ratio);
// The easing as the core tween takes it.
TweenTransition Transition(Ease ease);

}  // namespace orbisk::engine
