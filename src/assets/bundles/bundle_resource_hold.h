// Holds the bundle of one resource while its owner wants it: waits for the resource's path, retains the bundle in a
// load scope, hands the opened bundle to `loaded` once it is ready, and lets it go on Stop or when the bundle is
// unloaded. The shared part of the loaders of sprites and clips.
#pragma once

#include <functional>
#include <optional>

#include "assets/bundles/async_bundle_manager.h"
#include "assets/bundles/resource_path.h"

namespace orbisk::assets {

class BundleResourceHold {
 public:
  struct Handlers {
    // Whether the owner still wants the bundle when the path becomes ready.
    std::function<bool()> wanted;
    std::function<void(const BundleArchive&)> loaded;
    // The manifest does not list the resource, or its bundle failed to load.
    std::function<void(const std::string& why)> failed;
    // The hold ended (Stop, or the bundle went away); the owner drops what it took out.
    std::function<void()> stopped;
  };

  BundleResourceHold(const Lifetime& lifetime, IResourcePath& path, AsyncBundleManager& bundles, Handlers handlers);
  BundleResourceHold(const BundleResourceHold&) = delete;
  BundleResourceHold& operator=(const BundleResourceHold&) = delete;

  void Start();
  void Stop();
  bool IsHolding() const noexcept { return _scope.has_value(); }

 private:
  void Hold();

  Lifetime _lifetime;
  IResourcePath& _path;
  AsyncBundleManager& _bundles;
  Handlers _handlers;
  std::optional<LifetimeDefinition> _scope;
  bool _waitingForPath = false;
};

}  // namespace orbisk::assets
