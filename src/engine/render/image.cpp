#include "engine/render/image.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <string_view>

#include "core/errors.h"

namespace orbisk::engine {
namespace {

struct SurfaceDeleter {
  void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

// The most a decoded picture may hold. A header claims the size before any pixel comes, and the decoder makes room
// for that claim at once: a few bytes claiming a vast picture would take the memory of the machine.
constexpr std::uint64_t kMostSide = 16384;
constexpr std::uint64_t kMostPixels = std::uint64_t{1} << 26;

struct Claim {
  std::uint64_t width = 0, height = 0;
};

std::uint64_t Big16(std::span<const std::byte> b, size_t at) {
  return (std::to_integer<std::uint64_t>(b[at]) << 8) | std::to_integer<std::uint64_t>(b[at + 1]);
}
std::uint64_t Big32(std::span<const std::byte> b, size_t at) { return (Big16(b, at) << 16) | Big16(b, at + 2); }
std::uint64_t Little16(std::span<const std::byte> b, size_t at) {
  return std::to_integer<std::uint64_t>(b[at]) | (std::to_integer<std::uint64_t>(b[at + 1]) << 8);
}
std::uint64_t Little32(std::span<const std::byte> b, size_t at) {
  return Little16(b, at) | (Little16(b, at + 2) << 16);
}
bool StartsWith(std::span<const std::byte> b, std::string_view magic) {
  return b.size() >= magic.size() && std::memcmp(b.data(), magic.data(), magic.size()) == 0;
}

// The formats a picture from outside may come in, known by their first bytes. The image library knows many more,
// each of which makes room for whatever size its header claims; those are refused unread. A GIF is among them: its
// decoder goes on from an image it cannot read to any later one, wherever a stray byte puts it.
enum class Format { Png, Bmp, Jpeg };

std::optional<Format> FormatOf(std::span<const std::byte> b) {
  if (StartsWith(b, "\x89PNG\r\n\x1a\n")) return Format::Png;
  if (StartsWith(b, "BM")) return Format::Bmp;
  if (StartsWith(b, "\xFF\xD8")) return Format::Jpeg;
  return std::nullopt;
}

// The size that the header claims; nothing where it cannot be found, and then the picture is refused.
std::optional<Claim> ClaimedSize(std::span<const std::byte> b, Format format) {
  switch (format) {
    case Format::Png:
      // The header's chunk comes first.
      if (b.size() < 24 || !StartsWith(b.subspan(12), "IHDR")) return std::nullopt;
      return Claim{Big32(b, 16), Big32(b, 20)};
    case Format::Bmp: {
      // The decoder reads what is missing of a header cut short as zero.
      std::array<std::byte, 26> header{};
      std::copy_n(b.begin(), std::min(b.size(), header.size()), header.begin());
      const std::span<const std::byte> h(header);
      if (Little32(h, 14) == 12) return Claim{Little16(h, 18), Little16(h, 20)};
      // A height below zero stands for rows from the top down.
      const auto height = static_cast<std::int32_t>(Little32(h, 22));
      const auto width = static_cast<std::int32_t>(Little32(h, 18));
      return Claim{static_cast<std::uint64_t>(std::abs(static_cast<std::int64_t>(width))),
                   static_cast<std::uint64_t>(std::abs(static_cast<std::int64_t>(height)))};
    }
    case Format::Jpeg: {
      // The markers up to the frame's, walked as the decoder walks them: it skips any bytes before a marker, fill
      // bytes and a stuffed zero, and a restart marker has no length. The frame's height and width follow its length
      // and precision. A scan, an end or another start before the frame, or a frame cut short, is never decoded.
      size_t at = 2;
      while (true) {
        while (at < b.size() && std::to_integer<int>(b[at]) != 0xFF) ++at;
        while (at < b.size() && std::to_integer<int>(b[at]) == 0xFF) ++at;
        if (at >= b.size()) return std::nullopt;
        const int marker = std::to_integer<int>(b[at++]);
        if (marker == 0x00 || marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) continue;
        if (marker == 0xD8 || marker == 0xD9 || marker == 0xDA) return std::nullopt;
        const bool frame = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        if (frame) {
          if (at + 7 > b.size()) return std::nullopt;
          return Claim{Big16(b, at + 5), Big16(b, at + 3)};
        }
        if (at + 2 > b.size()) return std::nullopt;
        at += std::max<std::uint64_t>(Big16(b, at), 2);
      }
    }
  }
  return std::nullopt;
}

// Whether every chunk of a PNG is whole up to its end's. The decoder reads on past the end of the bytes without
// noticing, so a chunk claiming more bytes than remain kept it checksumming up to two gigabytes of nothing.
bool PngWhole(std::span<const std::byte> b) {
  for (size_t at = 8; b.size() - at >= 12;) {
    const auto length = Big32(b, at);
    if (length > b.size() - at - 12) return false;
    if (StartsWith(b.subspan(at + 4), "IEND")) return true;
    at += 12 + length;
  }
  return false;
}

// The format's own decoder: the library's guess among all it knows is never asked.
SDL_Surface* DecodeAs(Format format, SDL_RWops* stream) {
  switch (format) {
    case Format::Png: return IMG_LoadPNG_RW(stream);
    case Format::Bmp: return IMG_LoadBMP_RW(stream);
    case Format::Jpeg: return IMG_LoadJPG_RW(stream);
  }
  return nullptr;
}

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
  const auto format = FormatOf(encoded);
  if (!format) throw IoError("Cannot read the picture " + what + ": it is no PNG, JPEG or BMP");
  const auto claim = ClaimedSize(encoded, *format);
  if (!claim) throw IoError("Cannot read the picture " + what + ": its header is missing or cut short");
  if (claim->width > kMostSide || claim->height > kMostSide || claim->width * claim->height > kMostPixels)
    throw IoError("Cannot read the picture " + what + ": it claims " + std::to_string(claim->width) + "x" +
                  std::to_string(claim->height) + " pixels, more than a picture may hold");
  if (*format == Format::Png && !PngWhole(encoded))
    throw IoError("Cannot read the picture " + what + ": it is cut short");
  SDL_RWops* stream = SDL_RWFromConstMem(encoded.data(), static_cast<int>(encoded.size()));
  if (!stream) throw IoError("Cannot read the picture " + what + ": " + SDL_GetError());
  SDL_Surface* decoded = DecodeAs(*format, stream);
  SDL_RWclose(stream);
  return FromSurface(decoded, what);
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
