// WorldDrawPass: draws the world of a stage through the batcher, on the stage's BeforeEndOfFrame hook, with the
// camera of the stage's world context. It is the interface's CanvasDrawPass for the world: the owner brackets the
// frame (Begin before the step, End after), and everything here lands on one batcher layer below every canvas, in
// the order of the WorldDrawList, so that consecutive sprites share the batcher's draw calls. A sprite whose entry
// the list has not read again since the last frame queued it (nothing of it changed, nor did it move) queues the
// same quads again: the runs of such sprites that follow each other as they did then are taken up from the last
// frame's queue in one piece each (SpriteBatcher::DrawAgain), and only the others are queued afresh, each reading
// its material and picture.
//
// Making one also installs the world raycaster on the stage's event system, so that taps find what it draws.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "core/lifetime.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_batcher.h"

namespace orbisk::engine {

class Stage;
class WorldSprite;
struct WorldEntry;

struct WorldPassStats {
  int sprites = 0;  // live world sprites with a picture that shows
  int culled = 0;   // of those, outside the view
  int drawn = 0;    // sprites, skeletons and emitters submitted
  int takenUp = 0;  // of those, sprites whose quads were taken up from the frame before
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
  // Off, every sprite's quads are queued afresh in every frame, as they are where the batcher cannot take them up.
  bool takeUp = true;
  // On, the world drawn with what was taken up is also drawn afresh and the two compared; a difference is logged as
  // an error and stops the program. On by default in builds with assertions.
  bool checkTakenUp = kCheckTakenUpByDefault;
#ifdef NDEBUG
  static constexpr bool kCheckTakenUpByDefault = false;
#else
  static constexpr bool kCheckTakenUpByDefault = true;
#endif

 private:
  // What a sprite's entry queued in a frame: its draws in the batcher's queue, from `draw` on.
  struct Queued {
    const WorldSprite* sprite = nullptr;
    uint64_t frame = 0;
    uint32_t draw = 0, draws = 0;
  };
  // Queues the entries [from, to) afresh, noting what each sprite's queued.
  void Queue(const std::vector<WorldEntry>& entries, size_t from, size_t to, const Camera& camera);
  void QueueOne(const WorldEntry& entry, const Camera& camera);
  // Takes up the entries [from, to), which queued the last frame's draws [first, end) one after the other, from the
  // last frame's queue, or queues them afresh where it cannot. Their notes are made again where the draws went lower,
  // or every one where `noteAll`.
  void TakeUp(const std::vector<WorldEntry>& entries, size_t from, size_t to, uint32_t first, uint32_t end,
              const Camera& camera, bool noteAll);
  // The last frame's list patched (WorldListStats::repeats): the entries at `remade` are queued afresh, the runs
  // between them taken up from the last frame's queue.
  void TakeUpAround(const std::vector<WorldEntry>& entries, std::span<const uint32_t> remade, const Camera& camera);
  // Queues the world afresh and stops the program where it differs from what was queued with what was taken up.
  void CheckTakenUp(const std::vector<WorldEntry>& entries, const Camera& camera);

  Stage& _stage;
  SpriteBatcher& _batcher;
  LifetimeDefinition _hook;
  WorldPassStats _stats;
  std::vector<SpriteQuad> _quads;  // a tiled entry's pieces; the storage is kept from frame to frame
  // By the entries' slots, what each sprite queued in the last frame that drew it, read and then written again as
  // the frame goes; and the list the last drawing was made from.
  std::vector<Queued> _queued;
  uint32_t _lastList = 0;
  // The batcher's frame the world was last drawn in, and the frame of the last list drawn whole: a sprite's note
  // made since then holds for the last frame's queue (a list patched since kept its sprites, and those taken up
  // where they lay, their notes).
  uint64_t _drawnIn = 0, _since = 0;
  // For each entry of the frame's list, whether it queues what it queued in the last frame.
  std::vector<uint8_t> _same;
  KeptDraws _taken, _fresh;
};

}  // namespace orbisk::engine
