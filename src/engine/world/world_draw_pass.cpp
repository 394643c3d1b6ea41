#include "engine/world/world_draw_pass.h"

#include <vector>

#include "engine/motion/particle_emitter.h"
#include "engine/motion/skeleton.h"
#include "engine/scene/stage.h"
#include "engine/world/world_context.h"
#include "engine/world/world_draw_list.h"
#include "engine/world/world_geometry.h"
#include "engine/world/world_raycaster.h"
#include "engine/world/world_sprite.h"

namespace orbisk::engine {
namespace {

constexpr size_t kAhead = 4;

// Asks for every cache line of `bytes` from `at` on: steps of a line never pass one over, and the last byte's line
// may begin after the last step.
void PrefetchBytes(const void* at, size_t bytes) {
  constexpr size_t kLine = 64;
  const auto* from = static_cast<const char*>(at);
  for (size_t offset = 0; offset < bytes; offset += kLine) __builtin_prefetch(from + offset);
  __builtin_prefetch(from + bytes - 1);
}

DrawStyle StyleOf(const Material& material) {
  const bool adds = material.shader == MaterialShader::Additive || material.shader == MaterialShader::Glow;
  return {.tint = material.DrawTint(),
          .blend = adds ? BlendMode::Additive : BlendMode::Alpha,
          .grey = material.Grey(),
          .highlight = material.Highlight()};
}

}  // namespace

WorldDrawPass::WorldDrawPass(Stage& stage, SpriteBatcher& batcher)
    : _stage(stage), _batcher(batcher), _hook(Lifetimes::Define(Lifetime::Eternal(), "WorldDrawPass")) {
  stage.AddFrameHook(FrameHook::BeforeEndOfFrame, _hook.Lifetime(), [this] {
    if (enabled && _batcher.InFrame()) Draw();
  });
  WorldRaycaster::Install(stage);
}

WorldDrawPass::~WorldDrawPass() { _hook.Terminate(); }

void WorldDrawPass::Draw() {
  if (auto camera = WorldContext::Of(_stage).CurrentCamera()) {
    Draw(*camera);
  } else {
    _stats = {};
  }
}

void WorldDrawPass::Draw(const Camera& camera) {
  WorldListStats listed;
  const auto& entries = WorldDrawList::Build(_stage, camera, &listed);
  _stats = {listed.sprites, listed.culled, 0};
  _batcher.SetCamera(camera);
  _batcher.SetLayer(kBatcherLayer, 0);
  for (size_t i = 0; i < entries.size(); ++i) {
    // In drawing order the materials and pictures lie all over memory: they are asked for a few entries ahead.
    if (i + kAhead < entries.size()) {
      const WorldEntry& coming = entries[i + kAhead];
      if (coming.material) PrefetchBytes(coming.material, sizeof(Material));
      if (coming.picture) PrefetchBytes(coming.picture, sizeof(Sprite));
    }
    const WorldEntry& entry = entries[i];
    ++_stats.drawn;
    if (!entry.picture) {
      // Skeletons and emitters set the camera themselves: the same camera, so their quads batch with the rest.
      if (auto* skeleton = dynamic_cast<Skeleton*>(entry.drawable))
        skeleton->Draw(_batcher, camera);
      else if (auto* emitter = dynamic_cast<ParticleEmitter*>(entry.drawable))
        emitter->Draw(_batcher, camera);
      continue;
    }
    const Material& material = *entry.material;
    if (material.Tiling() == Vector2{1, 1} && material.Offset() == Vector2{0, 0}) {
      const Rect& uv = entry.picture->uv;
      const SpriteQuad quad{
          entry.corners,
          {Vector2{uv.x, uv.Top()}, Vector2{uv.Right(), uv.Top()}, Vector2{uv.Right(), uv.y}, Vector2{uv.x, uv.y}}};
      _batcher.DrawQuads(*entry.picture, {&quad, 1}, StyleOf(material));
      continue;
    }
    _quads.clear();
    WorldGeometry::Pieces(entry.corners, entry.picture->uv, material.Tiling(), material.Offset(), _quads);
    _batcher.DrawQuads(*entry.picture, _quads, StyleOf(material));
  }
}

}  // namespace orbisk::engine
