// Where the icon rules get their pictures: a name in, the shared handle out. The resource provider is one; tests
// and fronts that cannot reach it yet give their own.
#pragma once

#include <string>

#include "assets/atlas/async_sprite.h"
#include "assets/resources/game_async_resources_provider.h"

namespace orbisk {

class ISpriteSource {
 public:
  virtual ~ISpriteSource() = default;
  virtual bool HasSprite(const std::string& name) const = 0;
  // Called only for a name that HasSprite answered true for.
  virtual assets::AsyncSprite& GetSprite(const std::string& name) = 0;
};

class ResourcesSpriteSource final : public ISpriteSource {
 public:
  explicit ResourcesSpriteSource(assets::GameAsyncResourcesProvider& provider) : _provider(provider) {}
  bool HasSprite(const std::string& name) const override { return _provider.HasSprite(name); }
  assets::AsyncSprite& GetSprite(const std::string& name) override { return _provider.GetSprite(name); }

 private:
  assets::GameAsyncResourcesProvider& _provider;
};

}  // namespace orbisk
