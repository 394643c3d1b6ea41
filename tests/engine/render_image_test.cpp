#include <gtest/gtest.h>

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <span>
#include <string>
#include <vector>

#include "core/errors.h"
#include "engine/render/image.h"

namespace orbisk::engine {
namespace {

// The bytes of a surface saved to a file by `save`.
std::vector<std::byte> Saved(SDL_Surface* surface, const char* extension, int (*save)(SDL_Surface*, const char*)) {
  const auto path =
      std::filesystem::temp_directory_path() / ("orbisk_image_test_" + std::to_string(getpid()) + extension);
  EXPECT_EQ(save(surface, path.string().c_str()), 0) << SDL_GetError();
  std::ifstream in(path, std::ios::binary);
  std::vector<std::byte> bytes;
  for (auto it = std::istreambuf_iterator<char>(in); it != std::istreambuf_iterator<char>(); ++it)
    bytes.push_back(static_cast<std::byte>(*it));
  std::filesystem::remove(path);
  return bytes;
}

// A PNG of 256 x 256 with straight alpha: column x is the channel value, row y the alpha, so that every pair of the
// two is decoded once.
std::vector<std::byte> EveryChannelUnderEveryAlpha() {
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 256, 256, 32, SDL_PIXELFORMAT_ABGR8888);
  EXPECT_NE(surface, nullptr);
  for (int y = 0; y < 256; ++y) {
    auto* row = static_cast<std::uint8_t*>(surface->pixels) + static_cast<std::ptrdiff_t>(y) * surface->pitch;
    for (int x = 0; x < 256; ++x) {
      row[x * 4 + 0] = static_cast<std::uint8_t>(x);
      row[x * 4 + 1] = static_cast<std::uint8_t>(255 - x);
      row[x * 4 + 2] = static_cast<std::uint8_t>(x / 2);
      row[x * 4 + 3] = static_cast<std::uint8_t>(y);
    }
  }
  const auto bytes = Saved(surface, ".png", [](SDL_Surface* s, const char* path) { return IMG_SavePNG(s, path); });
  SDL_FreeSurface(surface);
  return bytes;
}

TEST(Pictures, ADecodedPictureIsPremultipliedRoundedToTheNearestForEveryChannelAndAlpha) {
  const Image image = Image::Decode(EveryChannelUnderEveryAlpha(), "the test picture");
  ASSERT_EQ(image.Width(), 256);
  ASSERT_EQ(image.Height(), 256);
  const auto premultiplied = [](int channel, int alpha) {
    return static_cast<std::uint8_t>((channel * alpha + 127) / 255);
  };
  int wrong = 0;
  for (int alpha = 0; alpha < 256; ++alpha) {
    for (int x = 0; x < 256; ++x) {
      const std::uint8_t* pixel = &image.Pixels()[(static_cast<std::size_t>(alpha) * 256 + x) * 4];
      const std::uint8_t expected[4] = {premultiplied(x, alpha), premultiplied(255 - x, alpha),
                                        premultiplied(x / 2, alpha), static_cast<std::uint8_t>(alpha)};
      for (int c = 0; c < 4; ++c)
        if (pixel[c] != expected[c] && wrong++ < 5)
          ADD_FAILURE() << "channel " << c << " of value " << x << " under alpha " << alpha << ": " << int(pixel[c])
                        << ", not " << int(expected[c]);
    }
  }
  EXPECT_EQ(wrong, 0);
}

TEST(Pictures, APictureMadeInMemoryIsFilledWithItsColourAndBytesThatAreNoPictureThrow) {
  for (const Color& fill : {Color::Clear(), Color{1, 0, 0, 1}, Color{0, 0, 1, 0.5f}}) {
    const Image image(3, 2, fill);
    for (int y = 0; y < 2; ++y)
      for (int x = 0; x < 3; ++x) EXPECT_EQ(image.At(x, y), fill.PremultipliedRgba8()) << x << "," << y;
  }
  const std::vector<std::byte> junk(16, std::byte{7});
  EXPECT_THROW(Image::Decode(junk, "junk"), IoError);
}

std::vector<std::byte> Bytes(std::initializer_list<int> values) {
  std::vector<std::byte> bytes;
  for (int value : values) bytes.push_back(static_cast<std::byte>(value));
  return bytes;
}

std::vector<std::byte> Padded(std::vector<std::byte> bytes, size_t size) {
  bytes.resize(size, std::byte{0});
  return bytes;
}

// Decoding `bytes` throws an IoError that gives `reason`.
void ExpectRefused(std::span<const std::byte> bytes, const std::string& reason) {
  try {
    (void)Image::Decode(bytes, "a downloaded picture");
    ADD_FAILURE() << "the picture was read";
  } catch (const IoError& error) {
    EXPECT_NE(std::string(error.what()).find(reason), std::string::npos) << error.what();
  }
}

// A JPEG's frame of 16400 x 1 and its scan, after the bytes given.
std::vector<std::byte> JpegOfASideTooLong(std::initializer_list<int> before) {
  auto bytes = Bytes(before);
  const auto frame =
      Bytes({0xFF, 0xC0, 0, 11, 8, 0, 1, 0x40, 0x10, 1, 1, 0x11, 0, 0xFF, 0xDA, 0, 8, 1, 1, 0, 0, 63, 0});
  bytes.insert(bytes.end(), frame.begin(), frame.end());
  return bytes;
}

// A header claims the size before any pixel comes, and the decoder would make room for that claim at once.
TEST(Pictures, AHeaderClaimingAVastPictureIsRefusedBeforeItIsDecoded) {
  struct Claim {
    const char* what;
    std::vector<std::byte> bytes;
  };
  const Claim claims[] = {
      // 60000 x 60000, the rest of the header and no pixels.
      {"a BMP", Padded(Bytes({'B', 'M', 0, 0,    0,    0, 0, 0,    0,    0, 54, 0, 0, 0,  40,
                              0,   0,   0, 0x60, 0xEA, 0, 0, 0x60, 0xEA, 0, 0,  1, 0, 32, 0}),
                       64)},
      {"a BMP drawn from the top down",
       Padded(Bytes({'B', 'M', 0, 0,    0,    0, 0, 0,    0,    0,    54,   0, 0, 0,  40,
                     0,   0,   0, 0x60, 0xEA, 0, 0, 0xA0, 0x15, 0xFF, 0xFF, 1, 0, 32, 0}),
              64)},
      // 100000 x 1: a side too long, though few pixels in all.
      {"a PNG", Padded(Bytes({0x89, 'P', 'N', 'G',  '\r', '\n', 0x1A, '\n', 0, 0, 0, 13, 'I', 'H', 'D',
                              'R',  0,   1,   0x86, 0xA0, 0,    0,    0,    1, 8, 6, 0,  0,   0}),
                       64)},
      // A comment segment, then the frame: 65535 x 65535.
      {"a JPEG",
       Padded(Bytes({0xFF, 0xD8, 0xFF, 0xFE, 0, 4, 'h', 'i', 0xFF, 0xC0, 0, 17, 8, 0xFF, 0xFF, 0xFF, 0xFF, 3}), 64)},
      // The decoder skips a stray byte before a marker, fill bytes and a stuffed zero, and a restart marker has no
      // length: the frame after them is measured too (26 bytes of the first kind claiming 65500 x 65500 took
      // gigabytes).
      {"a JPEG whose frame follows a stray byte", JpegOfASideTooLong({0xFF, 0xD8, 0x00})},
      {"a JPEG whose frame follows a restart marker", JpegOfASideTooLong({0xFF, 0xD8, 0xFF, 0xD0})},
      {"a JPEG whose frame follows a stuffed zero and fill bytes",
       JpegOfASideTooLong({0xFF, 0xD8, 0xFF, 0, 0xFF, 0xFF})},
      // The oldest header's 65535 x 16384, in 25 bytes: the rest of the header is missing.
      {"a BMP cut short", Bytes({'B',  'M',  0xA2, 0x4E, 0x47, 0xD8, 0xFF, 0xCA, 0x67, 0x81, 0x50, 0x26, 0x47,
                                 0x0D, 0x0C, 0,    0,    0,    0xFF, 0xFF, 0,    0x40, 0x60, 0,    1})},
      // 9000 x 9000: each side fits, the whole does not.
      {"a PNG of too many pixels",
       Padded(Bytes({0x89, 'P', 'N', 'G',  '\r', '\n', 0x1A, '\n', 0,    0, 0, 13, 'I', 'H', 'D',
                     'R',  0,   0,   0x23, 0x28, 0,    0,    0x23, 0x28, 8, 6, 0,  0,   0}),
              64)},
  };
  for (const auto& claim : claims) {
    SCOPED_TRACE(claim.what);
    ExpectRefused(claim.bytes, "more than a picture may hold");
  }
}

// The PNG decoder reads on past the end of the bytes without noticing: a chunk claiming more than remains kept it
// checksumming gigabytes of nothing for seconds. Such a PNG, or one whose header is not first, is refused unread.
TEST(Pictures, APngCutShortIsRefusedUnread) {
  const auto whole = EveryChannelUnderEveryAlpha();
  const struct {
    const char* what;
    std::vector<std::byte> bytes;
  } cut[] = {
      {"a chunk before the header claiming 1.6 GB, in 20 bytes",
       Bytes({0x89, 'P',  'N', 'G', '\r', '\n', 0x1A, '\n', 0x62, 0x6F,
              0x45, 0x0E, 'r', 'r', 'o',  'g',  'B',  'M',  0x89, 'P'})},
      {"a whole header, then a chunk claiming 2 GB",
       Bytes({0x89, 'P',  'N',  'G',  '\r', '\n', 0x1A, '\n', 0,    0,   0,   13,  'I', 'H',
              'D',  'R',  0,    0,    0,    1,    0,    0,    0,    1,   8,   6,   0,   0,
              0,    0x1F, 0x15, 0xC4, 0x89, 0x7F, 0xFF, 0xFF, 0xFF, 'r', 'r', 'o', 'g', 0})},
      {"a picture without the last byte of its end", {whole.begin(), whole.end() - 1}},
  };
  for (const auto& picture : cut) {
    SCOPED_TRACE(picture.what);
    ExpectRefused(picture.bytes, "cut short");
  }
  EXPECT_EQ(Image::Decode(whole, "the whole picture").Width(), 256);
}

// A picture from outside is read by the decoder of its own format. The library's other formats are refused unread:
// they too make room for the size their header claims, so a few bytes of one took the memory of a vast picture, and
// a GIF's decoder went on from an image that did not read to a vast one.
TEST(Pictures, OnlyAPngAJpegOrABmpIsDecoded) {
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 3, 2, 32, SDL_PIXELFORMAT_ABGR8888);
  ASSERT_NE(surface, nullptr);
  SDL_FillRect(surface, nullptr, 0xFF3366CC);
  const struct {
    const char* what;
    std::vector<std::byte> bytes;
    int width, height;
  } pictures[] = {
      {"a BMP", Saved(surface, ".bmp", [](SDL_Surface* s, const char* path) { return SDL_SaveBMP(s, path); }), 3, 2},
      {"a JPEG", Saved(surface, ".jpg", [](SDL_Surface* s, const char* path) { return IMG_SaveJPG(s, path, 90); }), 3,
       2},
  };
  SDL_FreeSurface(surface);
  for (const auto& picture : pictures) {
    SCOPED_TRACE(picture.what);
    const Image image = Image::Decode(picture.bytes, picture.what);
    EXPECT_EQ(image.Width(), picture.width);
    EXPECT_EQ(image.Height(), picture.height);
  }

  const std::string others[] = {
      // A screen of 1 x 1, an image that does not read, then one of 65535 x 65535, which the decoder went on to.
      std::string("GIF89a\x01\0\x01\0\0\0\0,\0\0\0\0\x01\0\x01\0\0\xF9\x01\0\0,\0\0\0\0\xFF\xFF\xFF\xFF\x01\0", 38),
      // An image editor's file of 19 bytes whose header claims some 10^17 bytes of pixels.
      std::string("gimp xcf \x89P\nB\r\n\x1a"
                  "F8\r",
                  19),
      "/* XPM */\nstatic char *p[] = {\"1 1 1 1\", \"a c #FF0000\", \"a\"};\n",
      "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"1\" height=\"1\"/>",
  };
  for (const auto& other : others) {
    SCOPED_TRACE(other);
    ExpectRefused(std::as_bytes(std::span(other)), "it is no PNG, JPEG or BMP");
  }
}

}  // namespace
}  // namespace orbisk::engine
