// One bundle of the manifest, shared by everything that needs it, counted by owner: the first owner starts the
// load, the last one to leave unloads it and frees its bytes. It is ready once loaded and once every bundle it
// depends on is ready. A failed load stays failed until the bundle is unloaded; a new first owner then tries again.
// Main thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>

#include "assets/bundles/async_bundle_dependency.h"
#include "assets/bundles/async_bundle_loader.h"
#include "assets/bundles/bundle_archive.h"
#include "assets/bundles/uri_bundle.h"
#include "core/lifetime.h"
#include "core/signal.h"

namespace orbisk::assets {

// How a bundle's load goes.
class ILoaderInfo {
 public:
  virtual ~ILoaderInfo() = default;
  // The current loader's progress; 0 without one.
  virtual float Progress() const = 0;
  virtual bool IsLoading() const = 0;
  virtual bool IsLoaded() const = 0;
  // Loaded, but with no bundle: every loader of the chain came back empty.
  virtual bool IsError() const = 0;
};

// Whether a load has been started and not undone.
enum class AsyncBundleState : std::uint8_t { Retain = 0, Release = 1 };

class AsyncBundle final : public IAsyncRefs {
 public:
  AsyncBundle(const Lifetime& lifetime, const BundleSources& sources, const IUriBundle& bundle);
  AsyncBundle(const AsyncBundle&) = delete;
  AsyncBundle& operator=(const AsyncBundle&) = delete;

  const std::string& Path() const noexcept { return _bundle.Uri(); }
  // Reports name a bundle by its path.
  const std::string& Name() const noexcept override { return Path(); }
  // The name the manifest gives it, which the manager finds it by.
  const std::string& BundleName() const noexcept { return _bundle.Name(); }
  AsyncBundleState State() const noexcept { return _state; }
  const std::string& Hash() const noexcept { return _bundle.Hash(); }
  AsyncBundleDependency& Dependencies() noexcept { return _dependencies; }
  const AsyncBundleDependency& Dependencies() const noexcept { return _dependencies; }

  void Retain(const void* owner);
  void Release(const void* owner);
  // Unloads whatever the owners; they stay and a later Retain of a new owner loads again.
  void Unload();

  const ILoaderInfo& Loader() const noexcept { return _loader; }
  bool IsLoading() const noexcept { return _loader.IsLoading(); }
  bool IsLoaded() const noexcept { return _loader.IsLoaded(); }
  bool IsError() const noexcept { return _loader.IsError(); }
  float Progress() const noexcept { return _loader.Progress(); }
  bool IsReady() const;
  // The opened bundle while loaded, else null.
  const std::shared_ptr<BundleArchive>& Bundle() const noexcept { return _archive; }
  size_t RefsCount() const noexcept { return _owners.size(); }
  const std::set<const void*>& Refs() const noexcept override { return _owners; }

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
  // The current loader (made by the form of the URI, replaced by its Next when it comes back empty), its flags,
  // and the scope of the current loader's completion, which ends with the load scope.
  struct LoaderInfo final : ILoaderInfo {
    float Progress() const override { return current ? current->Progress() : 0.0f; }
    bool IsLoading() const override { return loading; }
    bool IsLoaded() const override { return loaded; }
    bool IsError() const override { return error; }

    std::shared_ptr<IAsyncBundleLoader> current;
    std::optional<LifetimeDefinition> completionScope;
    bool loading = false, loaded = false, error = false;
  };

  void Load();
  void StartLoader();
  void LoaderCompleted(IAsyncBundleLoader& loader);
  void Completed(std::shared_ptr<BundleArchive> archive);

  Lifetime _lifetime;
  BundleSources _sources;
  UriBundle _bundle;
  AsyncBundleDependency _dependencies;
  AsyncBundleState _state = AsyncBundleState::Release;
  std::set<const void*> _owners;
  std::multiset<const void*> _kept;
  std::optional<LifetimeDefinition> _loadScope;
  std::shared_ptr<BundleArchive> _archive;
  LoaderInfo _loader;
  Signal<> _loadedSignal, _unloadedSignal, _failedSignal;
  // Keeps given out may outlive the bundle.
  std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

}  // namespace orbisk::assets
