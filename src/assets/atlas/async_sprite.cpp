/*
 * Passes one sprite's owners on to its atlas as a single holder, and the atlas's load and unload
 * signals back to the sprite's listeners.
 */
#include "assets/atlas/async_sprite.h"

namespace orbisk::assets {

AsyncSprite::AsyncSprite(const Lifetime& lifetime, std::string name)
    : _lifetime(lifetime), _name(std::move(name)), _loaded(lifetime), _unloaded(lifetime) {}

void AsyncSprite::BindAtlas(IAsyncTextureAtlas& atlas) {
  // The first atlas stays for good. Subscribing comes before Retain, so a load that finishes
  // inside Retain is still heard.
  if (_atlas) return;
  _atlas = &atlas;
  atlas.SubscribeOnLoaded(_lifetime, [this] { _loaded.Fire(); });
  atlas.SubscribeOnUnloaded(_lifetime, [this] { _unloaded.Fire(); });
  if (!_owners.empty()) atlas.Retain(this);
  // An atlas that another sprite has loaded already holds this one: whoever waits for it need not wait longer.
  if (atlas.Get(_name)) _loaded.Fire();
}

void AsyncSprite::Retain(const void* owner) {
  // With two owners the atlas is retained once, and released once after both have left; a repeated
  // owner counts once.
  if (_owners.insert(owner).second && _owners.size() == 1 && _atlas) _atlas->Retain(this);
}

void AsyncSprite::Release(const void* owner) {
  if (_owners.erase(owner) && _owners.empty() && _atlas) _atlas->Release(this);
}

void AsyncSprite::Unload() {
  if (_atlas) _atlas->Unload();
}

void AsyncSprite::SubscribeOnLoaded(const Lifetime& lifetime, std::function<void()> listener) {
  _loaded.Subscribe(lifetime, std::move(listener));
}

void AsyncSprite::SubscribeOnUnloaded(const Lifetime& lifetime, std::function<void()> listener) {
  _unloaded.Subscribe(lifetime, std::move(listener));
}

}  // namespace orbisk::assets
