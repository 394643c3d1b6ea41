// AtlasSprites: the pictures of the art step by name, for the interface. The art step packs every sprite into pages
// and lists them in <art>/atlases.json (place, size and nine-slice border of each); a page is read and uploaded the
// first time one of its sprites is asked for, and kept while a sprite of it is held. A page that no sprite holds any
// more is given back once kIdleFinds sprites have been found since its last one, so that a screen closed and opened
// again, or a picture that swaps between two sprites, does not read its page again; asked for again later, it is read
// again; a page whose picture a bundle has uploaded already, byte for byte, draws from that texture
// (engine::UploadedPictures). Install makes it the stage's sprite resolver, so that
// sprite="button_gold_normal" in a template and Image::SetSpriteName find it.
//
// A page is a large picture: read on the main thread it costs a screen's first opening several frames. Once
// ReadPagesInBackground is called, a page's first sprite gets a texture of the listed size at once, clear until its
// picture arrives,, and the picture is read on the thread pool and copied into it when it arrives through the
// dispatcher; until then the sprite draws nothing. AwaitedSince tells whether pages that sprites were found on since
// some moment are still on their way, so that a scene's first frames can be kept out of sight until their pictures
// have arrived.
//
// Needs a current GL context once a sprite is asked for. Main thread only.
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/thread_pool_executor.h"
#include "engine/render/texture.h"
#include "engine/render/uploaded_pictures.h"

namespace orbisk::engine {
class Stage;
}

namespace orbisk {

class AtlasSprites {
 public:
  // Reads the listing; IoError or DataError when it does not read.
  explicit AtlasSprites(std::filesystem::path artFolder);
  // <content>/art, the content found from the program's location or ORBISK_CONTENT_ROOT.
  static std::filesystem::path DefaultFolder();

  bool Has(std::string_view name) const { return _places.contains(name); }
  size_t Count() const noexcept { return _places.size(); }
  // The sprite, with its page uploaded; nullopt for a name the art lacks. IoError when its page does not read.
  std::optional<engine::Sprite> Find(std::string_view name);
  // How many finds a page that nothing holds stays uploaded.
  static constexpr std::uint64_t kIdleFinds = 4096;

  // Serves the stage's sprite names for as long as this lives; the caller keeps it.
  void Install(engine::Stage& stage);

  // From now on pages are read off the main thread; `dispatcher` must outlive the reading. A page that does not
  // read is logged and stays blank.
  void ReadPagesInBackground(IDispatcher& dispatcher);

  // The number of sprites found so far: a moment for AwaitedSince.
  std::uint64_t Finds() const noexcept { return _finds; }
  // Whether a page that a sprite was found on after `finds` (a Finds value) is still being read: it has neither
  // arrived nor failed to read.
  bool AwaitedSince(std::uint64_t finds) const;

 private:
  struct Place {
    size_t page = 0;
    int x = 0, y = 0, width = 0, height = 0;
    Edges border;
  };
  struct Page {
    std::filesystem::path file;
    int width = 0, height = 0;
    std::shared_ptr<engine::Texture> texture;
    // The Finds value of the last sprite found on the page.
    std::uint64_t foundAt = 0;
    // Set while the picture is being read; the reading clears it when it ends, also when it fails.
    std::shared_ptr<bool> reading;
    // The picture's bytes once read: a bundle that ships the same page may hold it uploaded when it is asked for
    // again (engine::UploadedPictures).
    std::shared_ptr<std::optional<engine::PictureKey>> key = std::make_shared<std::optional<engine::PictureKey>>();
  };

  std::shared_ptr<engine::Texture> Upload(Page& page);
  // Gives back the pages that no sprite holds and none was found on for kIdleFinds finds.
  void GiveBackIdlePages();

  std::filesystem::path _folder;
  std::unique_ptr<ThreadPoolExecutor> _reader;
  std::vector<Page> _pages;
  std::map<std::string, Place, std::less<>> _places;
  std::uint64_t _finds = 0;
};

}  // namespace orbisk
