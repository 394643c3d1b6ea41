/*
 * Hands out sprite handles by name and joins each to its atlas once its resource path is ready.
 * Sprites whose paths give the same key share an atlas, created on first need and announced to any
 * unload lock in force.
 */
#include "assets/atlas/async_sprite_manager.h"

#include "assets/bundles/bundle_resource_type_ex.h"

namespace orbisk::assets {

AsyncSpriteManager::AsyncSpriteManager(const Lifetime& lifetime, IResourcePathProvider& paths,
                                       AsyncBundleManager& bundles)
    : _lifetime(lifetime), _paths(paths), _bundles(bundles), _atlasCreated(lifetime) {}

AsyncSprite& AsyncSpriteManager::GetSprite(const std::string& name) {
  auto& sprite = _sprites[name];
  if (sprite) return *sprite;
  sprite = std::make_unique<AsyncSprite>(_lifetime, name);
  sprite->SetPreloaderData(&_preloader);
  IResourcePath& path = _paths.Get(name);
  // The map owns the handle through a pointer and never erases it, so this address stays good as
  // the map grows.
  AsyncSprite* made = sprite.get();
  path.SubscribeOnReady(_lifetime, [this, made, &path] {
    if (path.Exists() && path.Bundle()) made->BindAtlas(AtlasOf(path));
  });
  return *made;
}

AsyncTextureAtlas& AsyncSpriteManager::AtlasOf(IResourcePath& path) {
  // A loose picture is an atlas of its own; the pages of a bundle make one atlas.
  std::string key = path.Bundle()->Uri();
  // Two loose pictures in bundle "b" get the keys "b#sword" and "b#bow"; its pages share "b".
  if (BundleResourceTypeEx::ToType(path.ResourceType()) == AssetType::Sprite) key += "#" + path.FileName();
  auto& atlas = _atlases[key];
  if (!atlas) {
    atlas = std::make_unique<AsyncTextureAtlas>(_lifetime, path, _bundles);
    _atlasCreated.Fire(atlas.get());
  }
  return *atlas;
}

// An unused atlas is not retained at once, since that would load it; the lock joins at its first
// retain instead. Releasing a lock that never joined does nothing.
void AsyncSpriteManager::Hold(AsyncTextureAtlas& atlas, const void* lock, const Lifetime& scope) {
  if (atlas.RefsCount() > 0) {
    atlas.Retain(lock);
  } else {
    auto once = std::make_shared<bool>(false);
    atlas.SubscribeOnRetain(scope, [&atlas, lock, once] {
      // Retain(lock) fires the same signal again from inside this listener; the flag, set
      // beforehand, ends the recursion.
      if (*once) return;
      *once = true;
      atlas.Retain(lock);
    });
  }
  scope.AddAction([&atlas, lock] { atlas.Release(lock); });
}

std::unique_ptr<AsyncSpriteManager::UnloadLock> AsyncSpriteManager::LockUnload() {
  auto scope = Lifetimes::Define(_lifetime, "LOCK_UNLOAD_CACHE");
  // The token's address is the lock's holder key, distinct for each lock. The action below keeps
  // the token alive so that the address is not reused meanwhile.
  auto token = std::make_shared<int>(0);
  const void* lock = token.get();
  const Lifetime lifetime = scope.Lifetime();
  lifetime.AddAction([token] {});
  for (auto& [uri, atlas] : _atlases) Hold(*atlas, lock, lifetime);
  _atlasCreated.Subscribe(lifetime,
                          [this, lock, lifetime](AsyncTextureAtlas* const& atlas) { Hold(*atlas, lock, lifetime); });
  return std::make_unique<UnloadLock>(std::move(scope));
}

}  // namespace orbisk::assets
