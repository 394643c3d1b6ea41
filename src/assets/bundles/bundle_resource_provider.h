// The manifest turned into tables: resource name to resource, bundle name to bundle with its URI and dependencies.
//
// Only the first resource of a bundle supplies its hash and dependencies. Entries that cannot be fetched safely are
// left out and logged: a resource without a name or bundle, or a bundle whose name or hash is not valid (see
// bundle_names.h). A dependency on a bundle that the manifest does not list is dropped, with a log.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "assets/bundles/resource_container.h"
#include "assets/bundles/uri_bundle.h"

namespace orbisk::assets {

class IBundleResourceProvider {
 public:
  virtual ~IBundleResourceProvider() = default;
  virtual const UriResource* GetResource(const std::string& name) const = 0;
  virtual const UriBundle* GetBundle(const std::string& name) const = 0;
  virtual std::vector<const UriResource*> Resources() const = 0;
};

class BundleResourceProvider final : public IBundleResourceProvider {
 public:
  using UriFormat = std::function<std::string(const Resource&)>;

  // The base joined with "name/hash/name".
  static UriFormat DefaultFormat(std::string basePath);
  // Joins two parts with one "/" unless the first already ends in one (or is empty).
  static std::string Join(const std::string& first, const std::string& second);

  BundleResourceProvider(const ResourceContainer& container, const UriFormat& uriFormat);

  const UriResource* GetResource(const std::string& name) const override;
  const UriBundle* GetBundle(const std::string& name) const override;
  std::vector<const UriResource*> Resources() const override;

 private:
  std::map<std::string, std::unique_ptr<UriBundle>> _bundles;
  std::map<std::string, UriResource> _resources;
  std::vector<std::string> _order;
};

}  // namespace orbisk::assets
