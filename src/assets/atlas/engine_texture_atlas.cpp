/*
 * Wraps sprites already in memory in the same handles that bundle sprites use, one per name, with
 * this object as their atlas.
 */
#include "assets/atlas/engine_texture_atlas.h"

namespace orbisk::assets {

AsyncSprite& EngineTextureAtlas::GetSprite(const std::string& name, const engine::Sprite& sprite) {
  if (!sprite.Valid()) {
    // Never bound to an atlas, so it stays unready; made at the first invalid sprite.
    if (!_missing) _missing = std::make_unique<AsyncSprite>(_lifetime, "");
    return *_missing;
  }
  auto& entry = _entries[name];
  if (!entry.handle) {
    entry.sprite = std::make_shared<const SpriteAsset>(SpriteAsset{.name = name, .inMemory = sprite});
    entry.handle = std::make_unique<AsyncSprite>(_lifetime, name);
    // Comes after the entry's sprite is set, because BindAtlas asks this atlas for it through Get.
    entry.handle->BindAtlas(*this);
  }
  return *entry.handle;
}

AsyncSprite* EngineTextureAtlas::Find(const std::string& name) const {
  auto it = _entries.find(name);
  return it == _entries.end() ? nullptr : it->second.handle.get();
}

std::shared_ptr<const SpriteAsset> EngineTextureAtlas::Get(const std::string& spriteName) const {
  auto it = _entries.find(spriteName);
  return it == _entries.end() ? nullptr : it->second.sprite;
}

}  // namespace orbisk::assets
