// WorldDrawList: what of the world a camera sees, in drawing order, back to front. The draw pass draws it and the
// raycaster hits it, so that a tap finds what is drawn on top.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "engine/render/camera.h"
#include "engine/render/texture.h"

namespace orbisk::engine {

class Component;
class Material;
class Stage;
class WorldSprite;

struct WorldEntry {
  // A WorldSprite, a set of world pieces (one entry per piece), or a skeleton or particle emitter that draws itself.
  Component* drawable = nullptr;
  WorldSprite* sprite = nullptr;    // a sprite's own entry: what a tap may hit
  const Sprite* picture = nullptr;  // null for what draws itself
  const Material* material = nullptr;
  std::array<Vector3, 4> corners{};
  int layer = 0, order = 0;
  float screenHeight = 0;
  uint32_t sequence = 0;
  // For a sprite's own entry, a place of its own that it keeps while it stays live (another sprite may take it
  // after it left), and the list (WorldListStats::list) that last read what it draws (its picture, material,
  // corners, layer and order); 0 for what is read afresh in every list.
  uint32_t slot = 0, readIn = 0;
};

struct WorldListStats {
  int sprites = 0;    // live world sprites and pieces with a picture that shows
  int culled = 0;     // of those, wholly outside the view
  uint32_t list = 0;  // the stage's lists counted, this one the last
  // The list this one holds again, each entry where it stood there, but the entries at `remade` (rising), which were
  // made again: the sprites that changed or moved, and everything that is no sprite's. 0 for a list made whole.
  // `remade` is valid until the next list.
  uint32_t repeats = 0;
  std::span<const uint32_t> remade;
};

class WorldDrawList {
 public:
  // Every active and enabled world sprite, world piece, skeleton and particle emitter of the stage, sorted by layer,
  // order and height on the screen (top first), ties in the order of the scenes (sprites, then pieces, skeletons and
  // emitters). Sprites and pieces without a picture, fully transparent, or wholly outside the viewport are left out;
  // skeletons and emitters are not culled. The list is kept as the frame's drawing, for Drawn; valid until the next
  // call of either.
  static const std::vector<WorldEntry>& Build(Stage& stage, const Camera& camera, WorldListStats* stats = nullptr);
  // The list last built in this frame through the same camera, while nothing has become live or left since: what is
  // on the screen, for finding what a pointer is over between frames. Otherwise a list built afresh. Valid until the
  // next call.
  static const std::vector<WorldEntry>& Drawn(Stage& stage, const Camera& camera);
  // The sprite changed something the list keeps of it (WorldSprite's setters call this): its entry is made again
  // when the list is next made.
  static void Mark(WorldSprite& sprite);
  // The quad's corners on the screen; false when a corner lies behind the camera.
  static bool ScreenOutline(const Camera& camera, const std::array<Vector3, 4>& corners,
                            std::array<Vector2, 4>& outline);
};

}  // namespace orbisk::engine
