#include "engine/render/image.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <cstring>
#include <memory>

#include "core/errors.h"

namespace orbisk::engine {
namespace {

struct SurfaceDeleter {
  void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

}  // namespace

Image::Image(int width, int height, Color fill) : _width(width), _height(height) {
  if (width < 0 || height < 0)
    throw ArgumentOutOfRangeError("width", std::to_string(width) + "x" + std::to_string(height));
  // The pixels start clear; only another colour needs writing.
  _pixels.resize(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
  const uint32_t value = fill.PremultipliedRgba8();
  if (value == 0) return;
  for (size_t i = 0; i < _pixels.size(); i += 4) std::memcpy(&_pixels[i], &value, 4);
}

namespace {

// channel × alpha / 255, rounded to the nearest, without a division.
uint8_t Premultiplied(uint8_t channel, uint8_t alpha) {
  const unsigned product = unsigned{channel} * alpha + 128;
  return static_cast<uint8_t>((product + (product >> 8)) >> 8);
}

Image FromSurface(SDL_Surface* decoded, const std::string& what) {
  SurfacePtr loaded(decoded);
  if (!loaded) throw IoError("Cannot read the picture " + what + ": " + IMG_GetError());
  SurfacePtr rgba(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_ABGR8888, 0));
  if (!rgba) throw IoError("Cannot convert the picture " + what + ": " + SDL_GetError());
  // Most of a picture is opaque or clear: those pixels are copied or left clear, the rest premultiplied.
  Image image(rgba->w, rgba->h);
  for (int y = 0; y < rgba->h; ++y) {
    const auto* row = static_cast<const uint8_t*>(rgba->pixels) + static_cast<ptrdiff_t>(y) * rgba->pitch;
    uint8_t* out = &image.Pixels()[static_cast<size_t>(y) * static_cast<size_t>(rgba->w) * 4];
    for (int x = 0; x < rgba->w; ++x) {
      const uint8_t a = row[x * 4 + 3];
      if (a == 0) continue;
      if (a == 255) {
        std::memcpy(out + x * 4, row + x * 4, 4);
        continue;
      }
      for (int c = 0; c < 3; ++c) out[x * 4 + c] = Premultiplied(row[x * 4 + c], a);
      out[x * 4 + 3] = a;
    }
  }
  return image;
}

}  // namespace

Image Image::Load(const std::string& path) { return FromSurface(IMG_Load(path.c_str()), path); }

Image Image::Decode(std::span<const std::byte> encoded, const std::string& what) {
  SDL_RWops* stream = SDL_RWFromConstMem(encoded.data(), static_cast<int>(encoded.size()));
  if (!stream) throw IoError("Cannot read the picture " + what + ": " + SDL_GetError());
  return FromSurface(IMG_Load_RW(stream, 1), what);
}

void Image::SavePng(const std::string& path) const {
  SurfacePtr surface(SDL_CreateRGBSurfaceWithFormat(0, _width, _height, 32, SDL_PIXELFORMAT_ABGR8888));
  if (!surface) throw IoError("Cannot make a surface for " + path + ": " + SDL_GetError());
  for (int y = 0; y < _height; ++y) {
    auto* row = static_cast<uint8_t*>(surface->pixels) + static_cast<ptrdiff_t>(y) * surface->pitch;
    const uint8_t* in = &_pixels[static_cast<size_t>(y) * static_cast<size_t>(_width) * 4];
    for (int x = 0; x < _width; ++x) {
      uint8_t a = in[x * 4 + 3];
      for (int c = 0; c < 3; ++c)
        row[x * 4 + c] = a ? static_cast<uint8_t>(std::min(255, (in[x * 4 + c] * 255 + a / 2) / a)) : 0;
      row[x * 4 + 3] = a;
    }
  }
  if (IMG_SavePNG(surface.get(), path.c_str()) != 0) throw IoError("Cannot write " + path + ": " + IMG_GetError());
}

uint32_t Image::At(int x, int y) const {
  if (x < 0 || y < 0 || x >= _width || y >= _height)
    throw IndexOutOfRangeError("Pixel " + std::to_string(x) + "," + std::to_string(y) + " is outside the picture");
  uint32_t value;
  std::memcpy(&value, &_pixels[(static_cast<size_t>(y) * static_cast<size_t>(_width) + static_cast<size_t>(x)) * 4], 4);
  return value;
}

Color Image::ColorAt(int x, int y) const {
  uint32_t v = At(x, y);
  float a = static_cast<float>(v >> 24) / 255.f;
  auto channel = [&](int shift) { return a > 0 ? static_cast<float>((v >> shift) & 0xff) / 255.f / a : 0.f; };
  return {channel(0), channel(8), channel(16), a};
}

void Image::Blit(const Image& source, int x, int y) {
  if (x < 0 || y < 0 || x + source._width > _width || y + source._height > _height)
    throw ArgumentOutOfRangeError("x", std::to_string(x) + "," + std::to_string(y), "The picture does not fit");
  for (int row = 0; row < source._height; ++row)
    std::memcpy(&_pixels[(static_cast<size_t>(y + row) * static_cast<size_t>(_width) + static_cast<size_t>(x)) * 4],
                &source._pixels[static_cast<size_t>(row) * static_cast<size_t>(source._width) * 4],
                static_cast<size_t>(source._width) * 4);
}

void Image::FlipRows() {
  size_t stride = static_cast<size_t>(_width) * 4;
  for (int top = 0, bottom = _height - 1; top < bottom; ++top, --bottom)
    std::swap_ranges(_pixels.begin() + static_cast<ptrdiff_t>(top * stride),
                     _pixels.begin() + static_cast<ptrdiff_t>((top + 1) * stride),
                     _pixels.begin() + static_cast<ptrdiff_t>(bottom * stride));
}

}  // namespace orbisk::engine
