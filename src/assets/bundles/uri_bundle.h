// One bundle of the manifest with where to fetch it. Dependencies point into the same provider's table, which owns
// every entry; a cycle between bundles is a cycle of plain pointers and is never followed without a visited set.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "assets/bundles/resource_container.h"

namespace orbisk::assets {

// What a loader needs to know of a bundle: its name, the hash of its version, where it is fetched from, and the
// bundles it needs loaded first, in the manifest's order.
class IUriBundle {
 public:
  virtual ~IUriBundle() = default;
  virtual const std::string& Name() const = 0;
  virtual const std::string& Hash() const = 0;
  virtual const std::string& Uri() const = 0;
  virtual const std::vector<const IUriBundle*>& Dependencies() const = 0;
};

class UriBundle final : public IUriBundle {
 public:
  UriBundle(std::string name, std::string hash, std::string uri, std::vector<const IUriBundle*> dependencies = {})
      : _name(std::move(name)), _hash(std::move(hash)), _uri(std::move(uri)), _dependencies(std::move(dependencies)) {}

  const std::string& Name() const override { return _name; }
  const std::string& Hash() const override { return _hash; }
  const std::string& Uri() const override { return _uri; }
  const std::vector<const IUriBundle*>& Dependencies() const override { return _dependencies; }
  void AddDependency(const IUriBundle& bundle) { _dependencies.push_back(&bundle); }

 private:
  std::string _name, _hash, _uri;
  std::vector<const IUriBundle*> _dependencies;
};

struct UriResource {
  std::string Name;
  BundleResourceType ResourceType = BundleResourceType::Sprite;
  std::string Uri;
  const UriBundle* Bundle = nullptr;
};

}  // namespace orbisk::assets
