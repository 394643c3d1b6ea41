#include "assets/bundles/bundle_resource_provider.h"

#include <algorithm>

#include "assets/bundles/bundle_names.h"
#include "core/log.h"

namespace orbisk::assets {
namespace {

bool Usable(const Resource& resource) {
  if (!resource.Name || !resource.Bundle || !resource.Hash) {
    Log::Error("[BundleManager] - A manifest entry without name, bundle or hash is left out: " +
               resource.Name.value_or(resource.Bundle.value_or("?")));
    return false;
  }
  if (!IsValidBundleName(*resource.Bundle) || !IsValidBundleHash(*resource.Hash)) {
    Log::Error("[BundleManager] - A manifest entry with an invalid bundle name or hash is left out: " + *resource.Name);
    return false;
  }
  return true;
}

}  // namespace

BundleResourceProvider::UriFormat BundleResourceProvider::DefaultFormat(std::string basePath) {
  return [basePath = std::move(basePath)](const Resource& resource) {
    const auto& bundle = resource.Bundle.value_or("");
    return Join(basePath, bundle + "/" + resource.Hash.value_or("") + "/" + bundle);
  };
}

std::string BundleResourceProvider::Join(const std::string& first, const std::string& second) {
  if (first.empty() || first.ends_with('/')) return first + second;
  return first + "/" + second;
}

BundleResourceProvider::BundleResourceProvider(const ResourceContainer& container, const UriFormat& uriFormat) {
  if (!container.list) return;
  std::vector<const Resource*> usable;
  for (const auto& resource : *container.list) {
    if (Usable(resource)) usable.push_back(&resource);
  }
  // The first resource of each bundle speaks for it.
  std::map<std::string, const Resource*> first;
  for (const Resource* resource : usable) {
    if (first.try_emplace(*resource->Bundle, resource).second) {
      _bundles[*resource->Bundle] =
          std::make_unique<UriBundle>(UriBundle{*resource->Bundle, *resource->Hash, uriFormat(*resource), {}});
    }
  }
  for (auto& [name, bundle] : _bundles) {
    const Resource& speaker = *first.at(name);
    if (!speaker.Dependencies) continue;
    for (const auto& dependency : *speaker.Dependencies) {
      auto found = dependency ? _bundles.find(*dependency) : _bundles.end();
      if (found == _bundles.end()) {
        Log::Error("[BundleManager] - Bundle " + name + " depends on " + dependency.value_or("null") +
                   ", which the manifest does not list");
        continue;
      }
      bundle->Dependencies.push_back(found->second.get());
    }
  }
  for (const Resource* resource : usable) {
    auto [it, added] = _resources.insert_or_assign(
        *resource->Name,
        UriResource{*resource->Name, resource->Type(), uriFormat(*resource), _bundles.at(*resource->Bundle).get()});
    if (added) _order.push_back(*resource->Name);
  }
}

const UriResource* BundleResourceProvider::GetResource(const std::string& name) const {
  auto it = _resources.find(name);
  return it == _resources.end() ? nullptr : &it->second;
}

const UriBundle* BundleResourceProvider::GetBundle(const std::string& name) const {
  auto it = _bundles.find(name);
  return it == _bundles.end() ? nullptr : it->second.get();
}

std::vector<const UriResource*> BundleResourceProvider::Resources() const {
  std::vector<const UriResource*> all;
  all.reserve(_order.size());
  for (const auto& name : _order) all.push_back(&_resources.at(name));
  return all;
}

}  // namespace orbisk::assets
