// The manifest: for every loadable resource, the bundle that holds it, that bundle's version hash and the bundles it
// needs first. Absent strings and lists are distinct from empty ones, because the encodings keep the difference.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace orbisk::assets {

enum class BundleResourceType : uint8_t {
  Sprite = 0,
  AtlasSettings = 1,
  AudioClip = 2,
  AudioClipCollection = 3,
  Other = 4
};

inline constexpr std::array<std::string_view, 5> BundleResourceTypeNames{"Sprite", "AtlasSettings", "AudioClip",
                                                                         "AudioClipCollection", "Other"};

// The stored byte of a type; any value outside the named ones loads as any asset, like Other.
constexpr BundleResourceType BundleResourceTypeOf(uint8_t value) {
  return value <= 3 ? static_cast<BundleResourceType>(value) : BundleResourceType::Other;
}

struct Resource {
  std::optional<std::string> Name;
  std::optional<std::string> Hash;
  std::optional<std::string> Bundle;
  // The stored byte, kept as read so that a file written back is the same file.
  uint8_t ResourceType = 0;
  std::optional<std::vector<std::optional<std::string>>> Dependencies;

  BundleResourceType Type() const { return BundleResourceTypeOf(ResourceType); }
  friend bool operator==(const Resource&, const Resource&) = default;
};

struct ResourceContainer {
  std::optional<std::vector<Resource>> list;
  friend bool operator==(const ResourceContainer&, const ResourceContainer&) = default;
};

}  // namespace orbisk::assets
