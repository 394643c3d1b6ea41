/*
 * Takes the decoding of big PNGs off the main thread. The caller gets a blank texture of the size
 * read from the header, while a copy of the bytes goes to the executor, whose continuation fills
 * the texture if someone still holds it. A null result leaves the decoding to the caller. The one
 * executor pointer they share is null until a dispatcher is given.
 */
#include "assets/atlas/picture_decodes.h"

#include <array>
#include <optional>
#include <utility>
#include <vector>

#include "core/lifetime.h"
#include "core/log.h"
#include "core/thread_pool_executor.h"
#include "engine/render/image.h"
#include "engine/render/texture.h"

namespace orbisk::assets::PictureDecodes {
namespace {

std::unique_ptr<ThreadPoolExecutor>& Decoder() {
  static std::unique_ptr<ThreadPoolExecutor> decoder;
  return decoder;
}

// Reads four bytes, highest first, as PNG stores its numbers: 00 00 04 B0 gives 1200. The caller
// must make sure that at + 4 is within b.
std::uint32_t Big32(std::span<const std::byte> b, std::size_t at) {
  std::uint32_t value = 0;
  for (std::size_t i = 0; i < 4; ++i) value = (value << 8) | std::to_integer<std::uint32_t>(b[at + i]);
  return value;
}

struct Size {
  int width, height;
};

// The size a PNG's header gives, when the picture is large enough to be worth the pool; the decode checks the rest.
std::optional<Size> LargePng(std::span<const std::byte> b) {
  constexpr std::array<unsigned char, 12> start = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n', 0, 0, 0, 13};
  // Width and height take bytes 16 to 23, so nothing shorter than 24 bytes can be read below.
  if (b.size() < 24) return std::nullopt;
  for (std::size_t i = 0; i < start.size(); ++i)
    if (std::to_integer<unsigned char>(b[i]) != start[i]) return std::nullopt;
  if (std::to_integer<char>(b[12]) != 'I' || std::to_integer<char>(b[13]) != 'H' ||
      std::to_integer<char>(b[14]) != 'D' || std::to_integer<char>(b[15]) != 'R')
    return std::nullopt;
  // A side beyond what a texture may have is left to the main thread's decode, which refuses it.
  constexpr std::uint32_t kMostSide = 8192;
  const std::uint32_t width = Big32(b, 16), height = Big32(b, 20);
  if (width == 0 || height == 0 || width > kMostSide || height > kMostSide) return std::nullopt;
  // 256 x 256 x 4 = 262144 equals the limit and stays on the main thread; 512 x 192 x 4 = 393216
  // goes to the pool.
  if (std::size_t{width} * height * 4 <= kLargeBytes) return std::nullopt;
  return Size{static_cast<int>(width), static_cast<int>(height)};
}

}  // namespace

void DecodeLargeInBackground(IDispatcher* dispatcher) {
  Decoder() = dispatcher ? std::make_unique<ThreadPoolExecutor>(*dispatcher) : nullptr;
}

std::shared_ptr<engine::Texture> Await(std::span<const std::byte> encoded, const std::string& name) {
  if (!Decoder()) return nullptr;
  const auto size = LargePng(encoded);
  if (!size) return nullptr;
  auto texture = engine::Texture::Awaiting(size->width, size->height);
  // Held weakly, so that a decode under way does not keep alive a texture nobody uses any more.
  std::weak_ptr<engine::Texture> target = texture;
  Decoder()
      ->QueueUserWorkItem([bytes = std::vector<std::byte>(encoded.begin(), encoded.end()), name] {
        return std::make_shared<engine::Image>(engine::Image::Decode(bytes, name));
      })
      ->Then(Lifetime::Eternal(), [target, name](const std::shared_ptr<engine::Image>& picture) {
        // Giving back megabytes of pixels takes the frame a while: the pool does it.
        const auto release = [picture] {
          // Swapping with an empty vector frees the storage, which clear() would keep. The picture
          // has no pixels after this.
          ThreadPool::Shared().Queue(
              [pixels = std::move(picture->Pixels())]() mutable { std::vector<uint8_t>().swap(pixels); });
        };
        auto texture = target.lock();
        if (texture && picture->Width() == texture->Width() && picture->Height() == texture->Height()) {
          texture->Fill(picture, release);
          return;
        }
        if (texture)
          Log::Error("[PictureDecodes] - The picture " + name + " decoded at another size than its header gives");
        release();
      });
  return texture;
}

}  // namespace orbisk::assets::PictureDecodes
