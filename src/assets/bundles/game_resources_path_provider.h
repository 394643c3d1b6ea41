// Hands out one resource path per name and resolves them all when the manifest's tables are built. HasPath answers
// from the tables alone: false for any name before they are known and for a name they do not list, whatever was
// asked before. Main thread only.
#pragma once

#include <map>
#include <memory>
#include <string>

#include "assets/bundles/game_resources_path_loader.h"
#include "assets/bundles/resource_path.h"

namespace orbisk::assets {

class IResourcePathProvider {
 public:
  virtual ~IResourcePathProvider() = default;
  virtual IResourcePath& Get(const std::string& name) = 0;
  virtual bool HasPath(const std::string& name) const = 0;
};

class GameResourcesPathProvider final : public IResourcePathProvider {
 public:
  GameResourcesPathProvider(const Lifetime& lifetime, GameResourcesPathLoader& loader);

  IResourcePath& Get(const std::string& name) override;
  bool HasPath(const std::string& name) const override;

 private:
  Lifetime _lifetime;
  GameResourcesPathLoader& _loader;
  std::map<std::string, std::unique_ptr<TexturePath>> _paths;
};

}  // namespace orbisk::assets
