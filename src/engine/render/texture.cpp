#include "engine/render/texture.h"

#include <algorithm>
#include <atomic>
#include <cstring>
#include <vector>

#include "core/errors.h"
#include "engine/render/gl_calls.h"
#include "engine/render/texture_store.h"

namespace orbisk::engine {
namespace {

// Stores `image` in the bound texture, of the stored size, at its top left; the column and the row beyond its edges
// repeat the edge, so that filtering at the edge reads what clamping would have.
void StoreCorner(const Image& image, int storedWidth, int storedHeight) {
  const int width = image.Width(), height = image.Height();
  gl::PixelStorei(GL_UNPACK_ALIGNMENT, 4);
  if (width == storedWidth && height == storedHeight) {
    gl::TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, image.Pixels().data());
    return;
  }
  gl::TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, storedWidth, storedHeight, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
  gl::TexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, image.Pixels().data());
  const auto pixel = [&image](int x, int y) {
    return image.Pixels().data() + (static_cast<size_t>(y) * image.Width() + x) * 4;
  };
  if (width < storedWidth) {
    const int rows = height + (height < storedHeight ? 1 : 0);
    std::vector<uint8_t> column(static_cast<size_t>(rows) * 4);
    for (int y = 0; y < rows; ++y)
      std::memcpy(column.data() + static_cast<size_t>(y) * 4, pixel(width - 1, std::min(y, height - 1)), 4);
    gl::PixelStorei(GL_UNPACK_ALIGNMENT, 1);
    gl::TexSubImage2D(GL_TEXTURE_2D, 0, width, 0, 1, rows, GL_RGBA, GL_UNSIGNED_BYTE, column.data());
    gl::PixelStorei(GL_UNPACK_ALIGNMENT, 4);
  }
  if (height < storedHeight) {
    gl::TexSubImage2D(GL_TEXTURE_2D, 0, 0, height, width, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel(0, height - 1));
  }
}

uint32_t MakeTexture(int width, int height, const Image* image, TextureFilter filter) {
  if (width <= 0 || height <= 0)
    throw ArgumentError("A texture needs a size, not " + std::to_string(width) + "x" + std::to_string(height));
  GLuint id = 0;
  gl::GenTextures(1, &id);
  if (id == 0) throw InvalidOperationError("No texture could be made: is a GL context current?");
  gl::BindTexture(GL_TEXTURE_2D, id);
  GLint mode = filter == TextureFilter::Linear ? GL_LINEAR : GL_NEAREST;
  gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, mode);
  gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, mode);
  gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  gl::PixelStorei(GL_UNPACK_ALIGNMENT, 4);
  if (image) {
    StoreCorner(*image, StoredSide(width), StoredSide(height));
  } else {
    gl::TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
  }
  return id;
}

std::atomic<uint64_t> g_versions{0};

}  // namespace

Texture::Texture(uint32_t id, int width, int height, bool flippedRows)
    : _id(id), _width(width), _height(height), _flippedRows(flippedRows) {
  Changed();
}

void Texture::Changed() { _version = ++g_versions; }

std::shared_ptr<Texture> Texture::FromImage(const Image& image, TextureFilter filter) {
  if (image.Empty()) throw ArgumentError("An empty picture cannot be a texture", "image");
  uint32_t id = MakeTexture(image.Width(), image.Height(), &image, filter);
  return std::shared_ptr<Texture>(new Texture(id, image.Width(), image.Height(), false));
}

std::shared_ptr<Texture> Texture::Blank(int width, int height, TextureFilter filter) {
  uint32_t id = MakeTexture(width, height, nullptr, filter);
  return std::shared_ptr<Texture>(new Texture(id, width, height, false));
}

std::shared_ptr<Texture> Texture::Awaiting(int width, int height, TextureFilter filter) {
  if (width <= 0 || height <= 0)
    throw ArgumentError("A texture needs a size, not " + std::to_string(width) + "x" + std::to_string(height));
  const Image clear(1, 1);
  uint32_t id = MakeTexture(1, 1, &clear, filter);
  std::shared_ptr<Texture> texture(new Texture(id, width, height, false));
  texture->_stored = false;
  return texture;
}

std::shared_ptr<Texture> Texture::Face(int width, int height) {
  if (width <= 0 || height <= 0)
    throw ArgumentError("A texture needs a size, not " + std::to_string(width) + "x" + std::to_string(height));
  std::shared_ptr<Texture> face(new Texture(0, width, height, false));
  face->_face = true;
  return face;
}

Texture::~Texture() {
  if (_face) return;
  GLuint id = _id;
  gl::DeleteTextures(1, &id);
}

namespace {
std::atomic<uint64_t> facesShown{0};
}  // namespace

uint64_t FacesShown() noexcept { return facesShown.load(std::memory_order_relaxed); }

void Texture::Show(std::shared_ptr<Texture> copy) {
  if (!_face) throw InvalidOperationError("Only a face shows another texture");
  if (!copy || copy->_face || copy->_width != _width || copy->_height != _height)
    throw ArgumentError("A face shows a texture of its own size", "copy");
  if (_id != copy->_id) facesShown.fetch_add(1, std::memory_order_relaxed);
  _id = copy->_id;
  _flippedRows = copy->_flippedRows;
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
    _stored = true;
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

std::vector<uint32_t> Texture::CompressedFormats() {
  GLint count = 0;
  glGetIntegerv(GL_NUM_COMPRESSED_TEXTURE_FORMATS, &count);
  std::vector<GLint> formats(static_cast<size_t>(std::max(count, 0)));
  if (!formats.empty()) glGetIntegerv(GL_COMPRESSED_TEXTURE_FORMATS, formats.data());
  return {formats.begin(), formats.end()};
}

Sprite Sprite::Of(std::shared_ptr<Texture> texture) {
  if (!texture) throw ArgumentNullError("texture");
  Vector2 size{static_cast<float>(texture->Width()), static_cast<float>(texture->Height())};
  return Sprite{std::move(texture), {0, 0, 1, 1}, size, {}};
}

}  // namespace orbisk::engine
