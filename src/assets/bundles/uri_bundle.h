// One bundle of the manifest with where to fetch it. Dependencies point into the same provider's table, which owns
// every entry; a cycle between bundles is a cycle of plain pointers and is never followed without a visited set.
#pragma once

#include <string>
#include <vector>

#include "assets/bundles/resource_container.h"

namespace orbisk::assets {

struct UriBundle {
  std::string Name;
  std::string Hash;
  std::string Uri;
  std::vector<const UriBundle*> Dependencies;
};

struct UriResource {
  std::string Name;
  BundleResourceType ResourceType = BundleResourceType::Sprite;
  std::string Uri;
  const UriBundle* Bundle = nullptr;
};

}  // namespace orbisk::assets
