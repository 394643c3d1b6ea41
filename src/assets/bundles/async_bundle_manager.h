// One AsyncBundle per bundle URI for the manager's whole life.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "assets/bundles/async_bundle.h"
#include "assets/bundles/async_bundle_loader.h"
#include "assets/bundles/uri_bundle.h"
#include "core/lifetime.h"

namespace orbisk::assets {

class AsyncBundleManager {
 public:
  AsyncBundleManager(const Lifetime& lifetime, BundleSources sources);
  AsyncBundleManager(const AsyncBundleManager&) = delete;
  AsyncBundleManager& operator=(const AsyncBundleManager&) = delete;

  // The bundle of an entry of the manifest's tables, made with its dependencies on first demand. A bundle that
  // names itself as a dependency does not list itself.
  AsyncBundle& Get(const IUriBundle& bundle);
  std::vector<AsyncBundle*> Bundles() const;

 private:
  Lifetime _lifetime;
  BundleSources _sources;
  std::map<std::string, std::unique_ptr<AsyncBundle>> _bundles;
};

}  // namespace orbisk::assets
