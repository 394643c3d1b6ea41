// One built-in template by path, loaded once (asynchronously, or at once when asked for synchronously) and handed
// out as pooled instances through the engine's TemplatePoolFactory. The template itself is made once, under an
// inactive holder, and never shown; instances are clones of it.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/lifetime.h"
#include "engine/members/members.h"
#include "engine/scene/component.h"
#include "engine/scene/routine_provider.h"
#include "engine/templates/template_library.h"
#include "engine/templates/template_pool_factory.h"

namespace orbisk::assets {

// Marks the root of a loaded template, so that the pool has a component of its own to clone by.
class TemplateRoot final : public engine::Component {
 public:
  static void Describe(engine::Members<TemplateRoot>&) {}
};

class ResourceResult {
 public:
  using OnResult = std::function<void(ResourceResult&)>;

  ResourceResult(std::string path, engine::TemplateLibrary& library, engine::IRoutineProvider& routines,
                 engine::Handle<engine::SceneObject> holder);
  ResourceResult(const ResourceResult&) = delete;
  ResourceResult& operator=(const ResourceResult&) = delete;

  const std::string& Path() const noexcept { return _path; }
  // Calls `onResult` once the load has completed (at once if it has), unless `lifetime` has ended by then. Two
  // calls during one load start one load and are both called.
  void LoadAsync(const Lifetime& lifetime, OnResult onResult);
  bool IsCompleted() const noexcept { return _completed; }
  bool IsError() const noexcept { return _completed && !_template; }
  // The template object, loading it now when needed; empty when it does not load.
  engine::Handle<engine::SceneObject> GetTemplate();

  template <class T>
  engine::Handle<T> Instantiate(const engine::Handle<engine::SceneObject>& parent = {}) {
    auto root = Pool().Instantiate(parent);
    return root->template GetComponent<T>();
  }
  void Release(const engine::Handle<engine::SceneObject>& object) { Pool().Release(RootOf(object)); }
  template <class T>
  void Release(const engine::Handle<T>& component) {
    Release(component ? component->ObjectHandle() : engine::Handle<engine::SceneObject>());
  }
  bool IsInstantiated(const engine::Handle<engine::SceneObject>& object) const;
  bool IsReleased(const engine::Handle<engine::SceneObject>& object) const;
  size_t Instances() const { return _pool ? _pool->Instances() : 0; }
  void Collect();
  // Destroys every instance; a load under way ends with nothing fired, and a later LoadAsync starts again.
  void Dispose();

 private:
  friend engine::Routine LoadRoutine(ResourceResult& result);
  void Load();
  void Fire();
  engine::TemplatePoolFactory<TemplateRoot>& Pool();
  static engine::Handle<TemplateRoot> RootOf(const engine::Handle<engine::SceneObject>& object);

  std::string _path;
  engine::TemplateLibrary& _library;
  engine::IRoutineProvider& _routines;
  engine::Handle<engine::SceneObject> _holder;
  engine::Handle<engine::SceneObject> _template;
  std::unique_ptr<engine::TemplatePoolFactory<TemplateRoot>> _pool;
  engine::RoutineHandle _loading;
  bool _completed = false;
  struct Pending {
    Lifetime lifetime;
    OnResult onResult;
  };
  std::vector<Pending> _pending;
};

}  // namespace orbisk::assets
