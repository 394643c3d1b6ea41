/*
 * Keeps one path object per name, created on first request. Paths asked for before the manifest
 * loads wait unresolved until the loader's signal; later ones are resolved as they are created.
 */
#include "assets/bundles/game_resources_path_provider.h"

namespace orbisk::assets {

GameResourcesPathProvider::GameResourcesPathProvider(const Lifetime& lifetime, GameResourcesPathLoader& loader)
    : _lifetime(lifetime), _loader(loader) {
  _loader.SubscribeOnLoaded(lifetime, [this] {
    const auto& tables = *_loader.Result();
    for (auto& [name, path] : _paths) path->Resolve(tables.GetResource(name));
  });
}

IResourcePath& GameResourcesPathProvider::Get(const std::string& name) {
  // The map owns each path through a pointer, so references handed out earlier stay valid as names
  // are added.
  auto& path = _paths[name];
  if (!path) {
    path = std::make_unique<TexturePath>(_lifetime, name);
    if (_loader.Loaded()) path->Resolve(_loader.Result()->GetResource(name));
  }
  return *path;
}

bool GameResourcesPathProvider::HasPath(const std::string& name) const {
  return _loader.Loaded() && _loader.Result()->GetResource(name) != nullptr;
}

}  // namespace orbisk::assets
