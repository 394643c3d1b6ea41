// One sprite handle per sprite name and one atlas per bundle, kept for the manager's life. LockUnload keeps every
// atlas in use (and every atlas taken into use while the lock lasts) loaded until the lock is dropped, so that the
// sprites a closing screen lets go are still there for the screen that opens.
#pragma once

#include <map>
#include <memory>
#include <string>

#include "assets/atlas/async_sprite.h"
#include "assets/atlas/async_texture_atlas.h"
#include "assets/bundles/game_resources_path_provider.h"
#include "assets/resources/async_preloader_data.h"

namespace orbisk::assets {

class AsyncSpriteManager {
 public:
  AsyncSpriteManager(const Lifetime& lifetime, IResourcePathProvider& paths, AsyncBundleManager& bundles);
  AsyncSpriteManager(const AsyncSpriteManager&) = delete;
  AsyncSpriteManager& operator=(const AsyncSpriteManager&) = delete;

  AsyncSprite& GetSprite(const std::string& name);
  // Shared by every sprite of the manager; without a rate (the default) images show no preloader.
  AsyncPreloaderData& PreloaderData() noexcept { return _preloader; }
  // Ends the lock when its definition is terminated (or dropped through UnloadLock).
  class UnloadLock;
  std::unique_ptr<UnloadLock> LockUnload();

 private:
  AsyncTextureAtlas& AtlasOf(IResourcePath& path);
  void Hold(AsyncTextureAtlas& atlas, const void* lock, const Lifetime& scope);

  Lifetime _lifetime;
  IResourcePathProvider& _paths;
  AsyncBundleManager& _bundles;
  std::map<std::string, std::unique_ptr<AsyncSprite>> _sprites;
  std::map<std::string, std::unique_ptr<AsyncTextureAtlas>> _atlases;
  Signal<AsyncTextureAtlas*> _atlasCreated;
  AsyncPreloaderData _preloader;
};

class AsyncSpriteManager::UnloadLock {
 public:
  explicit UnloadLock(LifetimeDefinition scope) : _scope(std::move(scope)) {}
  ~UnloadLock() { _scope.Terminate(); }
  UnloadLock(const UnloadLock&) = delete;
  UnloadLock& operator=(const UnloadLock&) = delete;

 private:
  LifetimeDefinition _scope;
};

}  // namespace orbisk::assets
