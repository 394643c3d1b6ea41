// One sprite by name, kept for the run and counted by owner. It finds its atlas when its resource path is ready, so a
// sprite asked for before the manifest arrives still loads once it has; a name the manifest does not list has no
// atlas and never becomes ready.
#pragma once

#include <functional>
#include <memory>
#include <set>
#include <string>

#include "assets/atlas/i_async_texture_atlas.h"
#include "core/signal.h"

namespace orbisk::assets {

class AsyncSpriteManager;
struct AsyncPreloaderData;

class AsyncSprite {
 public:
  AsyncSprite(const Lifetime& lifetime, std::string name);
  AsyncSprite(const AsyncSprite&) = delete;
  AsyncSprite& operator=(const AsyncSprite&) = delete;

  const std::string& Name() const noexcept { return _name; }
  // The lifetime of the manager that keeps the handle; holders let go of it when that ends.
  const Lifetime& Owner() const noexcept { return _lifetime; }
  void Retain(const void* owner);
  void Release(const void* owner);
  void Unload();
  size_t RefsCount() const noexcept { return _owners.size(); }
  std::shared_ptr<const SpriteAsset> Sprite() const { return _atlas ? _atlas->Get(_name) : nullptr; }
  bool IsReady() const { return Sprite() != nullptr; }
  IAsyncTextureAtlas* Atlas() const noexcept { return _atlas; }

  // What an image shows while this sprite loads; null for none.
  const AsyncPreloaderData* PreloaderData() const noexcept { return _preloader; }
  void SetPreloaderData(const AsyncPreloaderData* data) noexcept { _preloader = data; }

  void SubscribeOnLoaded(const Lifetime& lifetime, std::function<void()> listener);
  void SubscribeOnUnloaded(const Lifetime& lifetime, std::function<void()> listener);

  // Binds the atlas once known; a sprite already held is retained there at once.
  void BindAtlas(IAsyncTextureAtlas& atlas);

 private:
  Lifetime _lifetime;
  std::string _name;
  IAsyncTextureAtlas* _atlas = nullptr;
  const AsyncPreloaderData* _preloader = nullptr;
  std::set<const void*> _owners;
  Signal<> _loaded, _unloaded;
};

}  // namespace orbisk::assets
