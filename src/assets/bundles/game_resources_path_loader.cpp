/*
 * Derives the addresses of the bundles and the manifest from the settings, then obtains the
 * manifest and turns it into lookup tables. The constructor tries the built-in copy first; when
 * that is skipped or fails, it starts a routine that asks the manifest address until the answer
 * reads. Both ways end in TakeManifest, which stores the tables before it fires the loaded signal,
 * so listeners already find the loader loaded.
 */
#include "assets/bundles/game_resources_path_loader.h"
#include "core/whole_file.h"

#include <algorithm>

#include "assets/bundles/bundle_manifest_serializer.h"
#include "assets/bundles/bundle_urls.h"
#include "assets/bundles/content_root.h"
#include "core/errors.h"
#include "core/log.h"
#include "engine/scene/task_await.h"

namespace orbisk::assets {
namespace {

// Empty stays empty, since a lone slash would name the root of the file system.
std::string WithSlash(std::string path) {
  if (!path.empty() && !path.ends_with('/')) path += '/';
  return path;
}

bool IsWeb(const std::string& url) { return url.starts_with("http://") || url.starts_with("https://"); }

}  // namespace

std::string BundleUrls::CombinePath(std::initializer_list<std::string_view> parts) {
  std::string path;
  for (const auto part : parts) path = BundleResourceProvider::Join(path, std::string(part));
  return path;
}

// Replaces the first "{0}" alone. A root of "/srv/{0}" with version "7" gives "/srv/7/", so
// callers can append to the result without adding a slash.
std::string BundleUrls::GetCloudManifestUrl(const BundleSettings& settings) {
  std::string root = settings.bundleRoot.empty() ? ContentRoot::Bundles().string() : settings.bundleRoot;
  if (auto at = root.find("{0}"); at != std::string::npos) root.replace(at, 3, settings.version);
  return WithSlash(root);
}

// Trims white space at both ends, so a final line break in the file does no harm: "  live\n" gives
// "live/". A file of nothing but white space counts as no file.
std::string BundleUrls::BundlesRootFolder() {
  const auto named = ReadWholeFile<std::vector<std::byte>>(ContentRoot::Resources() / BundlesRootResource);
  if (!named) return {};
  const std::string text(reinterpret_cast<const char*>(named->data()), named->size());
  const auto first = text.find_first_not_of(" \t\r\n");
  if (first == std::string::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1) + "/";
}

std::string BundleSettings::VersionRoot() const { return BundleUrls::GetCloudManifestUrl(*this); }

std::string BundleSettings::BundleBase() const {
  return BundleResourceProvider::Join(BundleUrls::GetCloudBundlesRootUrl(*this), BundleUrls::GetBundlesSubUrl());
}

// With R "/srv/7/" and a "bundlesroot" text of "live" this gives
// "/srv/7/live/desktop/png/manifest_binary.bytes"; the extra folder applies to the manifest and
// not to BundleBase.
std::string BundleSettings::ManifestUrl() const {
  return VersionRoot() + BundleUrls::BundlesRootFolder() + BundleUrls::GetBundlesSubUrl() + "/" +
         std::string(ManifestFileName);
}

// Loops until TakeManifest accepts an answer. It keeps a reference to the loader across its waits,
// so it has to be stopped before the loader goes away.
engine::Routine DownloadManifest(GameResourcesPathLoader& loader, Lifetime lifetime) {
  const std::string url = loader._settings.ManifestUrl();
  auto delay = loader._settings.firstRetryDelay;
  while (true) {
    std::optional<std::vector<std::byte>> bytes;
    std::string problem = "not found";
    if (IsWeb(url)) {
      // Leaves the loop by throwing, since waiting would not supply a client. A null client is
      // fine for a local address.
      if (!loader._http) throw InvalidOperationError("No HTTP client to fetch the manifest from " + url);
      auto task = loader._http->Send(lifetime, engine::HttpRequest::Get(url));
      engine::HttpResponse response = co_await task;
      if (response.Ok()) {
        bytes.emplace(response.Bytes().begin(), response.Bytes().end());
      } else {
        problem = response.Describe();
      }
    } else {
      bytes = ReadWholeFile<std::vector<std::byte>>(url.starts_with("file://") ? url.substr(7) : url);
    }
    if (bytes) {
      if (loader.TakeManifest(*bytes, url)) co_return;
      problem = "no encoding reads it";
    }
    ++loader._failures;
    std::string message = "[BundleManager] - The manifest could not be had from ";
    message.append(url).append(" (").append(problem).append("); asking again in ");
    message.append(std::to_string(delay.count())).append(" ms");
    Log::Error(message);
    co_await engine::WaitRealSeconds{std::chrono::duration<double>(delay).count()};
    // With the default settings the waits run 1, 2, 4, 8, 16 and 32 seconds, then 60 each time, as
    // 64 is cut to the maximum.
    delay = std::min(delay * 2, loader._settings.maxRetryDelay);
  }
}

GameResourcesPathLoader::GameResourcesPathLoader(const Lifetime& lifetime, BundleSettings settings,
                                                 engine::IRoutineProvider& routines, engine::HttpClient* http)
    : _lifetime(lifetime), _settings(std::move(settings)), _http(http), _loaded(lifetime) {
  if (!_settings.preferDownload) {
    const auto builtIn = ContentRoot::Resources() / "bundles" / BundleSettings::PlatformSubPath / "manifest_binary";
    Log::Message("GameResourcesPathLoader => InitForGame  manifest = " + builtIn.string());
    // Success here returns before any routine starts. A missing or unreadable built-in copy falls
    // through to the download.
    if (auto bytes = ReadWholeFile<std::vector<std::byte>>(builtIn); bytes && TakeManifest(*bytes, builtIn.string()))
      return;
  }
  // The development path speaks of itself only in a run that asked for it (a debug run does).
  if (_settings.preferDownload)
    Log::Message("GameResourcesPathLoader => InitForDev  manifest = " + _settings.ManifestUrl());
  auto routine = routines.StartRoutine(DownloadManifest(*this, lifetime));
  // Ties the download to the lifetime, so a pending retry ends with it.
  lifetime.AddAction([routine] { routine.Stop(); });
}

bool GameResourcesPathLoader::TakeManifest(std::span<const std::byte> bytes, const std::string& from) {
  auto container = BundleManifestSerializer::Deserialize(bytes);
  // A container without a list is refused, while a list that is present but empty is accepted.
  if (!container || !container->list) {
    Log::Warning("[BundleManager] - The manifest from " + from + " does not read");
    return false;
  }
  _result = std::make_shared<BundleResourceProvider>(*container,
                                                     BundleResourceProvider::DefaultFormat(_settings.BundleBase()));
  _loaded.Fire();
  return true;
}

void GameResourcesPathLoader::SubscribeOnLoaded(const Lifetime& lifetime, std::function<void()> listener) {
  // The signal has already fired by then, so a late subscriber has to be called directly or it
  // would wait for good.
  if (Loaded()) {
    listener();
    return;
  }
  _loaded.Subscribe(lifetime, std::move(listener));
}

}  // namespace orbisk::assets
