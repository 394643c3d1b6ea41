// What a sprite handle needs of the atlas that holds its picture: counted holders, the sprite by name while loaded,
// and signals for loading and unloading.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>

#include "assets/atlas/sprite_asset.h"
#include "core/lifetime.h"

namespace orbisk::assets {

class IResourcePath;

class IAsyncTextureAtlas {
 public:
  virtual ~IAsyncTextureAtlas() = default;
  // The resource it loads; null for sprites that were already in memory.
  virtual IResourcePath* TexturePath() const = 0;
  virtual void Retain(const void* holder) = 0;
  virtual void Release(const void* holder) = 0;
  virtual void Unload() = 0;
  virtual size_t RefsCount() const = 0;
  // The sprite while loaded, else null.
  virtual std::shared_ptr<const SpriteAsset> Get(const std::string& spriteName) const = 0;
  virtual void SubscribeOnLoaded(const Lifetime& lifetime, std::function<void()> listener) = 0;
  virtual void SubscribeOnUnloaded(const Lifetime& lifetime, std::function<void()> listener) = 0;
  virtual void SubscribeOnRetain(const Lifetime& lifetime, std::function<void()> listener) = 0;
  virtual void SubscribeOnRelease(const Lifetime& lifetime, std::function<void()> listener) = 0;
};

}  // namespace orbisk::assets
