/*
 * Reads a manifest by handing its bytes to each reader in turn and taking the first container that
 * comes back; a reader can refuse by returning nothing or by throwing, and both lead on to the
 * next.
 */
#include "assets/bundles/bundle_manifest_serializer.h"

#include <array>

#include "core/log.h"

namespace orbisk::assets {
namespace {

const BinarySerializerV2 V2;
const BinarySerializerV1 V1;
const XmlSerializer XmlReader;
const std::array<const ISerializer*, 3> All{&V2, &V1, &XmlReader};

}  // namespace

// The span and the references handed out point at static objects, so callers may keep them and own
// nothing.
std::span<const ISerializer* const> BundleManifestSerializer::Serializers() { return All; }
const ISerializer& BundleManifestSerializer::BinarySerializer() { return V2; }
const ISerializer& BundleManifestSerializer::Xml() { return XmlReader; }

std::optional<ResourceContainer> BundleManifestSerializer::Deserialize(std::span<const std::byte> bytes) {
  for (const ISerializer* serializer : All) {
    try {
      if (auto container = serializer->Deserialize(bytes)) return container;
    } catch (const std::exception& error) {
      Log::Warning(std::string("[BundleManifest] - A binary manifest is damaged: ") + error.what());
    }
  }
  return std::nullopt;
}

std::vector<std::byte> BundleManifestSerializer::Serialize(const ResourceContainer& container,
                                                           const ISerializer* serializer) {
  return (serializer ? *serializer : BinarySerializer()).Serialize(container);
}

}  // namespace orbisk::assets
