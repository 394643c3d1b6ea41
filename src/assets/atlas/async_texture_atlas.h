// The sprites of one bundle, counted by sprite handle: the first holder loads the bundle and takes its pictures out
// of it, the last one to leave lets both go. Pictures are handed out still encoded (PNG or
// JPEG bytes); turning them into textures is the renderer's business, on its own schedule.
#pragma once

#include <cstddef>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "assets/bundles/async_bundle_manager.h"
#include "assets/bundles/bundle_resource_hold.h"
#include "assets/bundles/resource_path.h"
#include "core/lifetime.h"
#include "core/signal.h"

namespace orbisk::assets {

struct SpriteAsset {
  std::string name;
  std::vector<std::byte> encoded;
};

class AsyncTextureAtlas {
 public:
  AsyncTextureAtlas(const Lifetime& lifetime, IResourcePath& path, AsyncBundleManager& bundles);
  AsyncTextureAtlas(const AsyncTextureAtlas&) = delete;
  AsyncTextureAtlas& operator=(const AsyncTextureAtlas&) = delete;

  IResourcePath& TexturePath() const noexcept { return _path; }
  void Retain(const void* holder);
  void Release(const void* holder);
  // Unloads whatever the holders.
  void Unload();
  size_t RefsCount() const noexcept { return _holders.size(); }
  // The sprite while loaded, else null.
  std::shared_ptr<const SpriteAsset> Get(const std::string& spriteName) const;
  bool IsLoaded() const noexcept { return _loaded; }

  void SubscribeOnLoaded(const Lifetime& lifetime, std::function<void()> listener);
  void SubscribeOnUnloaded(const Lifetime& lifetime, std::function<void()> listener);
  void SubscribeOnRetain(const Lifetime& lifetime, std::function<void()> listener);
  void SubscribeOnRelease(const Lifetime& lifetime, std::function<void()> listener);

 private:
  void TakeOut(const BundleArchive& archive);
  void Stopped();

  Lifetime _lifetime;
  IResourcePath& _path;
  std::set<const void*> _holders;
  std::map<std::string, std::shared_ptr<const SpriteAsset>> _sprites;
  bool _loaded = false;
  Signal<> _loadedSignal, _unloadedSignal, _retainSignal, _releaseSignal;
  BundleResourceHold _hold;
};

}  // namespace orbisk::assets
