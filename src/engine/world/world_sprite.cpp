#include "engine/world/world_sprite.h"

#include <cmath>
#include <numbers>

#include "engine/scene/stage.h"
#include "engine/templates/component_members.h"
#include "engine/world/world_context.h"

namespace orbisk::engine {

void WorldSprite::Describe(Members<WorldSprite>& members) {
  members.Property("sprite", &WorldSprite::SpriteName, &WorldSprite::SetSpriteName)
      .Property(
          "width", [](const WorldSprite& s) { return s.size.x; }, [](WorldSprite& s, float v) { s.size.x = v; })
      .Property(
          "height", [](const WorldSprite& s) { return s.size.y; }, [](WorldSprite& s, float v) { s.size.y = v; })
      .Property(
          "pivotX", [](const WorldSprite& s) { return s.pivot.x; }, [](WorldSprite& s, float v) { s.pivot.x = v; })
      .Property(
          "pivotY", [](const WorldSprite& s) { return s.pivot.y; }, [](WorldSprite& s, float v) { s.pivot.y = v; })
      .Property("facing", &WorldSprite::facing)
      .Property("rotation", &WorldSprite::rotation)
      .Property("layer", &WorldSprite::layer)
      .Property("order", &WorldSprite::order)
      .Property("raycastTarget", &WorldSprite::raycastTarget)
      .Property(
          "shader", [](const WorldSprite& s) { return s.material.shader; },
          [](WorldSprite& s, MaterialShader shader) { s.material.shader = shader; });
  // Every named value of the material, as text of its type.
  for (const Material::Property& property : Material::Properties()) {
    std::string name(property.name);
    members.Property(
        name, [name](const WorldSprite& s) { return s.material.Text(name); },
        [name](WorldSprite& s, const std::string& text) { s.material.SetText(name, text); });
  }
}

void WorldSprite::SetSpriteName(std::string name) {
  _spriteName = std::move(name);
  _sprite.reset();
  _resolvedFor = 0;
}

void WorldSprite::SetSprite(Sprite sprite) {
  _spriteName.clear();
  _sprite = std::move(sprite);
  _resolvedFor = 0;
}

QuadTurn QuadTurn::Of(float degrees) {
  if (degrees == 0 || !std::isfinite(degrees)) return {};
  const float radians = degrees * std::numbers::pi_v<float> / 180;
  return {std::cos(radians), std::sin(radians), true};
}

const Sprite* WorldSprite::Picture() {
  if (_spriteName.empty()) return _sprite && _sprite->Valid() ? &*_sprite : nullptr;
  return Picture(WorldContext::Of(Stage()));
}

const Sprite* WorldSprite::Picture(WorldContext& context) {
  if (_spriteName.empty()) return _sprite && _sprite->Valid() ? &*_sprite : nullptr;
  if (_resolvedFor != context.SpritesGeneration()) {
    _sprite = context.FindSprite(_spriteName);
    _resolvedFor = context.SpritesGeneration();
  }
  return _sprite ? &*_sprite : nullptr;
}

const QuadTurn& WorldSprite::Turn() {
  // A rotation that is not a number never equals itself, and its turn is none each time.
  if (rotation != _turnFor) {
    _turn = QuadTurn::Of(rotation);
    _turnFor = rotation;
  }
  return _turn;
}

}  // namespace orbisk::engine

ORBISK_REGISTER_COMPONENT(orbisk::engine::WorldSprite)
