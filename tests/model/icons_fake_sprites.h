// A sprite source over a fixed set of names that remembers what it was asked.
#pragma once

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "core/lifetime.h"
#include "model/icons/sprite_source.h"

namespace orbisk::test {

class FakeSprites final : public ISpriteSource {
 public:
  FakeSprites() = default;
  explicit FakeSprites(std::set<std::string> names) : Names(std::move(names)) {}

  // Records the name before answering, so failed lookups are listed too and tests can check the
  // order of fallbacks.
  bool HasSprite(const std::string& name) const override {
    Asked.push_back(name);
    return Names.contains(name);
  }
  // Makes a sprite for whatever name is asked, even one outside Names. A repeated name returns the
  // same object, and the pointers keep references good as the map grows.
  assets::AsyncSprite& GetSprite(const std::string& name) override {
    auto& sprite = _sprites[name];
    if (!sprite) sprite = std::make_unique<assets::AsyncSprite>(Lifetime::Eternal(), name);
    return *sprite;
  }

  std::set<std::string> Names;
  mutable std::vector<std::string> Asked;

 private:
  std::map<std::string, std::unique_ptr<assets::AsyncSprite>> _sprites;
};

}  // namespace orbisk::test
