// CityLife: puts the city's life into its scene, under one object that is active exactly while the player's
// animation setting is on: walkers on the two roads and over the square, each an animator whose rest draws what
// comes next and whose walk takes it to another point of its road; the counselor wandering the square with the
// bubble over him; pennants on the gate towers, swaying and keeping to the wind; a guard whose salute comes at
// random; a banner-bearer by the gate, a figure with bones playing his list of animations; the treasure chest by
// the square in its drifting colours; and smoke and a warm glow over the citadel, which always works.
#pragma once

#include <functional>

#include "core/lifetime.h"
#include "engine/scene/handle.h"

namespace orbisk {

class CityRoot;

struct CityLife {
  // Whether the life is on now, and a hook that tells of changes to the setting; always on when left empty.
  struct Switch {
    std::function<bool()> on;
    std::function<void(const Lifetime&, std::function<void()>)> listen;
  };
  // The life's object under the root.
  static engine::Handle<engine::SceneObject> Build(CityRoot& root, Switch lifeSwitch = {});
};

}  // namespace orbisk
