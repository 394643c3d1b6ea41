/*
 * Builds the lookup tables in the constructor, in passes: filter the entries, make one bundle for
 * each bundle name, link dependencies, then make the resources. The order matters, since
 * dependencies and resources refer to bundles that have to exist by then. Afterwards the getters
 * only read the tables, and the lookups by name return null for an unknown one.
 */
#include "assets/bundles/bundle_resource_provider.h"

#include <algorithm>
#include <optional>

#include "assets/bundles/bundle_names.h"
#include "core/log.h"

namespace orbisk::assets {
namespace {

// A manifest entry with the name, bundle and hash that every usable one has.
struct UsableResource {
  const Resource* resource;
  const std::string* name;
  const std::string* bundle;
  const std::string* hash;
};

// The result points into the entry's optionals, so it is valid only while the container lives; the
// constructor uses it up before returning.
std::optional<UsableResource> Usable(const Resource& resource) {
  const auto& name = resource.Name;
  const auto& bundle = resource.Bundle;
  const auto& hash = resource.Hash;
  if (!name || !bundle || !hash) {
    Log::Error("[BundleManager] - A manifest entry without name, bundle or hash is left out: " +
               name.value_or(bundle.value_or("?")));
    return std::nullopt;
  }
  if (!IsValidBundleName(*bundle) || !IsValidBundleHash(*hash)) {
    Log::Error("[BundleManager] - A manifest entry with an invalid bundle name or hash is left out: " + *name);
    return std::nullopt;
  }
  return UsableResource{&resource, &*name, &*bundle, &*hash};
}

}  // namespace

BundleResourceProvider::UriFormat BundleResourceProvider::DefaultFormat(std::string basePath) {
  return [basePath = std::move(basePath)](const Resource& resource) {
    const auto& bundle = resource.Bundle.value_or("");
    return Join(basePath, bundle + "/" + resource.Hash.value_or("") + "/" + bundle);
  };
}

std::string BundleResourceProvider::Join(const std::string& first, const std::string& second) {
  // An empty first part adds no slash, as "/ui/x" would be an absolute path where "ui/x" is
  // relative.
  if (first.empty() || first.ends_with('/')) return first + second;
  return first + "/" + second;
}

BundleResourceProvider::BundleResourceProvider(const ResourceContainer& container, const UriFormat& uriFormat) {
  if (!container.list) return;
  std::vector<UsableResource> usable;
  for (const auto& resource : *container.list) {
    if (auto checked = Usable(resource)) usable.push_back(*checked);
  }
  // The first resource of each bundle speaks for it.
  std::map<std::string, const Resource*> first;
  for (const UsableResource& entry : usable) {
    // try_emplace keeps the earlier entry: of two resources in "ui" with different hashes, the
    // bundle takes the first one's hash and URI.
    if (first.try_emplace(*entry.bundle, entry.resource).second) {
      _bundles[*entry.bundle] = std::make_unique<UriBundle>(*entry.bundle, *entry.hash, uriFormat(*entry.resource));
    }
  }
  for (auto& [name, bundle] : _bundles) {
    const Resource& speaker = *first.at(name);
    if (!speaker.Dependencies) continue;
    for (const auto& dependency : *speaker.Dependencies) {
      // All bundles exist by now, so one may depend on a bundle listed later. A null dependency
      // takes the same path as an unlisted name.
      auto found = dependency ? _bundles.find(*dependency) : _bundles.end();
      if (found == _bundles.end()) {
        Log::Error("[BundleManager] - Bundle " + name + " depends on " + dependency.value_or("null") +
                   ", which the manifest does not list");
        continue;
      }
      bundle->AddDependency(*found->second);
    }
  }
  for (const UsableResource& entry : usable) {
    // A repeated name replaces the earlier resource but keeps its place in the order: a, b, a
    // gives a, b with the data of the second a.
    auto [it, added] = _resources.insert_or_assign(
        *entry.name,
        UriResource{*entry.name, entry.resource->Type(), uriFormat(*entry.resource), _bundles.at(*entry.bundle).get()});
    if (added) _order.push_back(*entry.name);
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
