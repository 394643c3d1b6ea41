// WorldDrawPass: draws the world of a stage through the batcher, on the stage's BeforeEndOfFrame hook, with the
// camera of the stage's world context. It is the interface's CanvasDrawPass for the world: the owner brackets the
// frame (Begin before the step, End after), and everything here lands on one batcher layer below every canvas, in
// the order of the WorldDrawList, so that consecutive sprites share the batcher's draw calls.
//
// Making one also installs the world raycaster on the stage's event system, so that taps find what it draws.
#pragma once

#include <vector>

#include "core/lifetime.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_batcher.h"

namespace orbisk::engine {

class Stage;

struct WorldPassStats {
  int sprites = 0;  // live world sprites with a picture that shows
  int culled = 0;   // of those, outside the view
  int drawn = 0;    // sprites, skeletons and emitters submitted
};

class WorldDrawPass {
 public:
  // The batcher layer of the world: below the lowest canvas layer, so that the interface covers it.
  static constexpr int kBatcherLayer = -1;

  WorldDrawPass(Stage& stage, SpriteBatcher& batcher);
  ~WorldDrawPass();
  WorldDrawPass(const WorldDrawPass&) = delete;
  WorldDrawPass& operator=(const WorldDrawPass&) = delete;

  // Submits the world with the context's camera (nothing without one); the hook calls it each frame while enabled
  // and the batcher is inside a frame, so frames that draw nothing cost nothing. Needs the batcher inside a frame.
  void Draw();
  void Draw(const Camera& camera);
  const WorldPassStats& LastStats() const { return _stats; }

  bool enabled = true;

 private:
  Stage& _stage;
  SpriteBatcher& _batcher;
  LifetimeDefinition _hook;
  WorldPassStats _stats;
  std::vector<SpriteQuad> _quads;  // a tiled entry's pieces; the storage is kept from frame to frame
};

}  // namespace orbisk::engine
