// Fetches the bytes of one bundle and opens them, as a routine of the given provider, by the form of its URI:
//   http:// or https://   through the download cache (no request when the cached version checks out), else HTTP;
//                         the downloaded bytes must give the bundle's hash, and are cached when they do
//   file:// or absolute   a file
//   anything else         a built-in resource by that relative path, else a file below the local bundle root
// Failures are logged ("bundle not load from: " and the URI) and complete with no bundle.
#pragma once

#include <functional>
#include <memory>

#include "assets/bundles/bundle_archive.h"
#include "assets/bundles/bundle_download_cache.h"
#include "assets/bundles/uri_bundle.h"
#include "core/lifetime.h"
#include "engine/http/http_client.h"
#include "engine/scene/routine_provider.h"

namespace orbisk::assets {

struct BundleSources {
  engine::IRoutineProvider* routines = nullptr;
  // Needed for bundles on a server only.
  engine::HttpClient* http = nullptr;
  std::optional<BundleDownloadCache> cache;
};

class BundleLoader {
 public:
  using Complete = std::function<void(std::shared_ptr<BundleArchive>)>;

  // Loads `bundle`; `complete` runs once on the main thread, always after this call has returned, unless `lifetime`
  // ends first, which stops the transfer. The returned progress goes from 0 to 1.
  static std::shared_ptr<const float> Load(const BundleSources& sources, const Lifetime& lifetime,
                                           const UriBundle& bundle, Complete complete);
};

}  // namespace orbisk::assets
