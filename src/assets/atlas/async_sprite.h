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

class AsyncSprite {
 public:
  AsyncSprite(const Lifetime& lifetime, std::string name);
  AsyncSprite(const AsyncSprite&) = delete;
  AsyncSprite& operator=(const AsyncSprite&) = delete;

  const std::string& Name() const noexcept { return _name; }
  void Retain(const void* owner);
  void Release(const void* owner);
  void Unload();
  size_t RefsCount() const noexcept { return _owners.size(); }
  std::shared_ptr<const SpriteAsset> Sprite() const { return _atlas ? _atlas->Get(_name) : nullptr; }
  bool IsReady() const { return Sprite() != nullptr; }
  IAsyncTextureAtlas* Atlas() const noexcept { return _atlas; }

  void SubscribeOnLoaded(const Lifetime& lifetime, std::function<void()> listener);
  void SubscribeOnUnloaded(const Lifetime& lifetime, std::function<void()> listener);

  // Binds the atlas once known; a sprite already held is retained there at once.
  void BindAtlas(IAsyncTextureAtlas& atlas);

 private:
  Lifetime _lifetime;
  std::string _name;
  IAsyncTextureAtlas* _atlas = nullptr;
  std::set<const void*> _owners;
  Signal<> _loaded, _unloaded;
};

}  // namespace orbisk::assets
