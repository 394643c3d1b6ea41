/*
 * Gathers the visible sprites into a flat list, sorts it and hands each one that has a picture to
 * the batcher as a single quad.
 */
#include "city/scene/city_painter.h"

#include <algorithm>
#include <vector>

#include "city/scene/city_sprite.h"
#include "city/scene/i_city_sprites.h"
#include "core/log.h"
#include "engine/render/sprite_batcher.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"

namespace orbisk {

namespace {

// The world position is taken once per sprite, so the sort compares stored values. The plain
// pointer is used only within one Draw.
struct Entry {
  const CitySprite* sprite;
  Vector3 position;
};

}  // namespace

int CityPainter::Draw(engine::SpriteBatcher& batcher, const engine::Camera& camera, const engine::SceneObject& root) {
  std::vector<Entry> entries;
  for (const auto& sprite : root.GetComponentsInChildren<CitySprite>()) {
    if (!sprite->IsActiveAndEnabled() || sprite->opacity <= 0) continue;
    entries.push_back({&*sprite, sprite->Transform().WorldPosition()});
  }
  // Stable, so sprites equal in layer, order and height keep the order they were gathered in.
  std::ranges::stable_sort(entries, [](const Entry& a, const Entry& b) {
    if (a.sprite->layer != b.sprite->layer) return a.sprite->layer < b.sprite->layer;
    if (a.sprite->order != b.sprite->order) return a.sprite->order < b.sprite->order;
    return a.position.y > b.position.y;
  });
  batcher.SetCamera(camera);
  int drawn = 0;
  for (const auto& [sprite, position] : entries) {
    const engine::Sprite* picture = _sprites.Find(sprite->sprite);
    if (!picture) {
      // The insert succeeds only for a name not yet in the set, which keeps the warning from
      // repeating on every draw.
      if (_missing.insert(sprite->sprite).second) {
        Log::Format(LogType::Warning, "City sprite {0} has no picture", {sprite->sprite});
      }
      continue;
    }
    // The pivot is a fraction of the size: at x 10, with width 4 and pivotX 0.5, the quad runs
    // from 8 to 12.
    float left = position.x - sprite->pivotX * sprite->width;
    float bottom = position.y - sprite->pivotY * sprite->height;
    float right = left + sprite->width, top = bottom + sprite->height;
    engine::DrawStyle style;
    style.highlight = sprite->light;
    style.tint = engine::Color::White().WithAlpha(sprite->opacity);
    batcher.DrawQuad(*picture, {Vector3{left, bottom, 0}, {right, bottom, 0}, {right, top, 0}, {left, top, 0}}, style);
    ++drawn;
  }
  return drawn;
}

}  // namespace orbisk
