// Pages that pictures made at run time (rasterised texts) are packed into, so that they batch with each other.
//
// Pictures go into the newest page, in shelves. When the pages are all full, the one drawn longest ago is emptied and
// reused, which makes every slot in it stale: holders check Valid() and place their picture again. A page used in the
// current frame is never emptied, since queued quads still read it: a page that every frame draws (the texts always on
// screen) is passed over, and only when this frame has drawn from every page does Place say no, and the caller draws
// the picture from a texture of its own.
//
// Each page keeps a texture more than the driver may be frames behind (driver_frames.h), drawn through one face: the
// driver may still be drawing the frames before from a texture, and writing it would wait. So a frame's first picture
// goes into the copy drawn longest ago, brought up to date first with what the others got since, and that copy is
// shown for the rest of the frame. All of a frame's draws of the page read the copy it wrote.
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
  ~DynamicAtlas();
  DynamicAtlas(const DynamicAtlas&) = delete;
  DynamicAtlas& operator=(const DynamicAtlas&) = delete;

  // Uploads a picture into a page; nullopt when it is larger than a page or no page can be emptied this frame.
  // `frame` is the batcher's frame number (SpriteBatcher::FrameNumber) of the draw that needs it.
  std::optional<Slot> Place(const Image& image, uint64_t frame);
  // Whether a picture is small enough for a page: Place says no to one that is only while no page can be emptied.
  bool Holds(const Image& image) const;
  // Whether a slot still holds its picture; a use in `frame` keeps its page from being emptied in that frame.
  bool Use(const Slot& slot, uint64_t frame);
  size_t PageCount() const { return _pages.size(); }

  // Of a texture that is an atlas's page (the face its sprites hold), the page's generation, which moves on each time
  // the page is emptied for other pictures; 0 for any other texture. Draws kept from a frame to the next know by it
  // whether the pictures they show still lie where they did.
  static uint64_t PageGeneration(const Texture& texture);
  // Whether the page is still at that generation; if so, it is used in `frame` as by Use. True for any other texture.
  static bool UsePage(const Texture& texture, uint64_t generation, uint64_t frame);

 private:
  // A picture placed in a page, kept until every copy has it.
  struct Placed {
    int x = 0, y = 0;
    std::shared_ptr<const Image> picture;
  };
  struct Copy {
    std::shared_ptr<Texture> texture;
    // The last frame that drew from this copy.
    uint64_t drawnIn = 0;
    // What the page got since this copy was last written.
    std::vector<Placed> behind;
  };
  struct Page {
    std::shared_ptr<Texture> texture;  // the face that sprites hold
    std::vector<Copy> copies;
    size_t shown = 0;
    uint64_t generation = 0;
    // The last two frames that used the page, and the last that wrote into it.
    uint64_t lastFrame = 0, frameBefore = 0, writtenIn = 0;
    int x = 0, y = 0, shelf = 0;
  };
  bool Fit(Page& page, int width, int height, int& x, int& y) const;
  static void Touch(Page& page, uint64_t frame);
  // The copy that this frame's pictures go into, shown from now on.
  static Copy& Writable(Page& page, uint64_t frame);

  int _pageSize;
  size_t _maxPages, _current = 0;
  uint64_t _generations = 0;
  std::vector<Page> _pages;
};

}  // namespace orbisk::engine
