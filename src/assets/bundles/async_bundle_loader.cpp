/*
 * Runs one bundle load as a routine: Load starts Run, Run awaits the derived class's Fetch for the
 * bytes, opens them as an archive and fires the completion signal. Failure is told by a null
 * Bundle, not by IsLoaded, which turns true either way. Two nested lifetimes bound the work: one
 * for the loader and, inside it, one for each load, which ends the load's transfers.
 */
#include "assets/bundles/async_bundle_loader.h"

#include <filesystem>
#include <utility>

#include "assets/bundles/content_root.h"
#include "core/errors.h"
#include "core/log.h"
#include "core/whole_file.h"
#include "engine/scene/task_await.h"

namespace orbisk::assets {
namespace {

using Bytes = std::optional<std::vector<std::byte>>;

bool IsWeb(const std::string& uri) { return uri.starts_with("http://") || uri.starts_with("https://"); }

void LogNotLoaded(const std::string& url, const std::string& why) {
  Log::Error("[BundleManager] - bundle not load from: " + url + (why.empty() ? "" : " (" + why + ")"));
}

// A relative path below `root`; nullopt for one that climbs out of it.
std::optional<std::filesystem::path> Below(const std::filesystem::path& root, const std::string& relative) {
  const std::filesystem::path path(relative);
  // Any ".." part is refused, even in "a/../b", which would stay inside. Joining an absolute path
  // would discard root, so both callers sort those out first.
  for (const auto& part : path) {
    if (part == "..") return std::nullopt;
  }
  return root / path;
}

}  // namespace

AsyncBundleLoaderBase::AsyncBundleLoaderBase(const Lifetime& lifetime, BundleSources sources, std::string bundleName)
    : _own(Lifetimes::Define(lifetime)),
      _sources(std::move(sources)),
      _bundleName(std::move(bundleName)),
      _onComplete(_own.Lifetime()) {
  // Ending the given lifetime thus stops a running load, and so does the destructor, which
  // terminates _own.
  _own.Lifetime().AddAction([this] { Stop(); });
}

AsyncBundleLoaderBase::~AsyncBundleLoaderBase() { _own.Terminate(); }

void AsyncBundleLoaderBase::SubscribeOnComplete(const Lifetime& lifetime,
                                                std::function<void(IAsyncBundleLoader&)> listener) {
  _onComplete.Subscribe(lifetime, std::move(listener));
}

void AsyncBundleLoaderBase::Load(const std::string& url, const std::string& hash) {
  if (_run || _own.Lifetime().IsTerminated()) return;
  // Must be set before the routine starts, because Fetch reaches its transfer lifetime through
  // _run.
  _run.emplace(Lifetimes::Define(_own.Lifetime(), _bundleName));
  _unloaded = false;
  _loading = true;
  _routine = _sources.routines->StartRoutine(Run(url, hash));
}

engine::Routine AsyncBundleLoaderBase::Run(std::string url, std::string hash) {
  // Waiting a frame first keeps completion from firing inside Load, so a caller may subscribe
  // after calling it.
  co_await engine::NextFrame{};
  // A bundle still open from an earlier load is kept: loading again fetches nothing and only
  // completes once more.
  if (!_bundle) {
    _loaded = false;
    *_progress = 0;
    Bytes bytes;
    co_await Fetch(url, hash, bytes);
    if (bytes) {
      try {
        _bundle = BundleArchive::Open(std::move(*bytes));
      } catch (const DataError& error) {
        // Bytes that are no archive leave _bundle null, and the load goes on to complete like any
        // other.
        LogNotLoaded(url, error.what());
      }
    }
  }
  *_progress = 1;
  _loading = false;
  _loaded = true;
  // The handle and the run are cleared before the signal fires. A listener that calls Unload then
  // does not stop the routine it is being called from, and one that calls Load is not turned away
  // as a second call.
  _routine = {};
  if (auto run = std::exchange(_run, std::nullopt)) run->Terminate();
  // A listener may let go of this loader (for its Next): the routine holds it until the routine ends.
  const auto self = shared_from_this();
  _onComplete.Fire(*this);
}

void AsyncBundleLoaderBase::Stop() {
  // Exchanged out first, so a nested call to Stop finds nothing left to stop.
  if (_routine) std::exchange(_routine, {}).Stop();
  if (auto run = std::exchange(_run, std::nullopt)) run->Terminate();
}

void AsyncBundleLoaderBase::Unload(bool unloadAllLoadedObjects) {
  (void)unloadAllLoadedObjects;  // what was taken out of the bundle holds itself; the bytes go with the bundle
  Stop();
  _bundle.reset();
  _loaded = false;
  _loading = false;
  _unloaded = true;
  *_progress = 0;
}

engine::Routine AsyncWWWBundleLoader::Fetch(std::string url, std::string hash, Bytes& bytes) {
  // Read has already checked the bytes against the hash, so a hit ends here without needing an
  // HTTP client.
  if (Sources().cache) bytes = Sources().cache->Read(BundleName(), hash);
  if (bytes) co_return;
  if (!Sources().http) throw InvalidOperationError("No HTTP client to fetch " + url);
  // The callback captures this shared cell and not the loader, so a late report still has
  // somewhere to write.
  auto progress = ProgressCell();
  auto task =
      Sources().http->Send(RunLifetime(), engine::HttpRequest::Get(url), [progress](const engine::HttpProgress& p) {
        // Without a known, non-zero total the progress stays as it is; 512 of 2048 bytes gives
        // 0.25.
        if (p.Total && *p.Total > 0) *progress = float(p.Received) / float(*p.Total);
      });
  engine::HttpResponse response = co_await task;
  if (!response.Ok()) {
    LogNotLoaded(url, response.Describe());
  } else if (!BundleDownloadCache::Matches(response.Bytes(), hash)) {
    // Checked before storing, so mismatched bytes reach neither the cache nor the caller.
    LogNotLoaded(url, "its bytes do not match its hash");
  } else {
    bytes.emplace(response.Bytes().begin(), response.Bytes().end());
    if (Sources().cache) Sources().cache->Store(BundleName(), hash, *bytes);
  }
}

void AsyncStreamingAssetBundleLoader::Load(const std::string& url, const std::string& hash) {
  // URIs and absolute paths go on unchanged; only a relative path is placed below the bundle root.
  if (url.find(":/") != std::string::npos || std::filesystem::path(url).is_absolute()) {
    AsyncWWWBundleLoader::Load(url, hash);
    return;
  }
  const auto path = Below(ContentRoot::Bundles(), url);
  _outside = !path;
  // For a path that climbs out, the original url is passed on so that the log names what was asked
  // for. Fetch sees _outside and reads nothing.
  AsyncWWWBundleLoader::Load(path ? path->string() : url, hash);
}

engine::Routine AsyncStreamingAssetBundleLoader::Fetch(std::string url, std::string hash, Bytes& bytes) {
  if (IsWeb(url)) {
    co_await AsyncWWWBundleLoader::Fetch(std::move(url), std::move(hash), bytes);
    co_return;
  }
  if (_outside) {
    LogNotLoaded(url, "it lies outside the bundle root");
    co_return;
  }
  bytes = ReadWholeFile<std::vector<std::byte>>(url.starts_with("file://") ? url.substr(7) : url);
  if (!bytes) LogNotLoaded(url, {});
}

AsyncResourceBundleLoader::AsyncResourceBundleLoader(const Lifetime& lifetime, BundleSources sources,
                                                     std::string bundleName)
    : AsyncBundleLoaderBase(lifetime, std::move(sources), std::move(bundleName)) {
  // Captures copies instead of this, so the factory does not depend on the loader that carries it.
  Next = [lifetime, sources = Sources(), name = BundleName()] {
    return std::make_shared<AsyncStreamingAssetBundleLoader>(lifetime, sources, name);
  };
}

engine::Routine AsyncResourceBundleLoader::Fetch(std::string url, std::string hash, Bytes& bytes) {
  (void)hash;
  // Finding nothing is not logged here, since Next still has the bundle root to try.
  if (std::filesystem::path(url).is_absolute()) co_return;
  if (const auto path = Below(ContentRoot::Resources(), url)) bytes = ReadWholeFile<std::vector<std::byte>>(*path);
}

std::shared_ptr<IAsyncBundleLoader> MakeBundleLoader(const Lifetime& lifetime, const BundleSources& sources,
                                                     const std::string& bundleName, const std::string& uri) {
  if (IsWeb(uri)) return std::make_shared<AsyncWWWBundleLoader>(lifetime, sources, bundleName);
  if (uri.find(":/") != std::string::npos)
    return std::make_shared<AsyncStreamingAssetBundleLoader>(lifetime, sources, bundleName);
  return std::make_shared<AsyncResourceBundleLoader>(lifetime, sources, bundleName);
}

}  // namespace orbisk::assets
