#include "engine/world/world_draw_pass.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <span>
#include <string>
#include <vector>

#include "core/log.h"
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

void WorldDrawPass::QueueOne(const WorldEntry& entry, const Camera& camera) {
  if (!entry.picture) {
    // Skeletons and emitters set the camera themselves: the same camera, so their quads batch with the rest.
    if (auto* skeleton = dynamic_cast<Skeleton*>(entry.drawable))
      skeleton->Draw(_batcher, camera);
    else if (auto* emitter = dynamic_cast<ParticleEmitter*>(entry.drawable))
      emitter->Draw(_batcher, camera);
    return;
  }
  const Material& material = *entry.material;
  if (material.Tiling() == Vector2{1, 1} && material.Offset() == Vector2{0, 0}) {
    const Rect& uv = entry.picture->uv;
    const SpriteQuad quad{
        entry.corners,
        {Vector2{uv.x, uv.Top()}, Vector2{uv.Right(), uv.Top()}, Vector2{uv.Right(), uv.y}, Vector2{uv.x, uv.y}}};
    _batcher.DrawQuads(*entry.picture, {&quad, 1}, StyleOf(material));
    return;
  }
  _quads.clear();
  WorldGeometry::Pieces(entry.corners, entry.picture->uv, material.Tiling(), material.Offset(), _quads);
  _batcher.DrawQuads(*entry.picture, _quads, StyleOf(material));
}

void WorldDrawPass::Queue(const std::vector<WorldEntry>& entries, size_t from, size_t to, const Camera& camera) {
  const uint64_t frame = _batcher.FrameNumber();
  for (size_t i = from; i < to; ++i) {
    // In drawing order the materials and pictures lie all over memory: they are asked for a few entries ahead,
    // but for those that will most likely be taken up, which read neither.
    if (i + kAhead < entries.size() && i + kAhead < _same.size()) {
      const WorldEntry& coming = entries[i + kAhead];
      if (!_same[i + kAhead]) {
        if (coming.material) PrefetchBytes(coming.material, sizeof(Material));
        if (coming.picture) PrefetchBytes(coming.picture, sizeof(Sprite));
      }
    }
    const WorldEntry& entry = entries[i];
    const auto draw = static_cast<uint32_t>(_batcher.QueuedDraws());
    QueueOne(entry, camera);
    if (entry.sprite && entry.slot < _queued.size())
      _queued[entry.slot] = {entry.sprite, frame, draw, static_cast<uint32_t>(_batcher.QueuedDraws()) - draw};
  }
}

void WorldDrawPass::TakeUp(const std::vector<WorldEntry>& entries, size_t from, size_t to, uint32_t first, uint32_t end,
                           const Camera& camera, bool noteAll) {
  const uint64_t frame = _batcher.FrameNumber();
  const auto base = static_cast<uint32_t>(_batcher.QueuedDraws());
  if (!_batcher.DrawAgain(frame - 1, first, end)) {
    Queue(entries, from, to, camera);
    return;
  }
  _stats.takenUp += static_cast<int>(to - from);
  if (!noteAll && base == first) return;
  for (size_t i = from; i < to; ++i) {
    Queued& queued = _queued[entries[i].slot];
    queued.draw = queued.draw - first + base;
    queued.frame = frame;
  }
}

void WorldDrawPass::TakeUpAround(const std::vector<WorldEntry>& entries, std::span<const uint32_t> remade,
                                 const Camera& camera) {
  size_t from = 0;
  // The entries [from, to), none made again since the last frame's list: what they queued then lies in one piece.
  const auto takeUpTo = [&](size_t to) {
    if (to == from) return;
    const Queued& first = _queued[entries[from].slot];
    const Queued& last = _queued[entries[to - 1].slot];
    if (first.sprite == entries[from].sprite && last.sprite == entries[to - 1].sprite && first.frame >= _since &&
        last.frame >= _since)
      TakeUp(entries, from, to, first.draw, last.draw + last.draws, camera, false);
    else
      Queue(entries, from, to, camera);
  };
  for (const uint32_t at : remade) {
    takeUpTo(at);
    Queue(entries, at, at + 1, camera);
    from = at + 1;
  }
  takeUpTo(entries.size());
}

void WorldDrawPass::Draw(const Camera& camera) {
  WorldListStats listed;
  const auto& entries = WorldDrawList::Build(_stage, camera, &listed);
  _stats = {listed.sprites, listed.culled, static_cast<int>(entries.size()), 0};
  _batcher.SetCamera(camera);
  _batcher.SetLayer(kBatcherLayer, 0);
  const uint64_t frame = _batcher.FrameNumber();
  const bool check = checkTakenUp && takeUp;
  if (check) _batcher.KeepFromHere();
  // What the last frame queued is of use only to the frame that follows it.
  const bool follows = _drawnIn != 0 && _drawnIn + 1 == frame;
  _drawnIn = frame;
  if (takeUp && follows && listed.repeats != 0 && listed.repeats == _lastList) {
    // The list the last frame drew, patched: only the entries made again are queued afresh, the runs between them
    // taken up.
    TakeUpAround(entries, listed.remade, camera);
    _lastList = listed.list;
    if (check) CheckTakenUp(entries, camera);
    return;
  }
  // A sprite that the list has not read again since the last frame drew it queues what it queued then: runs of
  // such sprites, queued one after the other then as now, are taken up from the last frame's queue in one piece.
  // The run's entries, and the last frame's draws they queued:
  size_t runFrom = 0, runTo = 0;
  uint32_t runFirst = 0, runEnd = 0;
  const auto takeUpRun = [&] {
    if (runTo == runFrom) return;
    TakeUp(entries, runFrom, runTo, runFirst, runEnd, camera, true);
    runFrom = runTo;
  };
  // First which entries queue what they queued then, so that only the others' materials and pictures are fetched
  // ahead.
  size_t slots = 0;
  _same.assign(entries.size(), 0);
  for (size_t i = 0; i < entries.size(); ++i) {
    const WorldEntry& entry = entries[i];
    if (!entry.sprite) continue;
    slots = std::max(slots, static_cast<size_t>(entry.slot) + 1);
    if (!takeUp || !follows || entry.slot >= _queued.size() || entry.readIn == 0 || entry.readIn > _lastList) continue;
    const Queued& before = _queued[entry.slot];
    _same[i] = before.sprite == entry.sprite && before.frame >= _since;
  }
  if (_queued.size() < slots) _queued.resize(slots);
  for (size_t i = 0; i < entries.size(); ++i) {
    const bool same = _same[i] != 0;
    const Queued* before = same ? &_queued[entries[i].slot] : nullptr;
    if (same && runTo > runFrom && before->draw == runEnd) {
      runEnd += before->draws;
      runTo = i + 1;
      continue;
    }
    takeUpRun();
    if (same) {
      runFrom = i, runTo = i + 1;
      runFirst = before->draw, runEnd = before->draw + before->draws;
      continue;
    }
    runFrom = runTo = i + 1;
    Queue(entries, i, i + 1, camera);
  }
  takeUpRun();
  // Every sprite of the list is noted as of this frame.
  _since = frame;
  _lastList = listed.list;
  if (check) CheckTakenUp(entries, camera);
}

void WorldDrawPass::CheckTakenUp(const std::vector<WorldEntry>& entries, const Camera& camera) {
  // Drawn afresh, out of the frame again, the world must queue what was taken up.
  _batcher.KeepTo(_taken);
  _batcher.KeepFromHere();
  for (const WorldEntry& entry : entries) QueueOne(entry, camera);
  _batcher.KeepTo(_fresh, true);
  const std::string difference = KeptDraws::Difference(_taken, _fresh);
  if (difference.empty()) return;
  const std::string message =
      "The world's draw took up what it queued in the frame before, but afresh it queues "
      "otherwise: " +
      difference;
  // Stopped here: a frame hook's exception would only be logged, and the frame go on half drawn.
  Log::Error(message);
  std::fputs((message + "\n").c_str(), stderr);
  std::abort();
}

}  // namespace orbisk::engine
