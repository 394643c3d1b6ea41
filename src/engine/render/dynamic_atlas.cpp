#include "engine/render/dynamic_atlas.h"

#include <algorithm>

#include "core/errors.h"
#include "engine/render/driver_frames.h"

namespace orbisk::engine {
namespace {

// Clear pixels around each picture, so that filtering never reaches a neighbour or what a page held before.
constexpr int kPadding = 1;

// Every atlas's pages by their face, on the main thread: a few, so a look is a short walk.
struct PageEntry {
  const Texture* face;
  DynamicAtlas* atlas;
  size_t page;
};
std::vector<PageEntry>& Registered() {
  static std::vector<PageEntry> pages;
  return pages;
}

}  // namespace

DynamicAtlas::DynamicAtlas(int pageSize, size_t maxPages) : _pageSize(pageSize), _maxPages(maxPages) {
  if (pageSize < 64) throw ArgumentOutOfRangeError("pageSize", std::to_string(pageSize));
  if (maxPages == 0) throw ArgumentOutOfRangeError("maxPages", "0");
}

DynamicAtlas::~DynamicAtlas() {
  std::erase_if(Registered(), [this](const PageEntry& entry) { return entry.atlas == this; });
}

uint64_t DynamicAtlas::PageGeneration(const Texture& texture) {
  for (const PageEntry& entry : Registered())
    if (entry.face == &texture) return entry.atlas->_pages[entry.page].generation;
  return 0;
}

bool DynamicAtlas::UsePage(const Texture& texture, uint64_t generation, uint64_t frame) {
  for (const PageEntry& entry : Registered()) {
    if (entry.face != &texture) continue;
    Page& page = entry.atlas->_pages[entry.page];
    if (page.generation != generation) return false;
    Touch(page, frame);
    return true;
  }
  return true;
}

bool DynamicAtlas::Fit(Page& page, int width, int height, int& x, int& y) const {
  if (page.x + width > _pageSize) {
    page.x = 0;
    page.y += page.shelf;
    page.shelf = 0;
  }
  if (page.y + height > _pageSize) return false;
  x = page.x;
  y = page.y;
  page.x += width;
  page.shelf = std::max(page.shelf, height);
  return true;
}

void DynamicAtlas::Touch(Page& page, uint64_t frame) {
  if (page.lastFrame == frame) return;
  page.frameBefore = page.lastFrame;
  page.lastFrame = frame;
}

DynamicAtlas::Copy& DynamicAtlas::Writable(Page& page, uint64_t frame) {
  if (page.writtenIn == frame) return page.copies[page.shown];
  page.writtenIn = frame;
  // The copy on show was drawn by every frame before this one that used the page since it was last written.
  Copy& shown = page.copies[page.shown];
  shown.drawnIn = std::max(shown.drawnIn, page.lastFrame == frame ? page.frameBefore : page.lastFrame);
  size_t pick = page.shown;
  for (size_t i = 0; i < page.copies.size(); ++i)
    if (page.copies[i].drawnIn < page.copies[pick].drawnIn) pick = i;
  Copy& copy = page.copies[pick];
  for (const Placed& placed : copy.behind) copy.texture->Update(*placed.picture, placed.x, placed.y);
  copy.behind.clear();
  if (pick != page.shown) {
    page.shown = pick;
    page.texture->Show(copy.texture);
  }
  return copy;
}

bool DynamicAtlas::Holds(const Image& image) const {
  return !image.Empty() && image.Width() + 2 * kPadding <= _pageSize && image.Height() + 2 * kPadding <= _pageSize;
}

std::optional<DynamicAtlas::Slot> DynamicAtlas::Place(const Image& image, uint64_t frame) {
  if (!Holds(image)) return std::nullopt;
  const int width = image.Width() + 2 * kPadding, height = image.Height() + 2 * kPadding;
  int x = 0, y = 0;
  if (_pages.empty() || !Fit(_pages[_current], width, height, x, y)) {
    if (_pages.size() < _maxPages) {
      Page& page = _pages.emplace_back();
      page.texture = Texture::Face(_pageSize, _pageSize);
      // A frame writes a copy that none of the frames the driver may still be drawing reads.
      for (size_t i = 0, copies = DriverFramesBehind() + 1; i < copies; ++i)
        page.copies.push_back({Texture::Blank(_pageSize, _pageSize), 0, {}});
      page.texture->Show(page.copies[0].texture);
      page.generation = ++_generations;
      _current = _pages.size() - 1;
      Registered().push_back({page.texture.get(), this, _current});
    } else {
      // The page drawn longest ago, of those this frame has not drawn; the one written longest ago among equals. A
      // page drawn in every frame (the texts always on screen) is passed over, not waited for.
      std::optional<size_t> oldest;
      for (size_t i = 1; i <= _pages.size(); ++i) {
        const size_t at = (_current + i) % _pages.size();
        if (_pages[at].lastFrame == frame) continue;
        if (!oldest || _pages[at].lastFrame < _pages[*oldest].lastFrame) oldest = at;
      }
      if (!oldest) return std::nullopt;
      Page& page = _pages[*oldest];
      // What the copies still lack belongs to the slots now stale; which copy was drawn when still counts.
      page.generation = ++_generations;
      page.x = page.y = page.shelf = 0;
      for (Copy& copy : page.copies) copy.behind.clear();
      _current = *oldest;
    }
    Fit(_pages[_current], width, height, x, y);
  }
  Page& page = _pages[_current];
  auto padded = std::make_shared<Image>(width, height);
  padded->Blit(image, kPadding, kPadding);
  Copy& written = Writable(page, frame);
  written.texture->Update(*padded, x, y);
  for (Copy& copy : page.copies)
    if (&copy != &written) copy.behind.push_back({x, y, padded});
  Touch(page, frame);
  float size = static_cast<float>(_pageSize);
  Sprite sprite{page.texture,
                {static_cast<float>(x + kPadding) / size, static_cast<float>(y + kPadding) / size,
                 static_cast<float>(image.Width()) / size, static_cast<float>(image.Height()) / size},
                {static_cast<float>(image.Width()), static_cast<float>(image.Height())},
                {}};
  return Slot{_current, page.generation, std::move(sprite)};
}

bool DynamicAtlas::Use(const Slot& slot, uint64_t frame) {
  if (slot.page >= _pages.size() || _pages[slot.page].generation != slot.generation) return false;
  Touch(_pages[slot.page], frame);
  return true;
}

}  // namespace orbisk::engine
