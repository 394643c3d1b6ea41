/*
 * Reads an atlas page's XML description into settings, throwing DataError at the first thing that
 * is wrong, so a caller never gets a partial result.
 */
#include "assets/atlas/async_texture_atlas_settings.h"

#include <pugixml.hpp>

#include <algorithm>

#include "core/errors.h"

namespace orbisk::assets {

AsyncTextureAtlasSettings AsyncTextureAtlasSettings::Parse(std::string_view xml, const std::string& what) {
  pugi::xml_document document;
  if (!document.load_buffer(xml.data(), xml.size())) throw DataError("The atlas settings " + what + " are not XML");
  const auto root = document.child("AtlasSettings");
  // A missing attribute reads as an empty string, so the first character can be tested either way.
  if (!root || root.attribute("texture").as_string()[0] == '\0')
    throw DataError("The atlas settings " + what + " name no texture");
  AsyncTextureAtlasSettings settings;
  settings.Texture = root.attribute("texture").as_string();
  settings.DonNotUnload = root.attribute("doNotUnload").as_bool();
  for (const auto sprite : root.children("sprite")) {
    // A missing x or y counts as 0, but a missing width or height becomes -1 and is refused below.
    // An explicit width of 0 passes, and missing borders are 0.
    AtlasSpriteRect rect{sprite.attribute("name").as_string(),
                         {sprite.attribute("x").as_int(), sprite.attribute("y").as_int(),
                          sprite.attribute("width").as_int(-1), sprite.attribute("height").as_int(-1)},
                         {sprite.attribute("left").as_float(), sprite.attribute("bottom").as_float(),
                          sprite.attribute("right").as_float(), sprite.attribute("top").as_float()}};
    if (rect.name.empty() || rect.region.x < 0 || rect.region.y < 0 || rect.region.width < 0 || rect.region.height < 0)
      throw DataError("The atlas settings " + what + " have a sprite without a name or a proper rectangle");
    settings.Sprites.push_back(std::move(rect));
  }
  return settings;
}

// Stable, so sprites of the same name keep their order in the file.
void AsyncTextureAtlasSettings::SortSprites() { std::ranges::stable_sort(Sprites, {}, &AtlasSpriteRect::name); }

}  // namespace orbisk::assets
