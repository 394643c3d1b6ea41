// The manifest's reader that detects the encoding itself, and its writer (version 2 unless told otherwise).
#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <vector>

#include "assets/bundles/manifest_serializers.h"

namespace orbisk::assets {

struct BundleManifestSerializer {
  // Version 2, version 1, XML: the order in which Deserialize tries them.
  static std::span<const ISerializer* const> Serializers();
  static const ISerializer& BinarySerializer();
  static const ISerializer& Xml();

  // The first encoding that reads the bytes; a reader that fails is skipped (a damaged binary manifest is logged
  // as such and then tried as XML). nullopt when none reads them.
  static std::optional<ResourceContainer> Deserialize(std::span<const std::byte> bytes);
  static std::vector<std::byte> Serialize(const ResourceContainer& container, const ISerializer* serializer = nullptr);
};

}  // namespace orbisk::assets
