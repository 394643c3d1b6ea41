// The pictures of bundle atlases that the last image showing them has just let go, kept uploaded for a short grace
// with their atlas loaded: a screen hidden and shown again soon draws them without reading and decoding them anew.
// The grace keeps little: a few atlases and a few megabytes in all, none above its own bound (an atlas page of the
// interface's size is given back at once, as without the grace), the oldest going first; an atlas asked to stay
// loaded keeps its pages by itself and is left alone. An atlas taken into use again keeps its place, and its grace
// starts anew when it is let go again. Every image hidden or shown looks the grace over, so what has outlived it
// goes at the next of them; what an atlas's owner ends goes with it.
#pragma once

#include <chrono>
#include <cstddef>
#include <functional>
#include <list>
#include <memory>
#include <utility>
#include <vector>

#include "assets/atlas/async_sprite.h"
#include "core/lifetime.h"
#include "engine/render/texture.h"

namespace orbisk::assets {

class PictureGrace {
 public:
  using Clock = std::chrono::steady_clock;
  struct Bounds {
    std::chrono::milliseconds span = std::chrono::seconds(60);
    std::size_t atlases = 16;
    std::size_t bytes = 8u << 20;
    // An atlas whose kept pictures would take more is given back at once.
    std::size_t atlasBytes = 2u << 20;
  };

  // The client's one grace, for the main thread.
  static PictureGrace& Shared();

  PictureGrace(const PictureGrace&) = delete;
  PictureGrace& operator=(const PictureGrace&) = delete;

  // Called by an image that is about to let `sprite` go while it shows `texture`: when it is the last to hold the
  // sprite's atlas, or the last to hold a loose picture's sprite (which other holders of its atlas, such as the
  // unload lock, keep loaded but not uploaded), the grace holds the atlas before the image lets go, so that it
  // stays loaded, and keeps the texture. Nothing happens for a sprite of another kind of atlas, or one asked to stay
  // loaded.
  void Hold(AsyncSprite& sprite, std::shared_ptr<engine::Texture> texture);
  // Gives back what has outlived its grace.
  void Sweep();

  void SetBounds(Bounds bounds) noexcept { _bounds = bounds; }
  void SetClock(std::function<Clock::time_point()> now) { _now = std::move(now); }
  std::size_t Count() const noexcept { return _kept.size(); }
  std::size_t Bytes() const noexcept { return _bytes; }

 private:
  PictureGrace() = default;

  struct Kept {
    IAsyncTextureAtlas* atlas;
    std::vector<std::shared_ptr<engine::Texture>> textures;
    std::size_t bytes = 0;
    Clock::time_point since;
    // Ends with the atlas's owner; the entry goes then, without touching the atlas.
    std::shared_ptr<LifetimeDefinition> owner;
  };
  using Entry = std::list<Kept>::iterator;

  Entry Find(const IAsyncTextureAtlas* atlas);
  void GiveBack(Entry kept);

  Bounds _bounds;
  std::function<Clock::time_point()> _now = &Clock::now;
  std::list<Kept> _kept;
  std::size_t _bytes = 0;
};

}  // namespace orbisk::assets
