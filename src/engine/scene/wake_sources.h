// What the stage's next wake (Stage::NextWake) asks besides the frames asked for by WakeIn and the routines' waits:
// sources that learn when they next need a frame more cheaply when asked, once the program's loop thinks of sleeping,
// than by a WakeIn in every frame (the game's timeline of actions).
#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "core/lifetime.h"

namespace orbisk::engine {

class Stage;

class WakeSources {
 public:
  // The stage's own, made on first use. Main thread only.
  static WakeSources& Of(Stage& stage);

  // Asks `source`, each time the stage's next wake is asked and until `owner` ends, for the real seconds from the
  // last frame until it next needs one (none: it needs none; a time past is the next frame).
  void Add(const Lifetime& owner, std::function<std::optional<double>()> source);
  // The soonest that the sources still owned ask for, in real seconds from the last frame; none when none asks.
  std::optional<double> Soonest() const;

 private:
  struct Source {
    Lifetime owner;
    std::function<std::optional<double>()> ask;
  };
  std::vector<Source> _sources;
};

}  // namespace orbisk::engine
