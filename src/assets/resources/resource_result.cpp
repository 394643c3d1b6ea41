/*
 * Turns a template path into one template object and a pool that clones it. The delayed route
 * through LoadRoutine and the direct one through GetTemplate both run Load, then set the completed
 * flag, then answer waiting callbacks through Fire. Completion covers failure too: completed
 * without a template is the error state. Dispose goes back to the unloaded state, so the same path
 * can be loaded again.
 */
#include "assets/resources/resource_result.h"

#include "core/log.h"
#include "engine/scene/scene_object.h"
#include "engine/templates/component_members.h"
#include "engine/templates/template_instantiator.h"

ORBISK_REGISTER_COMPONENT(orbisk::assets::TemplateRoot)

namespace orbisk::assets {

ResourceResult::ResourceResult(std::string path, engine::TemplateLibrary& library, engine::IRoutineProvider& routines,
                               engine::Handle<engine::SceneObject> holder)
    : _path(std::move(path)), _library(library), _routines(routines), _holder(std::move(holder)) {}

engine::Routine LoadRoutine(ResourceResult& result) {
  // Callers that arrive before the next frame join the pending list and share this one load.
  co_await engine::NextFrame{};
  result.Load();
  // Set before Fire, so a callback that calls LoadAsync again is answered at once.
  result._completed = true;
  result.Fire();
}

void ResourceResult::LoadAsync(const Lifetime& lifetime, OnResult onResult) {
  if (lifetime.IsTerminated()) return;
  _pending.push_back({lifetime, std::move(onResult)});
  if (_completed) return Fire();
  if (_loading.IsRunning()) return;
  _loading = _routines.StartRoutine(LoadRoutine(*this));
}

void ResourceResult::Load() {
  if (_template) return;
  try {
    auto description = _library.Load(_path);
    auto instance = engine::TemplateInstantiator::Instantiate(*description, _holder);
    _template = instance.root;
    _template->AddComponent<TemplateRoot>();
    _pool = std::make_unique<engine::TemplatePoolFactory<TemplateRoot>>(_template->GetComponent<TemplateRoot>());
  } catch (const Error& error) {
    Log::Error("[ResourceManager] - The template " + _path + " does not load: " + error.what());
  }
}

void ResourceResult::Fire() {
  // Callbacks run from a local list, so one that calls LoadAsync does not change the vector being
  // looped over. Each lifetime is tested just before its call, since an earlier callback may have
  // ended it.
  auto pending = std::move(_pending);
  _pending.clear();
  for (auto& entry : pending) {
    if (!entry.lifetime.IsTerminated()) entry.onResult(*this);
  }
}

engine::Handle<engine::SceneObject> ResourceResult::GetTemplate() {
  if (!_template) {
    // The direct load takes over from a routine still waiting, and that routine's callbacks are
    // fired below. After a failed load the template stays empty, so the next call tries again.
    _loading.Stop();
    Load();
    _completed = true;
    if (!_pending.empty()) Fire();
  }
  return _template;
}

engine::TemplatePoolFactory<TemplateRoot>& ResourceResult::Pool() {
  if (!GetTemplate()) throw InvalidOperationError("The template " + _path + " did not load");
  return *_pool;
}

engine::Handle<TemplateRoot> ResourceResult::RootOf(const engine::Handle<engine::SceneObject>& object) {
  return object ? object->GetComponent<TemplateRoot>() : engine::Handle<TemplateRoot>();
}

bool ResourceResult::IsInstantiated(const engine::Handle<engine::SceneObject>& object) const {
  return _pool && _pool->IsInstantiated(object);
}

bool ResourceResult::IsReleased(const engine::Handle<engine::SceneObject>& object) const {
  return _pool && _pool->IsReleased(object);
}

void ResourceResult::Collect() {
  if (_pool) _pool->Collect();
}

void ResourceResult::Dispose() {
  _loading.Stop();
  _pending.clear();
  // The pool goes before the template it clones.
  if (_pool) _pool->Dispose();
  _pool.reset();
  if (_template) _template->Destroy();
  _template = {};
  _completed = false;
}

}  // namespace orbisk::assets
