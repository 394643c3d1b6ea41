// The parts of the addresses that bundles and the manifest are fetched from. R, the version root, is the bundle root
// with the version string put in for "{0}"; bundles lie below R + "Bundles/" + the sub-path, the sub-path being the
// platform's folder and, inside it, that of the texture format the bundles are packed for.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

#include "assets/bundles/game_resources_path_loader.h"

namespace orbisk::assets::BundleUrls {

inline constexpr std::string_view PlatformFolder = "desktop/";
inline constexpr std::string_view TextureFormat = "png";
static_assert(BundleSettings::PlatformSubPath.substr(0, PlatformFolder.size()) == PlatformFolder &&
              BundleSettings::PlatformSubPath.substr(PlatformFolder.size()) == TextureFormat);
// A built-in text naming the folder under R that holds the downloaded manifest, when there is one.
inline constexpr std::string_view BundlesRootResource = "bundlesroot";

// The parts joined in order, from the empty text, one "/" between two unless the first ends in one.
std::string CombinePath(std::initializer_list<std::string_view> parts);
inline std::string GetTextureSupportedFormat() { return std::string(TextureFormat); }
inline std::string GetBundlesSubUrl() { return CombinePath({PlatformFolder, GetTextureSupportedFormat()}); }
// R.
std::string GetCloudManifestUrl(const BundleSettings& settings);
// R + "Bundles/".
inline std::string GetCloudBundlesRootUrl(const BundleSettings& settings) {
  return GetCloudManifestUrl(settings) + "Bundles/";
}
// The folder that "bundlesroot" names, with a "/" after it; empty without that text.
std::string BundlesRootFolder();

}  // namespace orbisk::assets::BundleUrls
