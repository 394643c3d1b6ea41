/*
 * Loads a bundle in a single routine and hands the archive to a callback, with null for a load
 * that failed. Web URIs go through the cache and then HTTP, others are read from disk, and both
 * paths meet where the bytes are opened. The caller follows the load through the returned progress
 * cell, which the routine and the transfer write to.
 */
#include "assets/bundles/bundle_loader.h"
#include "assets/bundles/file_bytes.h"

#include <filesystem>

#include "assets/bundles/content_root.h"
#include "core/errors.h"
#include "core/log.h"
#include "engine/scene/task_await.h"

namespace orbisk::assets {
namespace {

using Bytes = std::optional<std::vector<std::byte>>;

bool IsWeb(const std::string& uri) { return uri.starts_with("http://") || uri.starts_with("https://"); }

Bytes ReadLocal(const std::string& uri) {
  if (uri.starts_with("file://")) return ReadFileBytes(uri.substr(7));
  const std::filesystem::path path(uri);
  if (path.is_absolute()) return ReadFileBytes(path);
  // A relative path must stay below the roots it is read from.
  for (const auto& part : path) {
    if (part == "..") return std::nullopt;
  }
  // Built-in resources come first, so a file there hides one of the same relative path below the
  // bundle root.
  if (auto bytes = ReadFileBytes(ContentRoot::Resources() / path)) return bytes;
  return ReadFileBytes(ContentRoot::Bundles() / path);
}

// The parameters are taken by value because the routine resumes after Load has returned, when
// references to the caller's arguments might dangle.
engine::Routine Run(BundleSources sources, Lifetime lifetime, UriBundle bundle, BundleLoader::Complete complete,
                    std::shared_ptr<float> progress) {
  Bytes bytes;
  // Puts the work off by a frame, so complete does not run before the caller has the progress
  // cell.
  co_await engine::NextFrame{};
  if (!IsWeb(bundle.Uri)) {
    bytes = ReadLocal(bundle.Uri);
  } else {
    if (sources.cache) bytes = sources.cache->Read(bundle.Name, bundle.Hash);
    if (!bytes) {
      if (!sources.http) throw InvalidOperationError("No HTTP client to fetch " + bundle.Uri);
      auto task =
          sources.http->Send(lifetime, engine::HttpRequest::Get(bundle.Uri), [progress](const engine::HttpProgress& p) {
            // A reply without a length leaves the progress at 0 until the load ends; 300 of 1200
            // bytes gives 0.25.
            if (p.Total && *p.Total > 0) *progress = float(p.Received) / float(*p.Total);
          });
      engine::HttpResponse response = co_await task;
      if (!response.Ok()) {
        Log::Error("[BundleManager] - bundle not load from: " + bundle.Uri + " (" + response.Describe() + ")");
      } else if (!BundleDownloadCache::Matches(response.Bytes(), bundle.Hash)) {
        Log::Error("[BundleManager] - bundle not load from: " + bundle.Uri + " (its bytes do not match its hash)");
      } else {
        // Copied out of the response, as Open below needs a vector it can take over.
        bytes.emplace(response.Bytes().begin(), response.Bytes().end());
        if (sources.cache) sources.cache->Store(bundle.Name, bundle.Hash, *bytes);
      }
    }
  }
  std::shared_ptr<BundleArchive> archive;
  if (bytes) {
    try {
      archive = BundleArchive::Open(std::move(*bytes));
    } catch (const DataError& error) {
      Log::Error("[BundleManager] - bundle not load from: " + bundle.Uri + " (" + error.what() + ")");
    }
  } else if (!IsWeb(bundle.Uri)) {
    Log::Error("[BundleManager] - bundle not load from: " + bundle.Uri);
  }
  *progress = 1;
  // Comes last, so the callback already finds the progress at 1, after a failure too.
  complete(std::move(archive));
}

}  // namespace

std::shared_ptr<const float> BundleLoader::Load(const BundleSources& sources, const Lifetime& lifetime,
                                                const UriBundle& bundle, Complete complete) {
  auto progress = std::make_shared<float>(0);
  // Carries over just the name, hash and URI, which are all that Run uses.
  UriBundle copy{bundle.Name, bundle.Hash, bundle.Uri, {}};
  auto routine = sources.routines->StartRoutine(Run(sources, lifetime, std::move(copy), std::move(complete), progress));
  // Ending the lifetime during the load stops the routine, and complete is then not called.
  lifetime.AddAction([routine] { routine.Stop(); });
  return progress;
}

}  // namespace orbisk::assets
