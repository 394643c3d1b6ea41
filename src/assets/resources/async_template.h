// A template of scene objects by name, shared and counted by owner. It is read from its bundle (an XML template
// named after the resource) or, when the manifest does not list the name, from the built-in template library; its
// instances come from a pool over the engine's TemplatePoolFactory.
//
// The last owner to leave unloads it unless DoNotUnload; the template object itself (and so the pool) is dropped then
// only with UnloadInstances, else it is kept and reused by the next owner without loading. With
// ReleaseBundleOnReady the bundle is let go as soon as the template is out of it, and its unloading no longer
// unloads the template.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>

#include "assets/bundles/async_bundle_manager.h"
#include "assets/bundles/resource_path.h"
#include "assets/resources/resource_result.h"
#include "engine/templates/template_library.h"

namespace orbisk::assets {

using TemplatePoolInstances = engine::TemplatePoolFactory<TemplateRoot>;

class AsyncTemplate {
 public:
  AsyncTemplate(const Lifetime& lifetime, IResourcePath& path, AsyncBundleManager& bundles,
                engine::TemplateLibrary& library, engine::IRoutineProvider& routines,
                engine::Handle<engine::SceneObject> holder);
  AsyncTemplate(const AsyncTemplate&) = delete;
  AsyncTemplate& operator=(const AsyncTemplate&) = delete;

  const std::string& Name() const { return _path.Name(); }
  // Ends with the manager that made it; holders let go of it then.
  const orbisk::Lifetime& Owner() const noexcept { return _lifetime; }
  void Retain(const void* owner);
  void Release(const void* owner);
  size_t RefsCount() const noexcept { return _owners.size(); }
  // Unloads and drops the template whatever the flags say.
  void ForceUnload();
  bool IsReady() const noexcept { return _pool != nullptr; }
  // The pool of instances once loaded, else null. Held by a caller, it outlives an unload (with no template left).
  const std::shared_ptr<TemplatePoolInstances>& Template() const noexcept { return _pool; }
  // Calls at once when ready, else when it becomes ready.
  void OnReady(const Lifetime& lifetime, std::function<void()> listener);
  void SubscribeOnUnload(const Lifetime& lifetime, std::function<void()> listener);

  bool DoNotUnload = false;
  bool UnloadInstances = false;
  bool ReleaseBundleOnReady = false;

 private:
  friend engine::Routine LoadBuiltIn(AsyncTemplate& self);
  void Load();
  void TakeOut(const std::string& xml);
  void Made(const std::shared_ptr<const engine::TemplateDescription>& description);
  void Unload();
  void DropTemplate();

  Lifetime _lifetime;
  IResourcePath& _path;
  AsyncBundleManager& _bundles;
  engine::TemplateLibrary& _library;
  engine::IRoutineProvider& _routines;
  engine::Handle<engine::SceneObject> _holder;
  std::set<const void*> _owners;
  std::optional<LifetimeDefinition> _loadScope;
  AsyncBundle* _bundle = nullptr;
  engine::Handle<engine::SceneObject> _template;
  std::shared_ptr<TemplatePoolInstances> _pool;
  Signal<> _ready, _unload;
};

}  // namespace orbisk::assets
