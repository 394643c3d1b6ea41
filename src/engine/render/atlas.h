// Packs many pictures into one texture so that sprites of one atlas draw in one batch.
#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include "engine/render/image.h"
#include "engine/render/texture.h"

namespace orbisk::engine {

class Atlas {
 public:
  // The sprite of a name; throws KeyNotFoundError for a name never added.
  const Sprite& Get(const std::string& name) const;
  bool Contains(const std::string& name) const { return _sprites.contains(name); }
  const std::shared_ptr<Texture>& Texture() const { return _texture; }
  size_t Count() const { return _sprites.size(); }

 private:
  friend class AtlasBuilder;
  std::shared_ptr<engine::Texture> _texture;
  std::unordered_map<std::string, Sprite> _sprites;
};

// Collects pictures, then packs them (tallest first, in shelves) into the smallest square power-of-two page that holds
// them, with a padding of repeated edge pixels around each so that filtering never bleeds a neighbour in.
class AtlasBuilder {
 public:
  explicit AtlasBuilder(int maxSize = 4096, int padding = 1) : _maxSize(maxSize), _padding(padding) {}
  // Adds a picture under a name; a name added twice throws ArgumentError. The border makes it a nine-slice sprite.
  void Add(const std::string& name, Image image, Edges border = {});
  // Where each picture landed, in pixels (top-left origin) of the page; for tests and tools.
  struct Placement {
    std::string name;
    int x, y, width, height;
  };
  // Packs without touching the GPU. Throws InvalidOperationError when the pictures do not fit the largest page.
  Image Pack(std::vector<Placement>* placements = nullptr) const;
  // Packs and uploads.
  Atlas Build(TextureFilter filter = TextureFilter::Linear) const;

 private:
  struct Entry {
    std::string name;
    Image image;
    Edges border;
  };
  std::vector<Placement> Place(int& size) const;

  int _maxSize, _padding;
  std::vector<Entry> _entries;
};

}  // namespace orbisk::engine
