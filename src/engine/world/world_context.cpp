#include "engine/world/world_context.h"

#include "core/log.h"
#include "engine/motion/touch_camera.h"
#include "engine/scene/stage.h"

namespace orbisk::engine {

namespace {
// The context found last: every world sprite asks for it on every frame, and the stage's locals are found by type.
WorldContext* gLast = nullptr;
}  // namespace

WorldContext& WorldContext::Of(Stage& stage) {
  if (gLast && gLast->_stage == &stage) return *gLast;
  auto& context = stage.Local<WorldContext>();
  context._stage = &stage;
  gLast = &context;
  return context;
}

// It goes with its stage's locals; a stage made later at the same address finds its own.
WorldContext::~WorldContext() {
  if (gLast == this) gLast = nullptr;
}

void WorldContext::SetSprites(WorldSpriteResolver resolver) {
  _sprites = std::move(resolver);
  _missing.clear();
  ++_generation;
}

std::optional<Sprite> WorldContext::FindSprite(std::string_view name) {
  std::optional<Sprite> found = _sprites ? _sprites(name) : std::nullopt;
  if (!found || !found->Valid()) {
    if (_missing.emplace(name).second)
      Log::Format(LogType::Warning, "World sprite {0} has no picture", {std::string(name)});
    return std::nullopt;
  }
  return found;
}

std::optional<Camera> WorldContext::CurrentCamera() const {
  if (_camera) return _camera();
  if (!_stage) return std::nullopt;
  for (const auto& camera : _stage->FindObjectsOfType<TouchCamera>())
    if (camera->IsActiveAndEnabled()) return camera->Camera();
  return std::nullopt;
}

}  // namespace orbisk::engine
