// Reads a manifest in its XML encoding, plain or gzip-compressed, and lists where each of its resources is fetched
// from. The client itself reads the binary manifest; this serves tools that work on the XML form beside it.
#pragma once

#include <cstddef>
#include <filesystem>
#include <iosfwd>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "assets/bundles/resource_container.h"

namespace orbisk::assets {

// Where one resource lies, with the hash of its bundle's version.
struct UriVersion {
  std::string Uri;
  std::string Hash;
  BundleResourceType ResourceType = BundleResourceType::Sprite;
  friend bool operator==(const UriVersion&, const UriVersion&) = default;
};

class GameXMLContainerLoader {
 public:
  // The most a compressed manifest may unpack to.
  static constexpr size_t MaxUnpackedLength = 64u << 20;

  // Each reads a manifest and keeps it as Container: nullopt (and logged) for text that is no XML manifest.
  // IoError when the file cannot be read, DataError for damaged gzip data.
  const std::optional<ResourceContainer>& DeserializeFile(const std::filesystem::path& path);
  const std::optional<ResourceContainer>& DeserializeXML(std::istream& stream);
  const std::optional<ResourceContainer>& DeserializeXML(std::span<const std::byte> bytes);
  const std::optional<ResourceContainer>& DecompressAndDeserializeFile(const std::filesystem::path& path);
  const std::optional<ResourceContainer>& DecompressAndDeserializeBytes(std::span<const std::byte> bytes);

  const std::optional<ResourceContainer>& Container() const noexcept { return _container; }

  // Resource name to where it lies below `basePath`: "<bundle>/<hash>/<bundle>", or the bundle's name alone for the
  // editor, which keeps bundles unversioned. A name listed twice is logged and fails with an ArgumentError; a
  // resource without a name fails with an ArgumentNullError. Empty without a manifest or its list.
  std::map<std::string, UriVersion> GetUriVersions(const std::string& basePath, bool forEditor) const;

 private:
  std::optional<ResourceContainer> _container;
};

}  // namespace orbisk::assets
