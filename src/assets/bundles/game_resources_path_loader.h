// Obtains the manifest and builds the bundle tables from it, once per run.
//
// The version root R is the bundle root with the version string put in for "{0}" (by default the local build's
// bundle folder, which the content server serves unchanged). Bundles are fetched from R + "Bundles/" + S + "/<name>/
// <hash>/<name>" and the manifest from R + S + "/manifest_binary.bytes", S being the platform sub-path. Unless
// `preferDownload` is set, the built-in copy of the manifest ("bundles/" + S + "/manifest_binary" among the built-in
// resources) is used when present. A manifest that cannot be had (no answer, an error status, bytes that no encoding
// reads, or no list) is logged and asked for again, waiting a little longer each time, up to a minute.
#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <string>

#include "assets/bundles/bundle_resource_provider.h"
#include "core/lifetime.h"
#include "core/signal.h"
#include "engine/http/http_client.h"
#include "engine/scene/routine_provider.h"

namespace orbisk::assets {

struct BundleSettings {
  static constexpr std::string_view PlatformSubPath = "desktop/png";
  static constexpr std::string_view ManifestFileName = "manifest_binary.bytes";

  // A URL (http:// or https://) or a local folder; "{0}" stands for the version. Empty: the local build's.
  std::string bundleRoot;
  std::string version;
  bool preferDownload = false;
  std::chrono::milliseconds firstRetryDelay = std::chrono::seconds(1);
  std::chrono::milliseconds maxRetryDelay = std::chrono::minutes(1);

  std::string VersionRoot() const;
  std::string BundleBase() const;
  std::string ManifestUrl() const;
};

class GameResourcesPathLoader {
 public:
  GameResourcesPathLoader(const Lifetime& lifetime, BundleSettings settings, engine::IRoutineProvider& routines,
                          engine::HttpClient* http);

  bool Loaded() const noexcept { return _result != nullptr; }
  const std::shared_ptr<const IBundleResourceProvider>& Result() const noexcept { return _result; }
  // Calls at once when loaded, else once when the tables are built.
  void SubscribeOnLoaded(const Lifetime& lifetime, std::function<void()> listener);
  const BundleSettings& Settings() const noexcept { return _settings; }
  // How many times the manifest was asked for and could not be had.
  int Failures() const noexcept { return _failures; }

 private:
  bool TakeManifest(std::span<const std::byte> bytes, const std::string& from);
  friend engine::Routine DownloadManifest(GameResourcesPathLoader& loader, Lifetime lifetime);

  Lifetime _lifetime;
  BundleSettings _settings;
  engine::HttpClient* _http;
  std::shared_ptr<const IBundleResourceProvider> _result;
  Signal<> _loaded;
  int _failures = 0;
};

}  // namespace orbisk::assets
