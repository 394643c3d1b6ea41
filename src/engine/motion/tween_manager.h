// The tweens of one stage: it advances every running tween once a frame, after the late updates, by game or real
// time, and drops what ended. Tweens whose target was destroyed or whose link ended stop quietly, without callbacks.
//
// Main thread only. Callbacks may start and kill tweens; what they start is advanced from the next frame.
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "core/lifetime.h"
#include "engine/motion/tween_handle.h"
#include "engine/scene/handle.h"

namespace orbisk::engine {

class Stage;

class TweenManager {
 public:
  TweenManager();
  ~TweenManager();
  TweenManager(const TweenManager&) = delete;
  TweenManager& operator=(const TweenManager&) = delete;

  // The stage's manager, made and hooked into its frame loop on first use.
  static TweenManager& Of(Stage& stage);
  // The current stage's.
  static TweenManager& Current();

  // Runs a tween from now; a part of a sequence is run by the sequence alone (InvalidOperationError).
  TweenHandle Start(std::shared_ptr<TweenNode> node);
  // Kills the running tweens of a target (and the parts of sequences that animate it); returns how many.
  int Kill(const Handle<Tracked>& target, bool complete = false);
  void KillAll(bool complete = false);
  bool IsTweening(const Handle<Tracked>& target) const;
  // Tweens running or waiting for their delay.
  size_t Count() const;
  // Real seconds until a running tween next changes anything (0 while one runs); none when none will.
  std::optional<double> SecondsToChange(double timeScale) const;

  // One frame: game-time tweens by `gameSeconds`, real-time ones by `realSeconds`.
  void Advance(float gameSeconds, float realSeconds);

 private:
  std::vector<std::shared_ptr<TweenNode>> _running;
  LifetimeDefinition _hooked;
};

}  // namespace orbisk::engine
