// The loaders of one bundle, chosen by the form of its URI, each a routine of the given provider:
//   AsyncWWWBundleLoader              http:// or https://: the download cache (no request when the cached version
//                                     checks out), else HTTP; the bytes must give the bundle's hash, and are cached
//   AsyncStreamingAssetBundleLoader   a URI with ":/" (file:// or an absolute path), or a path below the local
//                                     bundle root; a missing file completes with no bundle
//   AsyncResourceBundleLoader         anything else: a built-in resource by that relative path; when there is none
//                                     its Next, a streaming-asset loader, tries the local bundle root
// A loader completes once per load, always after Load has returned; a load that fails logs "bundle not load from: "
// and the URI, and completes with no bundle.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "assets/bundles/bundle_archive.h"
#include "assets/bundles/bundle_download_cache.h"
#include "core/lifetime.h"
#include "core/signal.h"
#include "engine/http/http_client.h"
#include "engine/scene/routine_provider.h"

namespace orbisk::assets {

struct BundleSources {
  engine::IRoutineProvider* routines = nullptr;
  // Needed for bundles on a server only.
  engine::HttpClient* http = nullptr;
  std::optional<BundleDownloadCache> cache;
};

class IAsyncBundleLoader {
 public:
  using NextLoader = std::function<std::shared_ptr<IAsyncBundleLoader>()>;

  virtual ~IAsyncBundleLoader() = default;
  virtual void SubscribeOnComplete(const Lifetime& lifetime, std::function<void(IAsyncBundleLoader&)> listener) = 0;
  // Starts the load; a second call while a load runs starts nothing.
  virtual void Load(const std::string& url, const std::string& hash) = 0;
  virtual float Progress() const = 0;
  virtual bool IsLoading() const = 0;
  virtual bool IsLoaded() const = 0;
  // Stops a running load and lets go of the bundle.
  virtual void Unload(bool unloadAllLoadedObjects) = 0;
  // The opened bundle after a successful load, else null.
  virtual const std::shared_ptr<BundleArchive>& Bundle() const = 0;
  // Makes the loader to try when this one completes with no bundle; empty for none.
  NextLoader Next;
};

// What the three loaders share: the flags, the running routine and the completion signal. Made shared, so that a
// completion listener may let go of the loader it hears: the loader then goes once its routine has ended.
class AsyncBundleLoaderBase : public IAsyncBundleLoader, public std::enable_shared_from_this<AsyncBundleLoaderBase> {
 public:
  AsyncBundleLoaderBase(const Lifetime& lifetime, BundleSources sources, std::string bundleName);
  // Stops a running load.
  ~AsyncBundleLoaderBase() override;
  AsyncBundleLoaderBase(const AsyncBundleLoaderBase&) = delete;
  AsyncBundleLoaderBase& operator=(const AsyncBundleLoaderBase&) = delete;

  void SubscribeOnComplete(const Lifetime& lifetime, std::function<void(IAsyncBundleLoader&)> listener) override;
  void Load(const std::string& url, const std::string& hash) override;
  float Progress() const override { return *_progress; }
  bool IsLoading() const override { return _loading; }
  bool IsLoaded() const override { return _loaded; }
  void Unload(bool unloadAllLoadedObjects) override;
  const std::shared_ptr<BundleArchive>& Bundle() const override { return _bundle; }

 protected:
  // Fetches the bytes; nullopt for none (a failure logs itself, a missing file does not).
  virtual engine::Routine Fetch(std::string url, std::string hash, std::optional<std::vector<std::byte>>& bytes) = 0;

  const BundleSources& Sources() const noexcept { return _sources; }
  const std::string& BundleName() const noexcept { return _bundleName; }
  const Lifetime& RunLifetime() const noexcept { return _run->Lifetime(); }
  // Shared with transfers, which may report after the loader has gone.
  const std::shared_ptr<float>& ProgressCell() const noexcept { return _progress; }

 private:
  engine::Routine Run(std::string url, std::string hash);
  // Stops the routine and ends the transfers of the running load.
  void Stop();

  // Ends with the lifetime given, or with the loader.
  LifetimeDefinition _own;
  BundleSources _sources;
  std::string _bundleName;
  engine::RoutineHandle _routine;
  // The running load's transfers.
  std::optional<LifetimeDefinition> _run;
  std::shared_ptr<float> _progress = std::make_shared<float>(0);
  std::shared_ptr<BundleArchive> _bundle;
  bool _loading = false, _loaded = false, _unloaded = false;
  Signal<IAsyncBundleLoader&> _onComplete;
};

class AsyncWWWBundleLoader : public AsyncBundleLoaderBase {
 public:
  using AsyncBundleLoaderBase::AsyncBundleLoaderBase;

 protected:
  engine::Routine Fetch(std::string url, std::string hash, std::optional<std::vector<std::byte>>& bytes) override;
};

class AsyncStreamingAssetBundleLoader final : public AsyncWWWBundleLoader {
 public:
  using AsyncWWWBundleLoader::AsyncWWWBundleLoader;

  // A path without ":/" lies below the local bundle root; a URI with "://" other than a file is fetched as from a
  // server.
  void Load(const std::string& url, const std::string& hash) override;

 protected:
  engine::Routine Fetch(std::string url, std::string hash, std::optional<std::vector<std::byte>>& bytes) override;

 private:
  // A relative path that climbs out of the bundle root: nothing is read.
  bool _outside = false;
};

class AsyncResourceBundleLoader final : public AsyncBundleLoaderBase {
 public:
  // Its Next is a streaming-asset loader over the same sources.
  AsyncResourceBundleLoader(const Lifetime& lifetime, BundleSources sources, std::string bundleName);

 protected:
  engine::Routine Fetch(std::string url, std::string hash, std::optional<std::vector<std::byte>>& bytes) override;
};

// The loader for a bundle's URI, by the table above.
std::shared_ptr<IAsyncBundleLoader> MakeBundleLoader(const Lifetime& lifetime, const BundleSources& sources,
                                                     const std::string& bundleName, const std::string& uri);

}  // namespace orbisk::assets
