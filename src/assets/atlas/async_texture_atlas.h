// The sprites of one resource, counted by sprite handle: the first holder loads the resource's bundle and takes the
// resource's sprites out of it, the last one to leave lets both go, unless a page is marked to stay loaded. A bundle
// holds loose pictures (each one sprite, a resource of its own, named by its file) and atlas pages (a picture with
// its settings, cut into many sprites; the pages of a bundle are one resource). A bundle that lacks the resource
// leaves the atlas unloaded, without a signal. Pictures are kept encoded until something draws them.
#pragma once

#include <cstddef>
#include <map>
#include <memory>
#include <set>
#include <string>

#include "assets/atlas/async_texture_atlas_settings.h"
#include "assets/atlas/i_async_texture_atlas.h"
#include "assets/bundles/async_bundle_manager.h"
#include "assets/bundles/bundle_resource_hold.h"
#include "assets/bundles/resource_path.h"
#include "core/signal.h"

namespace orbisk::assets {

class AsyncTextureAtlas final : public IAsyncTextureAtlas {
 public:
  AsyncTextureAtlas(const Lifetime& lifetime, IResourcePath& path, AsyncBundleManager& bundles);
  AsyncTextureAtlas(const AsyncTextureAtlas&) = delete;
  AsyncTextureAtlas& operator=(const AsyncTextureAtlas&) = delete;

  IResourcePath* TexturePath() const override { return &_path; }
  // Counts the atlases made in this process; the first has 1.
  int InstanceId() const noexcept { return _instanceId; }
  const std::string& Name() const { return _path.Name(); }
  const std::set<const void*>& Refs() const noexcept { return _holders; }
  void Retain(const void* holder) override;
  void Release(const void* holder) override;
  // Unloads whatever the holders and the pages' wish to stay.
  void Unload() override;
  size_t RefsCount() const override { return _holders.size(); }
  std::shared_ptr<const SpriteAsset> Get(const std::string& spriteName) const override;
  bool IsLoaded() const noexcept { return _loaded; }
  // Set by a loaded page that asks to stay loaded.
  bool DoNotUnload() const noexcept { return _doNotUnload; }

  void SubscribeOnLoaded(const Lifetime& lifetime, std::function<void()> listener) override;
  void SubscribeOnUnloaded(const Lifetime& lifetime, std::function<void()> listener) override;
  void SubscribeOnRetain(const Lifetime& lifetime, std::function<void()> listener) override;
  void SubscribeOnRelease(const Lifetime& lifetime, std::function<void()> listener) override;

 private:
  void TakeOut(const BundleArchive& archive);
  void CutPage(const BundleArchive& archive, const std::string& entry, std::set<std::string>& pages);
  void Stopped();

  Lifetime _lifetime;
  IResourcePath& _path;
  int _instanceId;
  std::set<const void*> _holders;
  std::map<std::string, std::shared_ptr<const SpriteAsset>> _sprites;
  bool _loaded = false, _doNotUnload = false;
  Signal<> _loadedSignal, _unloadedSignal, _retainSignal, _releaseSignal;
  BundleResourceHold _hold;
};

}  // namespace orbisk::assets
