// One running motion, as the tween manager and sequences drive it: a duration after a delay, repeated in loops, each
// loop eased, with callbacks that belong to lifetimes. Value tweens and sequences derive from it; callers hold a
// TweenHandle.
#pragma once

#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <vector>

#include "core/enum_names.h"
#include "core/lifetime.h"
#include "engine/motion/animation_curve.h"
#include "engine/motion/ease.h"
#include "engine/scene/handle.h"

namespace orbisk::engine {

// Restart plays every loop forwards; Yoyo plays every second loop backwards.
enum class LoopType { Restart, Yoyo };
ORBISK_ENUM_NAMES(LoopType, Restart, Yoyo)

class TweenNode {
 public:
  static constexpr int kInfinite = -1;

  virtual ~TweenNode() = default;
  TweenNode(const TweenNode&) = delete;
  TweenNode& operator=(const TweenNode&) = delete;

  // ---- Settings (the handle's setters land here).
  float duration = 0;
  float delay = 0;
  int loops = 1;  // kInfinite for ever
  LoopType loopType = LoopType::Restart;
  Ease ease = Ease::OutQuad;
  std::optional<AnimationCurve> curve;  // over 0 to 1, in place of the ease when set
  bool unscaled = false;
  // What the tween animates, when anything: killed by it and ended quietly when it is destroyed.
  std::optional<Handle<Tracked>> target;
  // Ends the tween quietly when it ends.
  std::optional<Lifetime> link;

  struct Callback {
    Lifetime owner;
    std::function<void()> action;
  };
  std::vector<Callback> onStart, onUpdate, onStepComplete, onComplete, onKill;

  // ---- State.
  bool IsStarted() const { return _started; }
  bool IsComplete() const { return _complete; }
  bool IsKilled() const { return _killed; }
  bool IsPaused() const { return _paused; }
  void SetPaused(bool paused) { _paused = paused; }
  bool InSequence() const { return _inSequence; }
  // Seconds since the tween was started, the delay included.
  float Elapsed() const { return _elapsed; }
  // Seconds of the tween's own time (game or real, as `unscaled` says) until it next changes anything: 0 once it
  // runs, what is left of its delay before; none when it is paused, complete or killed.
  virtual std::optional<float> SecondsToChange() const;
  // The delay and every loop; infinite for endless loops.
  float FullDuration() const;
  // Loops finished so far.
  int CompletedLoops() const { return _completedLoops; }

  // Moves to `time` seconds after the start (the delay included), applies the value and fires what it passed.
  void GoTo(float time);
  void Advance(float seconds) { GoTo(_elapsed + seconds); }
  // Stops it for good; with `complete`, first jumps to the end (firing completion, not for endless loops).
  void Kill(bool complete = false);
  // Quietly, when its target is gone or its link ended; true when it has been.
  bool CheckGone();
  // Kills this tween when it animates `target`, and the parts of a sequence that do; true when this one was.
  virtual bool KillTarget(const Handle<Tracked>& target, bool complete);
  bool Animates(const Handle<Tracked>& target) const;

 protected:
  TweenNode() = default;
  // Once, when the time first passes the delay: read start values.
  virtual void Begin() {}
  // Shows the point `loopTime` (0 to the duration) of a loop, played backwards when `reversed`.
  virtual void Render(float loopTime, bool reversed) = 0;
  // The eased ratio of a loop time.
  float Eased(float loopTime, bool reversed) const;
  // Runs a callback unless its owner has ended; an error is logged and goes no further.
  static void Run(const Callback& callback);

 private:
  friend class TweenSequence;
  void Fire(std::vector<Callback>& callbacks);

  float _elapsed = 0;
  int _completedLoops = 0;
  int _loop = -1;  // the loop last shown
  bool _started = false, _complete = false, _killed = false, _paused = false, _inSequence = false;
};

}  // namespace orbisk::engine
