// Tables of pictures that templates and the UI root carry.
//
//   EnumToImageMap    the sprite name of each boost kind (its EnumImage children: kind and imageName)
//   SpriteAtlasData   sprites found by their lower-cased name
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/members/members.h"
#include "engine/render/texture.h"
#include "engine/scene/component.h"
#include "protocol/forward.h"

namespace orbisk {

class EnumImage : public engine::Component {
 public:
  static void Describe(engine::Members<EnumImage>& members);
  std::string imageName;
  BoostKind kind{};
};

class EnumToImageMap : public engine::Component {
 public:
  static void Describe(engine::Members<EnumToImageMap>& members);
  struct Entry {
    std::string imageName;
    BoostKind kind;
  };
  std::vector<Entry> images;

  // The name of the first entry of that kind.
  std::optional<std::string> GetSpriteName(BoostKind kind) const;
  // The same from the first table made on the current stage that is still there; nullopt without one. Rows ask it
  // for every boost they show, so the tables are kept in a list rather than looked for through the whole stage.
  static std::optional<std::string> SpriteNameOnStage(BoostKind kind);

 protected:
  void OnCreated() override;
  void OnDestroyed() override;
};

class SpriteAtlasData {
 public:
  struct NamedSprite {
    std::string name;
    engine::Sprite sprite;
  };
  std::vector<NamedSprite> spriteList;

  // The name is lower-cased first; a sprite matches when its own name is exactly that.
  bool HasSprite(std::string_view name) const { return GetSprite(name).has_value(); }
  std::optional<engine::Sprite> GetSprite(std::string_view name) const;
};

}  // namespace orbisk
