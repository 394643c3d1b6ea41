/*
 * Indexes the listed sprites by name and loads a page's texture when one of its sprites is first
 * found. Find has Upload supply a texture the page lacks, then stamps the page with the running
 * find count; that count drives both the sweep for idle pages and AwaitedSince. With a reader set,
 * Upload returns a clear texture and a later callback fills it. Page and callback share only the
 * reading flag and the picture key, both on the heap, so the callback never touches the page
 * itself.
 */
#include "ui/theme/atlas_sprites.h"

#include <algorithm>
#include <fstream>

#include <nlohmann/json.hpp>

#include "assets/bundles/content_root.h"
#include "core/errors.h"
#include "core/log.h"
#include "core/thread_pool.h"
#include "core/whole_file.h"
#include "engine/render/image.h"
#include "engine/scene/stage.h"
#include "engine/ui/ui_context.h"

namespace orbisk {
namespace {

// Giving a page's pixels back to the system takes milliseconds (16 MB of pages unmapped): the pool does it, not the
// frame.
// The pages are looked over once in so many finds.
constexpr std::uint64_t kSweepEvery = 256;

// The swap with an empty vector frees the buffer inside the pool's task, whenever that task object
// itself is destroyed.
void ReleaseOnPool(std::vector<uint8_t>&& pixels) noexcept {
  try {
    ThreadPool::Shared().Queue([pixels = std::move(pixels)]() mutable { std::vector<uint8_t>().swap(pixels); });
  } catch (...) {  // NOLINT(bugprone-empty-catch): without a pool they go here
  }
}

}  // namespace

AtlasSprites::AtlasSprites(std::filesystem::path artFolder) : _folder(std::move(artFolder)) {
  std::filesystem::path listing = _folder / "atlases.json";
  std::ifstream in(listing, std::ios::binary);
  if (!in) throw IoError("No sprite listing at " + listing.string());
  try {
    auto json = nlohmann::json::parse(in);
    for (const auto& [name, atlas] : json.at("atlases").items()) {
      (void)name;
      // Taken before the push, so it is the index of the page added next. Places keep an index
      // because growing the vector moves its pages.
      size_t page = _pages.size();
      _pages.push_back({_folder / atlas.at("texture").get<std::string>(), atlas.at("width").get<int>(),
                        atlas.at("height").get<int>(), nullptr, 0, nullptr});
      for (const auto& sprite : atlas.at("sprites")) {
        Place place{page,
                    sprite.at("x").get<int>(),
                    sprite.at("y").get<int>(),
                    sprite.at("width").get<int>(),
                    sprite.at("height").get<int>(),
                    {}};
        if (auto borders = sprite.find("borders"); borders != sprite.end()) {
          // Written left, top, right, bottom.
          const auto& b = *borders;
          // For example, [10, 20, 30, 40] gives left 10, top 20, right 30 and bottom 40.
          place.border = {.left = b.at(0).get<float>(),
                          .bottom = b.at(3).get<float>(),
                          .right = b.at(2).get<float>(),
                          .top = b.at(1).get<float>()};
        }
        // A name listed twice keeps the place read last.
        _places.insert_or_assign(sprite.at("name").get<std::string>(), place);
      }
    }
  } catch (const nlohmann::json::exception& error) {
    throw DataError("The sprite listing " + listing.string() + " does not read: " + error.what());
  }
}

std::filesystem::path AtlasSprites::DefaultFolder() { return assets::ContentRoot::Path() / "art"; }

std::optional<engine::Sprite> AtlasSprites::Find(std::string_view name) {
  auto it = _places.find(name);
  if (it == _places.end()) return std::nullopt;
  const Place& place = it->second;
  Page& page = _pages[place.page];
  if (!page.texture) page.texture = Upload(page);
  // Counted before stamping, so the first find is 1. If Finds() returned 10, the next page found
  // is stamped 11 and passes the "greater than" test of AwaitedSince.
  page.foundAt = ++_finds;
  engine::Sprite sprite;
  sprite.texture = page.texture;
  float w = static_cast<float>(page.texture->Width()), h = static_cast<float>(page.texture->Height());
  // Fractions of the page: x 256 and width 128 on a page 1024 wide give 0.25 and 0.125. This works
  // before the picture arrives, since a waiting texture already has its listed size.
  sprite.uv = {static_cast<float>(place.x) / w, static_cast<float>(place.y) / h, static_cast<float>(place.width) / w,
               static_cast<float>(place.height) / h};
  sprite.size = {static_cast<float>(place.width), static_cast<float>(place.height)};
  sprite.border = place.border;
  if (_finds % kSweepEvery == 0) GiveBackIdlePages();
  return sprite;
}

void AtlasSprites::GiveBackIdlePages() {
  for (Page& page : _pages) {
    // Held only here, its reading over (a page still being read is awaited by the sprites found on it).
    if (!page.texture || page.texture.use_count() > 1 || (page.reading && *page.reading)) continue;
    // Sweeps come at multiples of kSweepEvery, so a page may outstay the limit a little: last
    // found at 100, it is due at 4196 and goes in the sweep at 4352.
    if (_finds - page.foundAt < kIdleFinds) continue;
    // The page's key stays, so a later Upload can look for the same picture among the uploaded
    // ones before it reads the file.
    page.texture.reset();
    page.reading.reset();
  }
}

namespace {

struct ReadPage {
  engine::PictureKey key;
  engine::Image picture;
};

// Works from its argument alone, so it serves both the direct read and the pool's task. The key
// comes from the file's bytes, not from the decoded pixels.
ReadPage ReadPageFile(const std::string& file) {
  auto bytes = ReadWholeFile<std::vector<std::byte>>(file);
  if (!bytes) throw IoError("The sprite page " + file + " does not read");
  return {engine::PictureKey::Of(*bytes), engine::Image::Decode(*bytes, file)};
}

}  // namespace

std::shared_ptr<engine::Texture> AtlasSprites::Upload(Page& page) {
  auto& uploaded = engine::UploadedPictures::Shared();
  // Empty until the page has been read once. A known key may still find no texture, and then the
  // file is read again.
  if (*page.key) {
    if (auto held = uploaded.Find(**page.key)) return held;
  }
  // A waiting texture needs its size before the picture is decoded, so a page listed without a
  // positive size is read at once even when there is a reader.
  if (!_reader || page.width <= 0 || page.height <= 0) {
    ReadPage read = ReadPageFile(page.file.string());
    *page.key = read.key;
    // The first read is what reveals the key, so only now can an equal picture spare the upload.
    if (auto held = uploaded.Find(read.key)) return held;
    auto texture = engine::Texture::FromImage(read.picture);
    uploaded.Note(read.key, texture);
    return texture;
  }
  auto texture = engine::Texture::Awaiting(page.width, page.height);
  // Weak, so a pending read does not keep alive a texture that everyone else has let go.
  std::weak_ptr<engine::Texture> target = texture;
  std::string file = page.file.string();
  // A new flag for each read: a callback clears the flag of its own read and no other.
  auto reading = std::make_shared<bool>(true);
  page.reading = reading;
  _reader->QueueUserWorkItem([file] { return std::make_shared<ReadPage>(ReadPageFile(file)); })
      ->Then(
          Lifetime::Eternal(),
          [target, file, reading, key = page.key](const std::shared_ptr<ReadPage>& read) {
            // Points at the picture but shares ownership of the whole ReadPage, so the pixels last
            // until Fill has reported the end.
            std::shared_ptr<engine::Image> picture(read, &read->picture);
            auto texture = target.lock();
            *key = read->key;
            // Sprite rectangles are laid out for the listed size, so a picture of another size is
            // logged and dropped. One whose texture is gone is dropped without a message.
            if (!texture || picture->Width() != texture->Width() || picture->Height() != texture->Height()) {
              if (texture) {
                Log::Format(LogType::Error, "The sprite page {0} is {1} x {2}, not the {3} x {4} that the listing says",
                            {file, std::to_string(picture->Width()), std::to_string(picture->Height()),
                             std::to_string(texture->Width()), std::to_string(texture->Height())});
              }
              *reading = false;
              return ReleaseOnPool(std::move(picture->Pixels()));
            }
            engine::UploadedPictures::Shared().Note(read->key, texture);
            // The page is awaited until it is stored whole, which may take a few frames.
            texture->Fill(picture, [picture, reading] {
              *reading = false;
              ReleaseOnPool(std::move(picture->Pixels()));
            });
          },
          [reading](const std::exception_ptr&) { *reading = false; });
  return texture;
}

bool AtlasSprites::AwaitedSince(std::uint64_t finds) const {
  // Pages read directly have no flag and never count as awaited.
  return std::ranges::any_of(
      _pages, [finds](const Page& page) { return page.foundAt > finds && page.reading && *page.reading; });
}

void AtlasSprites::ReadPagesInBackground(IDispatcher& dispatcher) {
  _reader = std::make_unique<ThreadPoolExecutor>(dispatcher);
}

void AtlasSprites::Install(engine::Stage& stage) {
  engine::ui::UiContext::Of(stage).SetSprites([this](std::string_view name) { return Find(name); });
}

}  // namespace orbisk
