#include "engine/render/dynamic_atlas.h"

#include <algorithm>

#include "core/errors.h"

namespace orbisk::engine {
namespace {

// Clear pixels around each picture, so that filtering never reaches a neighbour or what a page held before.
constexpr int kPadding = 1;

}  // namespace

DynamicAtlas::DynamicAtlas(int pageSize, size_t maxPages) : _pageSize(pageSize), _maxPages(maxPages) {
  if (pageSize < 64) throw ArgumentOutOfRangeError("pageSize", std::to_string(pageSize));
  if (maxPages == 0) throw ArgumentOutOfRangeError("maxPages", "0");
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

std::optional<DynamicAtlas::Slot> DynamicAtlas::Place(const Image& image, uint64_t frame) {
  int width = image.Width() + 2 * kPadding, height = image.Height() + 2 * kPadding;
  if (image.Empty() || width > _pageSize || height > _pageSize) return std::nullopt;
  int x = 0, y = 0;
  if (_pages.empty() || !Fit(_pages[_current], width, height, x, y)) {
    if (_pages.size() < _maxPages) {
      _pages.push_back({Texture::Blank(_pageSize, _pageSize), ++_generations, 0});
      _current = _pages.size() - 1;
    } else {
      size_t oldest = (_current + 1) % _pages.size();
      Page& page = _pages[oldest];
      if (page.lastFrame == frame) return std::nullopt;
      page = {page.texture, ++_generations, 0};
      _current = oldest;
    }
    Fit(_pages[_current], width, height, x, y);
  }
  Page& page = _pages[_current];
  Image padded(width, height);
  padded.Blit(image, kPadding, kPadding);
  page.texture->Update(padded, x, y);
  page.lastFrame = frame;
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
  _pages[slot.page].lastFrame = frame;
  return true;
}

}  // namespace orbisk::engine
