/*
 * Makes bundles on demand and keeps them by URI, so two manifest entries that share a URI share
 * one AsyncBundle. Get calls itself for the dependencies, so the first request for a bundle builds
 * everything it reaches.
 */
#include "assets/bundles/async_bundle_manager.h"

namespace orbisk::assets {

AsyncBundleManager::AsyncBundleManager(const Lifetime& lifetime, BundleSources sources)
    : _lifetime(lifetime), _sources(std::move(sources)) {}

AsyncBundle& AsyncBundleManager::Get(const IUriBundle& bundle) {
  if (auto it = _bundles.find(bundle.Uri()); it != _bundles.end()) return *it->second;
  // Entered before its dependencies are made, so that a cycle finds it.
  auto& entry = _bundles[bundle.Uri()];
  entry = std::make_unique<AsyncBundle>(_lifetime, _sources, bundle);
  // Refers to the heap object, which stays in place while the nested Get calls add entries to the
  // map.
  AsyncBundle& made = *entry;
  for (const IUriBundle* dependency : bundle.Dependencies()) {
    if (dependency->Uri() != bundle.Uri()) made.Dependencies().Add(Get(*dependency));
  }
  return made;
}

std::vector<AsyncBundle*> AsyncBundleManager::Bundles() const {
  std::vector<AsyncBundle*> all;
  all.reserve(_bundles.size());
  for (const auto& [uri, bundle] : _bundles) all.push_back(bundle.get());
  return all;
}

}  // namespace orbisk::assets
