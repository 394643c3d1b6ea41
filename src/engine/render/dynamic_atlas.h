// Pages that pictures made at run time (rasterised texts) are packed into, so that they batch with each other.
//
// Pictures go into the newest page, in shelves. When the pages are all full, the oldest one is emptied and reused,
// which makes every slot in it stale: holders check Valid() and place their picture again. A page used in the current
// frame is never emptied, since queued quads still read it; Place then says no and the caller draws the picture from a
// texture of its own.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "engine/render/image.h"
#include "engine/render/texture.h"

namespace orbisk::engine {

class DynamicAtlas {
 public:
  struct Slot {
    size_t page = 0;
    uint64_t generation = 0;
    Sprite sprite;
  };

  // Throws ArgumentOutOfRangeError for a page size under 64 or no pages.
  explicit DynamicAtlas(int pageSize = 2048, size_t maxPages = 4);

  // Uploads a picture into a page; nullopt when it is larger than a page or no page can be emptied this frame.
  // `frame` is the batcher's frame number (SpriteBatcher::FrameNumber) of the draw that needs it.
  std::optional<Slot> Place(const Image& image, uint64_t frame);
  // Whether a slot still holds its picture; a use in `frame` keeps its page from being emptied in that frame.
  bool Use(const Slot& slot, uint64_t frame);
  size_t PageCount() const { return _pages.size(); }

 private:
  struct Page {
    std::shared_ptr<Texture> texture;
    uint64_t generation = 0, lastFrame = 0;
    int x = 0, y = 0, shelf = 0;
  };
  bool Fit(Page& page, int width, int height, int& x, int& y) const;

  int _pageSize;
  size_t _maxPages, _current = 0;
  uint64_t _generations = 0;
  std::vector<Page> _pages;
};

}  // namespace orbisk::engine
