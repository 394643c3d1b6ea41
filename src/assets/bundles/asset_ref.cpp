/*
 * Builds the three kinds of asset from a bundle's bytes and gives AssetRef its path splitting,
 * logging and bundle hold. The MakeAsset overloads are told apart by the type of their first
 * argument, a null pointer that is not read, so the header's template can call one name for each
 * kind.
 */
#include "assets/bundles/asset_ref.h"

#include "core/string_ex.h"

namespace orbisk::assets::detail {

std::shared_ptr<const SpriteAsset> MakeAsset(const SpriteAsset*, const std::string& name, std::vector<std::byte> bytes,
                                             engine::TemplateLibrary&) {
  // Without a slash, npos + 1 wraps to 0 and the whole name is kept; "icons/gold" leaves "gold"
  // for ToUnderscore. The picture still gets the full name.
  const auto spriteName = StringEx::ToUnderscore(name.substr(name.find_last_of('/') + 1));
  return std::make_shared<const SpriteAsset>(
      SpriteAsset{.name = spriteName, .picture = std::make_shared<const SpritePicture>(name, std::move(bytes))});
}

std::shared_ptr<const TextAsset> MakeAsset(const TextAsset*, const std::string& name, std::vector<std::byte> bytes,
                                           engine::TemplateLibrary&) {
  return std::make_shared<const TextAsset>(
      TextAsset{name, std::string(reinterpret_cast<const char*>(bytes.data()), bytes.size())});
}

std::shared_ptr<const engine::TemplateDescription> MakeAsset(const engine::TemplateDescription*,
                                                             const std::string& name, std::vector<std::byte> bytes,
                                                             engine::TemplateLibrary& templates) {
  // The library loads by name, so the text has to be registered under that name first.
  templates.AddSource(name, std::string(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
  return templates.Load(name);
}

// "ui/gold@icons#note" has its signs at 7 and 13, giving "ui/gold" and the 13 - 7 - 1 = 5 letters
// of "icons". The tail may be empty, but its '#' may not be left out.
std::optional<std::pair<std::string, std::string>> SplitAssetPath(const std::string& path) {
  const auto at = path.find('@');
  if (at == std::string::npos || at == 0) return std::nullopt;
  const auto hash = path.find('#', at + 1);
  if (hash == std::string::npos || hash == at + 1) return std::nullopt;
  return std::pair{path.substr(0, at), path.substr(at + 1, hash - at - 1)};
}

void LogFailedLoad(const std::string& path, const std::string& why) {
  Log::Error("[AssetRef] - LoadAsset Failed: " + path + " (" + why + ")");
}

// AssetRef passes a scope that ends with its owner or in Forget, whichever comes first.
void HoldBundle(BundleManager& bundles, const std::string& bundle, const Lifetime& scope) {
  bundles.LoadBundleAsync(bundle, scope);
}

}  // namespace orbisk::assets::detail
