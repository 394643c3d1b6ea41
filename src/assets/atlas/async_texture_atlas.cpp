/*
 * Loads a resource's sprites while somebody holds the atlas. Retain and Release keep the holder
 * set and start or stop the bundle hold, which calls back into TakeOut with the archive or into
 * Stopped. TakeOut fills the sprite map that Get reads, through CutPage for atlas pages, and
 * Stopped empties it. The loaded and unloaded signals fire only after the map and flags have
 * changed, so listeners see the new state.
 */
#include "assets/atlas/async_texture_atlas.h"

#include <filesystem>
#include <set>

#include "assets/bundles/bundle_resource_type_ex.h"
#include "core/errors.h"
#include "core/log.h"
#include "core/string_ex.h"

namespace orbisk::assets {
namespace {

int g_atlasesMade = 0;

}  // namespace

// The hold is the last member: the holders, sprites and signals its callbacks use are built before
// it and destroyed after it.
AsyncTextureAtlas::AsyncTextureAtlas(const Lifetime& lifetime, IResourcePath& path, AsyncBundleManager& bundles)
    : _lifetime(lifetime),
      _path(path),
      _instanceId(++g_atlasesMade),
      _loadedSignal(lifetime),
      _unloadedSignal(lifetime),
      _retainSignal(lifetime),
      _releaseSignal(lifetime),
      _hold(lifetime, path, bundles,
            {.wanted = [this] { return !_holders.empty(); },
             .loaded = [this](const BundleArchive& archive) { TakeOut(archive); },
             .failed = [](const std::string&) {},
             .stopped = [this] { Stopped(); }}) {}

void AsyncTextureAtlas::Retain(const void* holder) {
  if (!_holders.insert(holder).second) return;
  // Fired with the holder already counted and before the load starts; a listener may add a holder
  // of its own here, as an unload lock does.
  _retainSignal.Fire();
  _hold.Start();
}

void AsyncTextureAtlas::Release(const void* holder) {
  if (!_holders.erase(holder)) return;
  _releaseSignal.Fire();
  // A page marked to stay keeps the sprites loaded with no holder left; Unload still stops the
  // hold.
  if (_holders.empty() && !_doNotUnload) _hold.Stop();
}

void AsyncTextureAtlas::Unload() { _hold.Stop(); }

std::shared_ptr<const SpriteAsset> AsyncTextureAtlas::Get(const std::string& spriteName) const {
  auto it = _sprites.find(spriteName);
  return it == _sprites.end() ? nullptr : it->second;
}

// A sprite resource is the one picture its file name names; an atlas resource is the bundle's pages, cut into
// their sprites. A resource of another kind takes both.
void AsyncTextureAtlas::TakeOut(const BundleArchive& archive) {
  // Sprites already taken out are kept when an archive is delivered again.
  if (_loaded && !_sprites.empty()) return;
  const AssetType type = BundleResourceTypeEx::ToType(_path.ResourceType());
  try {
    std::set<std::string> pages;
    // Pages go first: cutting them collects their texture entries, which the loose-picture pass
    // must skip.
    if (type != AssetType::Sprite) {
      for (const auto& entry : archive.Entries()) {
        if (BundleResourceTypeEx::Holds(AssetType::TextureAtlasSettings, entry)) CutPage(archive, entry, pages);
      }
    }
    if (type != AssetType::TextureAtlasSettings) {
      for (const auto& entry : archive.Entries()) {
        if (!BundleResourceTypeEx::Holds(AssetType::Sprite, entry) || pages.contains(entry)) continue;
        auto name = StringEx::ToUnderscore(std::filesystem::path(entry).stem().string());
        // The path's file name is compared with the converted stem, not with the raw entry name.
        if (type == AssetType::Sprite && name != _path.FileName()) continue;
        _sprites[name] = std::make_shared<const SpriteAsset>(
            SpriteAsset{.name = name, .picture = std::make_shared<const SpritePicture>(name, archive.Read(entry))});
      }
    }
  } catch (const Error& error) {
    // One unreadable entry discards everything, including pages already cut, and no loaded signal
    // fires. Resetting the flag lets the last release stop the hold.
    _sprites.clear();
    _doNotUnload = false;
    Log::Warning("[AsyncTextureAtlas] - The sprites of " + _path.Bundle()->Name() + " do not read: " + error.what());
    return;
  }
  // A bundle without the named asset leaves the atlas unloaded, and its holders waiting.
  if (_sprites.empty()) return;
  _loaded = true;
  _loadedSignal.Fire();
}

// A page's picture is shared by the sprites cut from it and is no sprite of its own.
void AsyncTextureAtlas::CutPage(const BundleArchive& archive, const std::string& entry, std::set<std::string>& pages) {
  const auto text = archive.Read(entry);
  auto settings = AsyncTextureAtlasSettings::Parse(
      std::string_view(reinterpret_cast<const char*>(text.data()), text.size()), entry);
  const auto folder = std::filesystem::path(entry).parent_path();
  // The texture is named relative to the settings: "ui/a.atlas" with texture "a.png" gives
  // "ui/a.png". Forward slashes let it match the archive's entry names on every platform.
  const auto texture = (folder / settings.Texture).generic_string();
  auto picture = std::make_shared<const SpritePicture>(texture, archive.Read(texture), settings.DonNotUnload);
  pages.insert(texture);
  for (auto& rect : settings.Sprites) {
    _sprites[rect.name] = std::make_shared<const SpriteAsset>(
        SpriteAsset{.name = rect.name, .picture = picture, .region = rect.region, .border = rect.border});
  }
  // Only ever raised here: of three pages, one marked page keeps the whole atlas, and a later
  // unmarked one does not undo it.
  if (settings.DonNotUnload) _doNotUnload = true;
}

void AsyncTextureAtlas::Stopped() {
  _sprites.clear();
  _doNotUnload = false;
  // The hold may stop before anything was loaded; then no unloaded signal fires. Sprites already
  // handed out live on through their shared pointers.
  const bool wasLoaded = _loaded;
  _loaded = false;
  if (wasLoaded) _unloadedSignal.Fire();
}

void AsyncTextureAtlas::SubscribeOnLoaded(const Lifetime& l, std::function<void()> f) {
  _loadedSignal.Subscribe(l, std::move(f));
}
void AsyncTextureAtlas::SubscribeOnUnloaded(const Lifetime& l, std::function<void()> f) {
  _unloadedSignal.Subscribe(l, std::move(f));
}
void AsyncTextureAtlas::SubscribeOnRetain(const Lifetime& l, std::function<void()> f) {
  _retainSignal.Subscribe(l, std::move(f));
}
void AsyncTextureAtlas::SubscribeOnRelease(const Lifetime& l, std::function<void()> f) {
  _releaseSignal.Subscribe(l, std::move(f));
}

}  // namespace orbisk::assets
