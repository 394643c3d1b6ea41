// The description of one atlas page inside a bundle (a ".atlas" file beside the page's picture): which entry is the
// texture, whether the page stays loaded once its last holder has let go, and every sprite's rectangle and
// nine-slice borders in pixels of the page:
//
//   <AtlasSettings texture="atlas_ui_1.png" doNotUnload="true">
//     <sprite name="button_gold" x="0" y="0" width="96" height="96" left="24" bottom="24" right="24" top="24"/>
//   </AtlasSettings>
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "assets/atlas/sprite_asset.h"

namespace orbisk::assets {

struct AtlasSpriteRect {
  std::string name;
  SpriteRegion region;
  Edges border;
};

struct AsyncTextureAtlasSettings {
  std::string Texture;
  std::vector<AtlasSpriteRect> Sprites;
  bool DonNotUnload = false;

  // DataError for text that is no settings, or a rectangle with a negative or missing size.
  static AsyncTextureAtlasSettings Parse(std::string_view xml, const std::string& what);
  // By name, ascending.
  void SortSprites();
};

}  // namespace orbisk::assets
