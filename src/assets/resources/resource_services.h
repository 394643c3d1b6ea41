// Where components that templates make find the game's resource provider: the application sets it for its stage
// once the provider exists. Components look it up when they are created, so that they need no constructor
// arguments.
#pragma once

#include "engine/scene/stage.h"

namespace orbisk::assets {

class GameAsyncResourcesProvider;

struct ResourceServices {
  GameAsyncResourcesProvider* provider = nullptr;

  static ResourceServices& Of(engine::Stage& stage) { return stage.Local<ResourceServices>(); }
};

}  // namespace orbisk::assets
