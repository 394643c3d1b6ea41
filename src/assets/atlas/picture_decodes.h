// A bundle's large pictures decode on the thread pool once the game gives one: the first sprite of such a picture
// gets a texture of the picture's size at once, clear until its pixels come (engine::Texture::Awaiting), and the
// pixels are decoded off the main thread and stored whole when they arrive through the dispatcher. Inflated on the
// main thread, the minimap's 1200 x 1200 took most of the frame that first showed it, and the boosters' shop, opened
// again once the grace of its rows' 512 x 192 backgrounds had passed, four fifths of its frame. Small pictures (icons),
// pictures other than PNGs, and every picture while no pool is given decode on the main thread as they are asked for.
#pragma once

#include <cstddef>
#include <memory>
#include <span>
#include <string>

namespace orbisk {
class IDispatcher;
}

namespace orbisk::engine {
class Texture;
}

namespace orbisk::assets::PictureDecodes {

// Pictures of more pixels than this (4 bytes each, 256 x 256) go to the pool.
inline constexpr std::size_t kLargeBytes = 1u << 18;

// From now on large pictures decode on the pool and arrive through `dispatcher`, which must outlive the decoding;
// null decodes them on the main thread again.
void DecodeLargeInBackground(IDispatcher* dispatcher);

// A texture that a decode on the pool fills, or null when the picture decodes on the main thread (small, no PNG, a
// header that does not read, or no pool given). A picture that does not decode there is logged and stays clear.
std::shared_ptr<engine::Texture> Await(std::span<const std::byte> encoded, const std::string& name);

}  // namespace orbisk::assets::PictureDecodes
