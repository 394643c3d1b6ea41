/*
 * Carries the world sprite's side of drawing: it publishes the properties, tells the draw list of
 * changes and works out picture and turn on demand. Setters of drawn values end in MarkDrawn, most
 * of them through SetDrawn, which drops a value equal to the old one. Picture and Turn cache their
 * results beside the key they were made for, a sprite generation or a rotation, so a sprite that
 * stays the same costs a comparison each time it is asked.
 */
#include "engine/world/world_sprite.h"

#include <cmath>
#include <numbers>

#include "engine/scene/stage.h"
#include "engine/templates/component_members.h"
#include "engine/world/world_context.h"
#include "engine/world/world_draw_list.h"

namespace orbisk::engine {

void WorldSprite::Describe(Members<WorldSprite>& members) {
  members.Property("sprite", &WorldSprite::SpriteName, &WorldSprite::SetSpriteName)
      .Property(
          "width", [](const WorldSprite& s) { return s.Size().x; },
          [](WorldSprite& s, float v) {
            s.SetSize({v, s.Size().y});
          })
      .Property(
          "height", [](const WorldSprite& s) { return s.Size().y; },
          [](WorldSprite& s, float v) {
            s.SetSize({s.Size().x, v});
          })
      .Property(
          "pivotX", [](const WorldSprite& s) { return s.Pivot().x; },
          [](WorldSprite& s, float v) {
            s.SetPivot({v, s.Pivot().y});
          })
      .Property(
          "pivotY", [](const WorldSprite& s) { return s.Pivot().y; },
          [](WorldSprite& s, float v) {
            s.SetPivot({s.Pivot().x, v});
          })
      .Property("facing", &WorldSprite::Facing, &WorldSprite::SetFacing)
      .Property("rotation", &WorldSprite::Rotation, &WorldSprite::SetRotation)
      .Property("layer", &WorldSprite::Layer, &WorldSprite::SetLayer)
      .Property("order", &WorldSprite::Order, &WorldSprite::SetOrder)
      .Property("raycastTarget", &WorldSprite::raycastTarget)
      .Property(
          "shader", [](const WorldSprite& s) { return s.GetMaterial().shader; },
          [](WorldSprite& s, MaterialShader shader) {
            // EditMaterial marks the sprite even when nothing changes, so an equal shader is
            // filtered out first.
            if (s.GetMaterial().shader != shader) s.EditMaterial().shader = shader;
          });
  // Every named value of the material, as text of its type.
  for (const Material::Property& property : Material::Properties()) {
    // Both lambdas capture this copy, so neither depends on the loop's variable once Describe has
    // returned.
    std::string name(property.name);
    members.Property(
        name, [name](const WorldSprite& s) { return s.GetMaterial().Text(name); },
        [name](WorldSprite& s, const std::string& text) { s.EditMaterial().SetText(name, text); });
  }
}

// Unlike the SetDrawn setters this does not compare: giving the same name again still drops the
// resolved picture and marks the sprite.
void WorldSprite::SetSpriteName(std::string name) {
  _spriteName = std::move(name);
  _sprite.reset();
  _resolvedFor = 0;
  MarkDrawn();
}

void WorldSprite::SetSprite(Sprite sprite) {
  // An empty name is what makes Picture return the given sprite instead of asking the context.
  _spriteName.clear();
  _sprite = std::move(sprite);
  _resolvedFor = 0;
  MarkDrawn();
}

void WorldSprite::SetSize(Vector2 size) { SetDrawn(_size, size); }
void WorldSprite::SetPivot(Vector2 pivot) { SetDrawn(_pivot, pivot); }
void WorldSprite::SetFacing(WorldFacing facing) { SetDrawn(_facing, facing); }
void WorldSprite::SetRotation(float rotation) { SetDrawn(_rotation, rotation); }
void WorldSprite::SetLayer(int layer) { SetDrawn(_layer, layer); }
void WorldSprite::SetOrder(int order) { SetDrawn(_order, order); }
void WorldSprite::SetMaterial(const engine::Material& material) { SetDrawn(_material, material); }

engine::Material& WorldSprite::EditMaterial() {
  MarkDrawn();
  return _material;
}

void WorldSprite::MarkDrawn() {
  // A sprite not on a stage yet has no entry: the list takes it whole when it comes.
  if (_listPlace.marked || !IsAttached()) return;
  // The flag lets several changes in a row, such as a new size and then a new pivot, reach the
  // list as one mark.
  _listPlace.marked = true;
  WorldDrawList::Mark(*this);
}

QuadTurn QuadTurn::Of(float degrees) {
  // No turn keeps the default cosine 1 and sine 0 with turned false, so Corners skips its
  // rotation. For 90 degrees the result is about cosine 0, sine 1: the picture's right becomes the
  // old up, and its up the old left.
  if (degrees == 0 || !std::isfinite(degrees)) return {};
  const float radians = degrees * std::numbers::pi_v<float> / 180;
  return {std::cos(radians), std::sin(radians), true};
}

const Sprite* WorldSprite::Picture() {
  // A picture given directly needs no context, so the stage is not asked for one.
  if (_spriteName.empty()) return _sprite && _sprite->Valid() ? &*_sprite : nullptr;
  return Picture(WorldContext::Of(Stage()));
}

const Sprite* WorldSprite::Picture(WorldContext& context) {
  if (_spriteName.empty()) return _sprite && _sprite->Valid() ? &*_sprite : nullptr;
  if (_resolvedFor != context.SpritesGeneration()) {
    _sprite = context.FindSprite(_spriteName);
    // The generation is kept even when the lookup found nothing, so a missing name is searched
    // once per generation and not at every draw.
    _resolvedFor = context.SpritesGeneration();
  }
  return _sprite ? &*_sprite : nullptr;
}

const QuadTurn& WorldSprite::Turn() {
  // A rotation that is not a number never equals itself, and its turn is none each time.
  if (_rotation != _turnFor) {
    _turn = QuadTurn::Of(_rotation);
    _turnFor = _rotation;
  }
  return _turn;
}

}  // namespace orbisk::engine

ORBISK_REGISTER_COMPONENT(orbisk::engine::WorldSprite)
