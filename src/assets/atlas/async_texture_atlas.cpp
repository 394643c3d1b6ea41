#include "assets/atlas/async_texture_atlas.h"

#include <filesystem>

#include "core/errors.h"
#include "core/log.h"
#include "core/string_ex.h"

namespace orbisk::assets {

AsyncTextureAtlas::AsyncTextureAtlas(const Lifetime& lifetime, IResourcePath& path, AsyncBundleManager& bundles)
    : _lifetime(lifetime),
      _path(path),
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
  _retainSignal.Fire();
  _hold.Start();
}

void AsyncTextureAtlas::Release(const void* holder) {
  if (!_holders.erase(holder)) return;
  _releaseSignal.Fire();
  if (_holders.empty()) _hold.Stop();
}

void AsyncTextureAtlas::Unload() { _hold.Stop(); }

std::shared_ptr<const SpriteAsset> AsyncTextureAtlas::Get(const std::string& spriteName) const {
  auto it = _sprites.find(spriteName);
  return it == _sprites.end() ? nullptr : it->second;
}

void AsyncTextureAtlas::TakeOut(const BundleArchive& archive) {
  if (_loaded && !_sprites.empty()) return;
  try {
    for (const auto& entry : archive.Entries()) {
      const std::filesystem::path file(entry);
      const auto extension = file.extension().string();
      if (extension != ".png" && extension != ".jpg") continue;
      auto name = StringEx::ToUnderscore(file.stem().string());
      _sprites[name] = std::make_shared<const SpriteAsset>(SpriteAsset{name, archive.Read(entry)});
    }
  } catch (const Error& error) {
    _sprites.clear();
    Log::Warning("[AsyncTextureAtlas] - The sprites of " + _path.Bundle()->Name + " do not read: " + error.what());
    return;
  }
  _loaded = true;
  _loadedSignal.Fire();
}

void AsyncTextureAtlas::Stopped() {
  _sprites.clear();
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
