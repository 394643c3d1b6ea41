#include "engine/render/texture.h"

#include <algorithm>
#include <atomic>
#include <cstring>
#include <utility>
#include <vector>

#include "core/errors.h"
#include "engine/render/gl_calls.h"
#include "engine/render/texture_store.h"

namespace orbisk::engine {
namespace {

// Stores rows [from, to) of `image` in the bound texture at their place; the column beyond the picture's right edge
// repeats that edge for those rows, and once the last row is in, the row below it repeats the bottom row (with the
// corner), so that filtering at the edges reads what clamping would have.
void StoreRows(const Image& image, int from, int to, int storedWidth, int storedHeight) {
  const int width = image.Width(), height = image.Height();
  const auto pixel = [&image](int x, int y) {
    return image.Pixels().data() + (static_cast<size_t>(y) * image.Width() + x) * 4;
  };
  // Rows are width * 4 bytes with no gap between them, so an alignment of 4 adds no padding.
  gl::PixelStorei(GL_UNPACK_ALIGNMENT, 4);
  gl::TexSubImage2D(GL_TEXTURE_2D, 0, 0, from, width, to - from, GL_RGBA, GL_UNSIGNED_BYTE, pixel(0, from));
  // True only for the band that ends the picture, and only if the store has a row to spare below
  // it.
  const bool last = to == height && height < storedHeight;
  if (width < storedWidth) {
    // A 100x50 picture is stored at 128x64. Its band [40, 50) gives 10 rows plus 1, so the column
    // covers y = 40 to 50 at x = 100. The extra entry is clamped to row 49 and becomes the corner.
    const int rows = to - from + (last ? 1 : 0);
    std::vector<uint8_t> column(static_cast<size_t>(rows) * 4);
    for (int y = 0; y < rows; ++y)
      std::memcpy(column.data() + static_cast<size_t>(y) * 4, pixel(width - 1, std::min(from + y, height - 1)), 4);
    gl::PixelStorei(GL_UNPACK_ALIGNMENT, 1);
    gl::TexSubImage2D(GL_TEXTURE_2D, 0, width, from, 1, rows, GL_RGBA, GL_UNSIGNED_BYTE, column.data());
    gl::PixelStorei(GL_UNPACK_ALIGNMENT, 4);
  }
  if (last) gl::TexSubImage2D(GL_TEXTURE_2D, 0, 0, height, width, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel(0, height - 1));
}

// Stores `image` in the bound texture, of the stored size, at its top left (see StoreRows).
void StoreCorner(const Image& image, int storedWidth, int storedHeight) {
  const int width = image.Width(), height = image.Height();
  gl::PixelStorei(GL_UNPACK_ALIGNMENT, 4);
  // A picture that already fills its store has no edges to repeat, so one call both allocates and
  // uploads it.
  if (width == storedWidth && height == storedHeight) {
    gl::TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, image.Pixels().data());
    return;
  }
  gl::TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, storedWidth, storedHeight, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
  StoreRows(image, 0, height, storedWidth, storedHeight);
}

// Makes and binds a texture name with the filter and the edges' clamping.
GLuint NewName(TextureFilter filter) {
  // Stays 0 if the call makes nothing, which is what the check below relies on. The new texture is
  // left bound, and callers upload into it without binding again.
  GLuint id = 0;
  gl::GenTextures(1, &id);
  if (id == 0) throw InvalidOperationError("No texture could be made: is a GL context current?");
  gl::BindTexture(GL_TEXTURE_2D, id);
  GLint mode = filter == TextureFilter::Linear ? GL_LINEAR : GL_NEAREST;
  gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, mode);
  gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, mode);
  gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  return id;
}

uint32_t MakeTexture(int width, int height, const Image* image, TextureFilter filter) {
  if (width <= 0 || height <= 0)
    throw ArgumentError("A texture needs a size, not " + std::to_string(width) + "x" + std::to_string(height));
  const GLuint id = NewName(filter);
  gl::PixelStorei(GL_UNPACK_ALIGNMENT, 4);
  if (image) {
    StoreCorner(*image, StoredSide(width), StoredSide(height));
  } else {
    gl::TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
  }
  return id;
}

// Incremented before it is read, so the first version given is 1 and no two calls get the same
// one.
std::atomic<uint64_t> g_versions{0};

}  // namespace

Texture::Texture(uint32_t id, int width, int height, bool flippedRows)
    : _id(id), _width(width), _height(height), _flippedRows(flippedRows) {
  Changed();
}

// The counter only grows, so the larger of a face's version and its copy's, as Version() takes it,
// belongs to the later change.
void Texture::Changed() { _version = ++g_versions; }

std::shared_ptr<Texture> Texture::FromImage(const Image& image, TextureFilter filter) {
  if (image.Empty()) throw ArgumentError("An empty picture cannot be a texture", "image");
  uint32_t id = MakeTexture(image.Width(), image.Height(), &image, filter);
  // The constructor is private, which std::make_shared cannot reach. Fill needs the object held by
  // a shared_ptr, as it calls shared_from_this.
  std::shared_ptr<Texture> texture(new Texture(id, image.Width(), image.Height(), false));
  texture->_filter = filter;
  return texture;
}

std::shared_ptr<Texture> Texture::Blank(int width, int height, TextureFilter filter) {
  uint32_t id = MakeTexture(width, height, nullptr, filter);
  std::shared_ptr<Texture> texture(new Texture(id, width, height, false));
  texture->_filter = filter;
  return texture;
}

std::shared_ptr<Texture> Texture::Awaiting(int width, int height, TextureFilter filter) {
  // Checked here because MakeTexture below is given 1x1 and would not see a bad size.
  if (width <= 0 || height <= 0)
    throw ArgumentError("A texture needs a size, not " + std::to_string(width) + "x" + std::to_string(height));
  const Image clear(1, 1);
  // With one texel and clamped edges, all texture coordinates read the same clear pixel, while
  // Width() and Height() already report the size to come.
  uint32_t id = MakeTexture(1, 1, &clear, filter);
  std::shared_ptr<Texture> texture(new Texture(id, width, height, false));
  texture->_stored = false;
  texture->_filter = filter;
  return texture;
}

std::shared_ptr<Texture> Texture::Face(int width, int height) {
  if (width <= 0 || height <= 0)
    throw ArgumentError("A texture needs a size, not " + std::to_string(width) + "x" + std::to_string(height));
  // The id is 0 until the first Show.
  std::shared_ptr<Texture> face(new Texture(0, width, height, false));
  face->_face = true;
  return face;
}

Texture::~Texture() {
  // A face's id belongs to the copy it shows, which deletes it itself.
  if (_face) return;
  GLuint id = _id;
  gl::DeleteTextures(1, &id);
}

namespace {
std::atomic<uint64_t> facesShown{0};
}  // namespace

uint64_t FacesShown() noexcept { return facesShown.load(std::memory_order_relaxed); }

namespace {
void IdsChanged() { facesShown.fetch_add(1, std::memory_order_relaxed); }
}  // namespace

void Texture::Show(std::shared_ptr<Texture> copy) {
  if (!_face) throw InvalidOperationError("Only a face shows another texture");
  if (!copy || copy->_face || copy->_width != _width || copy->_height != _height)
    throw ArgumentError("A face shows a texture of its own size", "copy");
  // Showing the same copy again leaves this count alone but still takes a new version below, since
  // the copy's pixels may have been rewritten.
  if (_id != copy->_id) facesShown.fetch_add(1, std::memory_order_relaxed);
  _id = copy->_id;
  _flippedRows = copy->_flippedRows;
  // Holding the copy keeps its destructor from deleting the name the face now uses. It is moved
  // last, after its fields have been read.
  _shown = std::move(copy);
  Changed();
}

void Texture::Update(const Image& image, int x, int y) {
  if (x < 0 || y < 0 || x + image.Width() > _width || y + image.Height() > _height)
    throw ArgumentOutOfRangeError("x", std::to_string(x) + "," + std::to_string(y),
                                  "The region is outside the texture");
  if (_face) throw InvalidOperationError("A face has no pixels of its own to replace");
  Changed();
  gl::BindTexture(GL_TEXTURE_2D, _id);
  gl::PixelStorei(GL_UNPACK_ALIGNMENT, 4);
  if (!_stored) {
    // Also tells Step that a picture still queued for this texture is no longer wanted; Step then
    // drops it and runs its callback.
    _stored = true;
    // A whole picture replaces the 1x1 storage in one go. A smaller region first needs storage of
    // the full size allocated, and then goes in below.
    if (x == 0 && y == 0 && image.Width() == _width && image.Height() == _height) {
      StoreCorner(image, StoredSide(_width), StoredSide(_height));
      return;
    }
    gl::TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, StoredSide(_width), StoredSide(_height), 0, GL_RGBA, GL_UNSIGNED_BYTE,
                   nullptr);
  }
  gl::TexSubImage2D(GL_TEXTURE_2D, 0, x, y, image.Width(), image.Height(), GL_RGBA, GL_UNSIGNED_BYTE,
                    image.Pixels().data());
}

void Texture::Fill(std::shared_ptr<const Image> picture, std::function<void()> done) {
  if (!picture || picture->Width() != _width || picture->Height() != _height)
    throw ArgumentError("A texture is filled with a picture of its own size", "picture");
  if (_face) throw InvalidOperationError("A face has no pixels of its own to fill");
  TextureUploads* uploads = TextureUploads::Current();
  // On this path the callback runs before Fill returns; on the queued path it runs from a later
  // Step or from the queue's destructor.
  if (_stored || !uploads) {
    Update(*picture, 0, 0);
    if (done) done();
    return;
  }
  // The queue keeps only a weak reference, so a waiting picture does not keep its texture alive.
  uploads->Add(shared_from_this(), std::move(picture), std::move(done));
}

namespace {
TextureUploads* g_currentUploads = nullptr;
}  // namespace

// Queues nest: each remembers the one current before it and puts it back when destroyed, so they
// should go newest first.
TextureUploads::TextureUploads(std::size_t bytesPerStep) : _bytesPerStep(bytesPerStep), _before(g_currentUploads) {
  g_currentUploads = this;
}

TextureUploads::~TextureUploads() {
  for (Queued& queued : _queued) Drop(queued);
  if (g_currentUploads == this) g_currentUploads = _before;
}

TextureUploads* TextureUploads::Current() noexcept { return g_currentUploads; }

void TextureUploads::Add(const std::shared_ptr<Texture>& texture, std::shared_ptr<const Image> picture,
                         std::function<void()> done) {
  _queued.push_back({texture, std::move(picture), std::move(done)});
}

void TextureUploads::Drop(Queued& queued) {
  // Nonzero only while no texture has taken the store, so a finished picture's storage is not
  // deleted here.
  if (queued.store != 0) {
    GLuint id = queued.store;
    gl::DeleteTextures(1, &id);
    queued.store = 0;
  }
  // Emptied before it is called, so the callback runs at most once.
  if (queued.done) std::exchange(queued.done, nullptr)();
}

void TextureUploads::Step() {
  std::size_t budget = _bytesPerStep;
  bool stored = false;
  while (!_queued.empty()) {
    Queued& queued = _queued.front();
    auto texture = queued.texture.lock();
    if (!texture || texture->_stored) {
      // Gone, or given its pixels another way meanwhile: what was stored is let go.
      Drop(queued);
      _queued.pop_front();
      continue;
    }
    const Image& picture = *queued.picture;
    const std::size_t rowBytes = static_cast<std::size_t>(picture.Width()) * 4;
    // Past the first band, a step goes on only if a whole row still fits. The first band skips
    // this test, so a budget smaller than a row still makes progress.
    if (stored && budget < rowBytes) return;
    const int storedWidth = StoredSide(picture.Width()), storedHeight = StoredSide(picture.Height());
    if (queued.store == 0) {
      queued.store = NewName(texture->_filter);
      gl::TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, storedWidth, storedHeight, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    } else {
      gl::BindTexture(GL_TEXTURE_2D, queued.store);
    }
    // With a budget of 1048576 bytes, a picture 2048 wide has rows of 8192 bytes and gets 128 a
    // step, so 2048 rows take 16 steps. The upper bound is at least 1, because finished pictures
    // leave the queue.
    const int rows = std::clamp(static_cast<int>(budget / rowBytes), 1, picture.Height() - queued.rows);
    StoreRows(picture, queued.rows, queued.rows + rows, storedWidth, storedHeight);
    queued.rows += rows;
    // A forced row may cost more than is left: 4096 minus 8192 would wrap around, so the budget
    // stops at 0.
    budget -= std::min(budget, static_cast<std::size_t>(rows) * rowBytes);
    stored = true;
    if (queued.rows < picture.Height()) return;
    // Whole: the texture draws its store from now on, in place of the clear one it drew.
    GLuint clear = texture->_id;
    gl::DeleteTextures(1, &clear);
    // Ownership of the store passes to the texture, and the 0 left behind keeps Drop from deleting
    // it.
    texture->_id = std::exchange(queued.store, 0);
    texture->_stored = true;
    texture->Changed();
    IdsChanged();
    // The entry is still at the front while its callback runs. A Fill made from there appends at
    // the back, so the pop below removes the right one.
    Drop(queued);
    _queued.pop_front();
  }
}

std::vector<uint32_t> Texture::CompressedFormats() {
  GLint count = 0;
  glGetIntegerv(GL_NUM_COMPRESSED_TEXTURE_FORMATS, &count);
  std::vector<GLint> formats(static_cast<size_t>(std::max(count, 0)));
  if (!formats.empty()) glGetIntegerv(GL_COMPRESSED_TEXTURE_FORMATS, formats.data());
  return {formats.begin(), formats.end()};
}

Sprite Sprite::Of(std::shared_ptr<Texture> texture) {
  if (!texture) throw ArgumentNullError("texture");
  // Read before the texture is moved into the sprite. The coordinates span the picture, not its
  // larger store; StoredUvScale gives the factor between them.
  Vector2 size{static_cast<float>(texture->Width()), static_cast<float>(texture->Height())};
  return Sprite{std::move(texture), {0, 0, 1, 1}, size, {}};
}

}  // namespace orbisk::engine
