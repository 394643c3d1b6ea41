// The atlas of sprites that exist before anything loads them (made by code or built into the program): always
// loaded, it only hands out one handle per sprite name, so that such sprites go wherever bundle sprites go. The
// first sprite given under a name stays the one that name shows.
#pragma once

#include <map>
#include <memory>
#include <set>
#include <string>

#include "assets/atlas/async_sprite.h"

namespace orbisk::assets {

class EngineTextureAtlas final : public IAsyncTextureAtlas {
 public:
  explicit EngineTextureAtlas(const Lifetime& lifetime) : _lifetime(lifetime) {}
  EngineTextureAtlas(const EngineTextureAtlas&) = delete;
  EngineTextureAtlas& operator=(const EngineTextureAtlas&) = delete;

  // The handle of a sprite; one shared handle, never ready, for an invalid sprite.
  AsyncSprite& GetSprite(const std::string& name, const engine::Sprite& sprite);
  // The handle of the sprite given under that name; null when none was.
  AsyncSprite* Find(const std::string& name) const;

  IResourcePath* TexturePath() const override { return nullptr; }
  void Retain(const void* holder) override { _holders.insert(holder); }
  void Release(const void* holder) override { _holders.erase(holder); }
  void Unload() override {}
  size_t RefsCount() const override { return _holders.size(); }
  std::shared_ptr<const SpriteAsset> Get(const std::string& spriteName) const override;
  // Nothing here loads or unloads, so nothing fires.
  void SubscribeOnLoaded(const Lifetime&, std::function<void()>) override {}
  void SubscribeOnUnloaded(const Lifetime&, std::function<void()>) override {}
  void SubscribeOnRetain(const Lifetime&, std::function<void()>) override {}
  void SubscribeOnRelease(const Lifetime&, std::function<void()>) override {}

 private:
  struct Entry {
    std::unique_ptr<AsyncSprite> handle;
    std::shared_ptr<const SpriteAsset> sprite;
  };
  Lifetime _lifetime;
  std::map<std::string, Entry> _entries;
  std::set<const void*> _holders;
  std::unique_ptr<AsyncSprite> _missing;
};

}  // namespace orbisk::assets
