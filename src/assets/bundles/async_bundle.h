// One bundle of the manifest, shared by everything that needs it, counted by owner: the first owner starts the
// load, the last one to leave unloads it and frees its bytes. It is ready once loaded and once every bundle it
// depends on is ready. A failed load stays failed until the bundle is unloaded; a new first owner then tries again.
// Main thread only.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>

#include "assets/bundles/async_bundle_dependency.h"
#include "assets/bundles/bundle_archive.h"
#include "assets/bundles/bundle_loader.h"
#include "assets/bundles/uri_bundle.h"
#include "core/lifetime.h"
#include "core/signal.h"

namespace orbisk::assets {

class AsyncBundle {
 public:
  AsyncBundle(const Lifetime& lifetime, const BundleSources& sources, const UriBundle& bundle);
  AsyncBundle(const AsyncBundle&) = delete;
  AsyncBundle& operator=(const AsyncBundle&) = delete;

  const std::string& Path() const noexcept { return _bundle.Uri; }
  const std::string& Name() const noexcept { return _bundle.Name; }
  const std::string& Hash() const noexcept { return _bundle.Hash; }
  AsyncBundleDependency& Dependencies() noexcept { return _dependencies; }
  const AsyncBundleDependency& Dependencies() const noexcept { return _dependencies; }

  void Retain(const void* owner);
  void Release(const void* owner);
  // Unloads whatever the owners; they stay and a later Retain of a new owner loads again.
  void Unload();

  bool IsLoading() const noexcept { return _loading; }
  bool IsLoaded() const noexcept { return _loaded; }
  bool IsError() const noexcept { return _error; }
  float Progress() const noexcept { return _progress ? *_progress : 0.0f; }
  bool IsReady() const;
  // The opened bundle while loaded, else null.
  const std::shared_ptr<BundleArchive>& Bundle() const noexcept { return _archive; }
  size_t RefsCount() const noexcept { return _owners.size(); }
  const std::set<const void*>& Refs() const noexcept { return _owners; }

  // Keeps what was loaded from the bundle alive across its unloading, for `value`, and keeps it in the bundles it
  // depends on too; disposing the handle gives the keep back. UnloadInstances holds while no instance is kept.
  KeepHandle KeepInstance(const void* value);
  bool UnloadInstances() const noexcept { return _kept.empty(); }

  // Fired when the bundle becomes ready, and when it is unloaded after having been loaded.
  void SubscribeOnLoaded(const Lifetime& lifetime, std::function<void()> listener);
  void SubscribeOnUnloaded(const Lifetime& lifetime, std::function<void()> listener);
  // Fired when a load ends without a bundle.
  void SubscribeOnFailed(const Lifetime& lifetime, std::function<void()> listener);

 private:
  void Load();
  void Completed(std::shared_ptr<BundleArchive> archive);

  Lifetime _lifetime;
  BundleSources _sources;
  UriBundle _bundle;
  AsyncBundleDependency _dependencies;
  std::set<const void*> _owners;
  std::multiset<const void*> _kept;
  std::optional<LifetimeDefinition> _loadScope;
  std::shared_ptr<BundleArchive> _archive;
  std::shared_ptr<const float> _progress;
  bool _loading = false, _loaded = false, _error = false;
  Signal<> _loadedSignal, _unloadedSignal, _failedSignal;
  // Keeps given out may outlive the bundle.
  std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

}  // namespace orbisk::assets
