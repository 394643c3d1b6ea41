// A picture in memory: RGBA, 8 bits a channel, alpha premultiplied, rows from the top down.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "engine/render/color.h"

namespace orbisk::engine {

class Image {
 public:
  Image() = default;
  // A picture of the given size filled with one colour.
  Image(int width, int height, Color fill = Color::Clear());

  // Reads any format SDL_image knows; throws IoError when the file is missing or unreadable.
  static Image Load(const std::string& path);
  // Reads a PNG, a JPEG or a BMP from encoded bytes in memory (a downloaded picture, a bundle's sprite); any other
  // format, a GIF among them, is refused unread. Throws IoError when the bytes do not read or their header claims more
  // pixels than a picture may hold; `what` names them in the error.
  static Image Decode(std::span<const std::byte> encoded, const std::string& what);
  // Writes a PNG with straight alpha; throws IoError when it cannot.
  void SavePng(const std::string& path) const;

  int Width() const { return _width; }
  int Height() const { return _height; }
  bool Empty() const { return _width == 0 || _height == 0; }
  // Premultiplied RGBA bytes, rows from the top.
  const std::vector<uint8_t>& Pixels() const { return _pixels; }
  std::vector<uint8_t>& Pixels() { return _pixels; }
  // The premultiplied colour at (x, y), (0, 0) being the top left; throws IndexOutOfRangeError outside.
  uint32_t At(int x, int y) const;
  // The colour at (x, y) with alpha divided out again, for tests and tools.
  Color ColorAt(int x, int y) const;
  // Copies `source` with its top left at (x, y); throws ArgumentOutOfRangeError when it does not fit.
  void Blit(const Image& source, int x, int y);
  // The same picture upside down: the framebuffer reads from the bottom row up.
  void FlipRows();

 private:
  int _width = 0, _height = 0;
  std::vector<uint8_t> _pixels;
};

}  // namespace orbisk::engine
