// A texture on the GPU. Made and destroyed with the GL context current; shared by the sprites cut from it.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <vector>

#include "engine/render/geometry.h"
#include "engine/render/image.h"

namespace orbisk::engine {

enum class TextureFilter { Linear, Nearest };

class Texture : public std::enable_shared_from_this<Texture> {
 public:
  // Uploads a premultiplied picture. Throws ArgumentError for an empty one.
  static std::shared_ptr<Texture> FromImage(const Image& image, TextureFilter filter = TextureFilter::Linear);
  // An empty texture of a size, for render targets and pages filled later.
  static std::shared_ptr<Texture> Blank(int width, int height, TextureFilter filter = TextureFilter::Linear);
  // A texture of a size whose pixels come later, whole: it draws as clear and takes no memory until the first
  // Update, which stores them in one step. A large page costs the driver tens of milliseconds to clear and then
  // to fill; this way it is paid once, when the picture arrives. ArgumentError without a size.
  static std::shared_ptr<Texture> Awaiting(int width, int height, TextureFilter filter = TextureFilter::Linear);
  // A texture with no pixels of its own that draws the copy last shown through it (Show), for a picture kept in
  // several textures so that one copy can be written while the driver may still be reading another. The batcher
  // reads Id() when a frame ends, so every draw of a frame reads the copy shown then. ArgumentError without a size.
  static std::shared_ptr<Texture> Face(int width, int height);
  ~Texture();
  Texture(const Texture&) = delete;
  Texture& operator=(const Texture&) = delete;

  // The compressed pixel formats (GL enum values) that the driver takes, with the context current.
  static std::vector<uint32_t> CompressedFormats();

  // Replaces a region; (x, y) is the top left of the region in the picture's rows-down order. Throws
  // InvalidOperationError on a face, which has no pixels to replace.
  void Update(const Image& image, int x, int y);
  // Gives an awaiting texture its whole picture, of the texture's size. While a TextureUploads queue is current the
  // picture is stored through it, a band of rows each step, and the texture draws clear until the picture is whole;
  // otherwise, and for a texture already stored, it is stored at once. `done` runs once the picture has been stored
  // or dropped (the texture gone before). ArgumentError for a picture of another size, InvalidOperationError on a face.
  void Fill(std::shared_ptr<const Image> picture, std::function<void()> done = {});
  // Makes a face draw `copy` (a texture of the same size, not a face); ArgumentError for another size or a face,
  // InvalidOperationError on a texture that is not a face.
  void Show(std::shared_ptr<Texture> copy);

  // Counts changes to what the texture draws, unique across textures: a new texture, an update, a face showing
  // another copy, a frame drawn into it (Changed). Equal versions draw the same pixels.
  uint64_t Version() const { return _shown ? std::max(_version, _shown->_version) : _version; }
  void Changed();

  int Width() const { return _width; }
  int Height() const { return _height; }
  uint32_t Id() const { return _id; }
  // Textures drawn into (render targets) are stored bottom row first; sprites of them flip their v.
  bool FlippedRows() const { return _flippedRows; }

 private:
  Texture(uint32_t id, int width, int height, bool flippedRows);
  friend class RenderTarget;
  friend class TextureUploads;

  uint32_t _id;
  int _width, _height;
  bool _flippedRows;
  bool _stored = true;  // false until an awaiting texture's first update
  // A face's copy on show, whose id it takes; a face owns no GL texture.
  std::shared_ptr<Texture> _shown;
  bool _face = false;
  uint64_t _version = 0;
  TextureFilter _filter = TextureFilter::Linear;
};

// Stores the pictures given to awaiting textures (Texture::Fill) a band of rows at a time, at most a budget of bytes
// a step, so that a large picture (a sprite page of 2048 x 2048 is 16 MB) is paid for over several frames and not in
// the one it arrives in. Each picture goes into a store of its own, which its texture takes once the last row is in,
// so that the texture draws clear until then and never a part of its picture. The client's loop keeps one queue over
// its window and steps it once a frame; the newest queue made is the current one. Made, stepped and destroyed with
// its GL context current; what is still queued when it goes is dropped, each `done` run.
class TextureUploads {
 public:
  explicit TextureUploads(std::size_t bytesPerStep);
  ~TextureUploads();
  TextureUploads(const TextureUploads&) = delete;
  TextureUploads& operator=(const TextureUploads&) = delete;

  static TextureUploads* Current() noexcept;
  // Stores up to the budget's rows, at least one, in the order the pictures came; a picture whose texture has gone is
  // dropped.
  void Step();
  bool Empty() const noexcept { return _queued.empty(); }

 private:
  friend class Texture;
  struct Queued {
    std::weak_ptr<Texture> texture;
    std::shared_ptr<const Image> picture;
    std::function<void()> done;
    uint32_t store = 0;  // the store that the rows go into, made with the first band
    int rows = 0;        // the rows stored so far
  };
  void Add(const std::shared_ptr<Texture>& texture, std::shared_ptr<const Image> picture, std::function<void()> done);
  static void Drop(Queued& queued);

  std::size_t _bytesPerStep;
  std::deque<Queued> _queued;
  TextureUploads* _before;
};

// A region of a texture, with the size it is drawn at by default and an optional nine-slice border (in pixels of
// the region). Cheap to copy.
struct Sprite {
  std::shared_ptr<Texture> texture;
  // Texture coordinates, 0..1, with v = 0 at the top row of the picture.
  Rect uv{0, 0, 1, 1};
  Vector2 size;
  Edges border;

  // The whole texture as one sprite.
  static Sprite Of(std::shared_ptr<Texture> texture);
  bool Valid() const { return texture != nullptr; }
};

}  // namespace orbisk::engine
