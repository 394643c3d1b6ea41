// What a resource of the manifest loads as, and so which entries of its bundle can be it: a bundle may hold a
// picture and a sound under the same name.
#pragma once

#include <cstdint>
#include <string_view>

#include "assets/bundles/resource_container.h"

namespace orbisk::assets {

enum class AssetType : uint8_t { Sprite, TextureAtlasSettings, AudioClip, AudioCollection, Any };

namespace BundleResourceTypeEx {

// Other, and any value outside the named ones, loads as any asset.
constexpr AssetType ToType(BundleResourceType type) {
  switch (type) {
    case BundleResourceType::Sprite: return AssetType::Sprite;
    case BundleResourceType::AtlasSettings: return AssetType::TextureAtlasSettings;
    case BundleResourceType::AudioClip: return AssetType::AudioClip;
    case BundleResourceType::AudioClipCollection: return AssetType::AudioCollection;
    case BundleResourceType::Other: break;
  }
  return AssetType::Any;
}

// Whether a bundle entry, by its extension, loads as that type: a picture as a sprite, an ".atlas" file as atlas
// settings, a sound as a clip or as a clip of a collection; any asset takes every entry.
bool Holds(AssetType type, std::string_view entry);

}  // namespace BundleResourceTypeEx
}  // namespace orbisk::assets
