// A template of scene objects by name, shared and counted by owner. It is read from its bundle (an XML template
// named after the resource) or, when the manifest does not list the name, from the built-in template library; its
// instances come from a pool over the engine's TemplatePoolFactory.
//
// The last owner to leave unloads it unless DoNotUnload; the template object itself (and so the pool) is dropped then
// only with UnloadInstances, and its pooled instances destroyed, else it is kept and reused by the next owner
// without loading. Instances in use are never destroyed by an unload. Without UnloadInstances the template keeps
// its bundle's instances (AsyncBundle::KeepInstance). With ReleaseBundleOnReady the bundle is let go as soon as
// the template is out of it, and its unloading no longer unloads the template.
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
  // Counts the templates made in this process; the first has 1.
  static int InstanceCount() noexcept;

  AsyncTemplate(const Lifetime& lifetime, IResourcePath& path, AsyncBundleManager& bundles,
                engine::TemplateLibrary& library, engine::IRoutineProvider& routines,
                engine::Handle<engine::SceneObject> holder);
  AsyncTemplate(const AsyncTemplate&) = delete;
  AsyncTemplate& operator=(const AsyncTemplate&) = delete;

  const std::string& Name() const { return _path.Name(); }
  IResourcePath& ResourcePath() const noexcept { return _path; }
  int InstanceId() const noexcept { return _instanceId; }
  const std::set<const void*>& Refs() const noexcept { return _owners; }
  // Ends with the manager that made it; holders let go of it then.
  const orbisk::Lifetime& Owner() const noexcept { return _lifetime; }
  void Retain(const void* owner);
  void Release(const void* owner);
  size_t RefsCount() const noexcept { return _owners.size(); }
  // Gives back the bundle's keep, unloads, destroys the pooled instances and drops the template whatever the flags
  // say.
  void ForceUnload();
  bool IsReady() const noexcept { return _pool != nullptr; }
  // The pool of instances once loaded, else null. Held by a caller, it outlives an unload (with no template left).
  const std::shared_ptr<TemplatePoolInstances>& Template() const noexcept { return _pool; }
  // Calls at once when ready, else when it becomes ready.
  void OnReady(const Lifetime& lifetime, std::function<void()> listener);
  // Fired when the template has come, just before the ready listeners.
  void SubscribeOnLoaded(const Lifetime& lifetime, std::function<void()> listener);
  void SubscribeOnUnload(const Lifetime& lifetime, std::function<void()> listener);

  bool DoNotUnload = false;
  bool UnloadInstances() const noexcept { return _unloadInstances; }
  // False takes a keep on the bundle in hand (if none), true gives it back.
  void SetUnloadInstances(bool value);
  bool ReleaseBundleOnReady() const noexcept { return _releaseBundleOnReady; }
  // True lets the bundle in hand go once the template is out of it; false holds it again.
  void SetReleaseBundleOnReady(bool value);

 private:
  friend engine::Routine LoadBuiltIn(AsyncTemplate& self);
  void Load();
  void TakeOut(const std::string& xml);
  void Made(const std::shared_ptr<const engine::TemplateDescription>& description);
  void Unload();
  void DropTemplate();
  void CollectPooled();

  Lifetime _lifetime;
  IResourcePath& _path;
  AsyncBundleManager& _bundles;
  engine::TemplateLibrary& _library;
  engine::IRoutineProvider& _routines;
  engine::Handle<engine::SceneObject> _holder;
  int _instanceId;
  bool _unloadInstances = false, _releaseBundleOnReady = false;
  std::set<const void*> _owners;
  std::optional<LifetimeDefinition> _loadScope;
  AsyncBundle* _bundle = nullptr;
  // Whether the template holds its bundle now (it lets go of it early with ReleaseBundleOnReady).
  bool _bundleHeld = false;
  KeepHandle _keep;
  engine::Handle<engine::SceneObject> _template;
  std::shared_ptr<TemplatePoolInstances> _pool;
  Signal<> _ready, _loaded, _unload;
  // Read by the end of its lifetime, which may come after it is gone.
  std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

// What hands out templates by name: the map view reaches them through it.
class ITemplateProvider {
 public:
  virtual ~ITemplateProvider() = default;
  virtual AsyncTemplate& GetTemplate(const std::string& name) = 0;
};

}  // namespace orbisk::assets
