/*
 * Drives tweens from the stage clock: each frame adds to the elapsed time, takes off the delay,
 * turns the rest into a factor according to the style, and passes it through Sample to the derived
 * class. It also asks the stage to wake for the frames it needs, since the loop may sleep.
 */
#include "ui/behaviours/ui_tweener.h"

#include <cmath>

#include "engine/scene/stage.h"

namespace orbisk {

void UITweener::Describe(engine::Members<UITweener>& members) {
  members.Property("duration", &UITweener::duration)
      .Property("delay", &UITweener::delay)
      .Property("ease", &UITweener::ease)
      .Property("style", &UITweener::style)
      .Property("ignoreTimeScale", &UITweener::ignoreTimeScale);
}

void UITweener::ResetToBeginning() { _elapsed = 0; }

// The derived class receives the last value before the tween is disabled.
void UITweener::Sample(float factor, bool isFinished) {
  OnUpdate(engine::Evaluate(ease, factor), isFinished);
  if (isFinished) SetEnabled(false);
}

void UITweener::OnUpdate() {
  const auto& clock = Stage().Clock();
  _elapsed += ignoreTimeScale ? clock.UnscaledDeltaTime() : clock.DeltaTime();
  double time = _elapsed - delay;
  // A loop that sleeps while nothing moves wakes for the start and for every frame of the run.
  const double scale = ignoreTimeScale ? 1.0 : clock.TimeScale();
  if (time < 0) {
    // Turns the remaining delay into real time: 0.5 left at a time scale of 0.5 is 1 second, plus
    // a millisecond to land past the start. At scale 0 the delay does not shrink, so no wake is
    // asked for and the division is avoided.
    if (scale > 0) Stage().WakeIn(-time / scale + 1e-3);
    return;
  }
  if (style != TweenStyle::Once || time < duration) Stage().WakeIn(0);
  // Guards the division below; Loop and PingPong then stay at factor 1 every frame.
  if (duration <= 0) {
    Sample(1, style == TweenStyle::Once);
    return;
  }
  // With duration 2 and time 2.5, runs is 1.25: Once gives 1 and finishes, Loop gives 0.25,
  // PingPong gives 0.75 on its way back.
  double runs = time / duration;
  switch (style) {
    case TweenStyle::Once: Sample(static_cast<float>(std::min(runs, 1.0)), runs >= 1); break;
    case TweenStyle::Loop: Sample(static_cast<float>(runs - std::floor(runs)), false); break;
    case TweenStyle::PingPong: {
      double phase = std::fmod(runs, 2.0);
      Sample(static_cast<float>(phase <= 1 ? phase : 2 - phase), false);
      break;
    }
  }
}

}  // namespace orbisk
