/*
 * Decides by file extension whether a bundle entry can serve an asset type.
 */
#include "assets/bundles/bundle_resource_type_ex.h"

#include <algorithm>
#include <array>
#include <filesystem>
#include <string>

namespace orbisk::assets::BundleResourceTypeEx {
namespace {

constexpr std::array<std::string_view, 2> PictureExtensions{".png", ".jpg"};
constexpr std::array<std::string_view, 3> SoundExtensions{".wav", ".ogg", ".flac"};

}  // namespace

bool Holds(AssetType type, std::string_view entry) {
  // The last extension counts, dot included, and case matters: "hero.v2.png" gives ".png", while
  // "hero.PNG" is in neither list.
  const auto extension = std::filesystem::path(entry).extension().string();
  switch (type) {
    case AssetType::Sprite: return std::ranges::find(PictureExtensions, extension) != PictureExtensions.end();
    case AssetType::TextureAtlasSettings: return extension == ".atlas";
    case AssetType::AudioClip:
    case AssetType::AudioCollection: return std::ranges::find(SoundExtensions, extension) != SoundExtensions.end();
    case AssetType::Any: break;
  }
  // Reached for Any, which accepts an entry even without an extension.
  return true;
}

}  // namespace orbisk::assets::BundleResourceTypeEx
