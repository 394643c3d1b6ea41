/*
 * Packs named pictures into one square page and turns each into a sprite with texture coordinates.
 * Add collects entries, Place finds a layout, Pack draws the pictures and their padding, and Build
 * uploads the page and fills the Atlas. Entries and placements are matched by index throughout, so
 * placements stay in the order of Add although the layout handles tall pictures first.
 */
#include "engine/render/atlas.h"

#include <algorithm>
#include <cstring>
#include <numeric>

#include "core/errors.h"

namespace orbisk::engine {

const Sprite& Atlas::Get(const std::string& name) const {
  auto found = _sprites.find(name);
  if (found == _sprites.end()) throw KeyNotFoundError("No sprite named " + name + " in the atlas");
  return found->second;
}

void AtlasBuilder::Add(const std::string& name, Image image, Edges border) {
  if (image.Empty()) throw ArgumentError("The picture " + name + " is empty", "image");
  if (std::ranges::any_of(_entries, [&](const Entry& e) { return e.name == name; }))
    throw ArgumentError("The atlas already holds " + name, "name");
  _entries.push_back({name, std::move(image), border});
}

std::vector<AtlasBuilder::Placement> AtlasBuilder::Place(int& size) const {
  std::vector<size_t> order(_entries.size());
  std::iota(order.begin(), order.end(), 0);
  // Sorts indexes and leaves the entries where they are. Being stable, it keeps pictures of equal
  // height in the order they were added, so the same input gives the same page.
  std::ranges::stable_sort(order, std::greater<>{}, [&](size_t i) { return _entries[i].image.Height(); });
  // Tries 64, 128, 256 and so on, starting the layout afresh each time. A limit that is not a
  // power of two is not reached: with 3000 the last try is 2048.
  for (size = 64; size <= _maxSize; size *= 2) {
    std::vector<Placement> placements(_entries.size());
    int x = 0, y = 0, shelf = 0;
    bool fits = true;
    for (size_t i : order) {
      int w = _entries[i].image.Width() + 2 * _padding, h = _entries[i].image.Height() + 2 * _padding;
      // A full row starts a new shelf below its tallest cell. With padding 1, 30x30 pictures take
      // 32x32 cells: two fill a row of a 64 page, four fill the page, and a fifth forces 128.
      if (x + w > size) {
        x = 0;
        y += shelf;
        shelf = 0;
      }
      // The width needs its own test, since a picture wider than the page would still overhang
      // after moving to a new shelf.
      if (w > size || y + h > size) {
        fits = false;
        break;
      }
      placements[i] = {_entries[i].name, x + _padding, y + _padding, w - 2 * _padding, h - 2 * _padding};
      x += w;
      shelf = std::max(shelf, h);
    }
    if (fits) return placements;
  }
  throw InvalidOperationError("The pictures do not fit an atlas of " + std::to_string(_maxSize) + " pixels");
}

Image AtlasBuilder::Pack(std::vector<Placement>* placementsOut) const {
  int size = 0;
  auto placements = Place(size);
  Image page(size, size);
  for (size_t i = 0; i < _entries.size(); ++i) {
    const Image& image = _entries[i].image;
    const Placement& p = placements[i];
    page.Blit(image, p.x, p.y);
    // Repeat the edge pixels into the padding.
    auto copyPixel = [&](int fromX, int fromY, int toX, int toY) {
      std::memcpy(
          &page.Pixels()[(static_cast<size_t>(toY) * static_cast<size_t>(size) + static_cast<size_t>(toX)) * 4],
          &page.Pixels()[(static_cast<size_t>(fromY) * static_cast<size_t>(size) + static_cast<size_t>(fromX)) * 4], 4);
    };
    // Works outwards ring by ring and reads from the page itself. The side columns must come
    // before the top and bottom rows, which run across the corners: the corner at (x-1, y-1)
    // copies (x-1, y), which the side loop has just filled.
    for (int pad = 1; pad <= _padding; ++pad) {
      for (int yy = p.y - pad + 1; yy < p.y + p.height + pad - 1; ++yy) {
        int sy = std::clamp(yy, p.y, p.y + p.height - 1);
        copyPixel(p.x, sy, p.x - pad, yy);
        copyPixel(p.x + p.width - 1, sy, p.x + p.width - 1 + pad, yy);
      }
      for (int xx = p.x - pad; xx < p.x + p.width + pad; ++xx) {
        int sx = std::clamp(xx, p.x - pad, p.x + p.width - 1 + pad);
        copyPixel(sx, p.y, xx, p.y - pad);
        copyPixel(sx, p.y + p.height - 1, xx, p.y + p.height - 1 + pad);
      }
    }
  }
  if (placementsOut) *placementsOut = std::move(placements);
  return page;
}

Atlas AtlasBuilder::Build(TextureFilter filter) const {
  std::vector<Placement> placements;
  Image page = Pack(&placements);
  Atlas atlas;
  atlas._texture = Texture::FromImage(page, filter);
  float size = static_cast<float>(page.Width());
  for (size_t i = 0; i < _entries.size(); ++i) {
    const Placement& p = placements[i];
    // The rectangle leaves out the padding and is divided by the one side length of the square
    // page: a 30 pixel wide picture at x = 1 on a 64 page starts at 1/64 and spans 30/64.
    Sprite sprite{atlas._texture,
                  {static_cast<float>(p.x) / size, static_cast<float>(p.y) / size, static_cast<float>(p.width) / size,
                   static_cast<float>(p.height) / size},
                  {static_cast<float>(p.width), static_cast<float>(p.height)},
                  _entries[i].border};
    atlas._sprites.emplace(p.name, std::move(sprite));
  }
  return atlas;
}

}  // namespace orbisk::engine
