// SmilesLibrary: the emoji pictures that chat texts show, from atlases of one picture and one table each.
//
// A table has a line per emoji: the code points in hexadecimal joined by "-", then the picture's left, top, right and
// bottom edges as texture coordinates, separated by ";" ("1f600;0;0.5;0.5;0"). Empty lines are skipped, later lines
// replace earlier ones of the same emoji, fields past the fifth are ignored, and a line that does not read is left
// out with a warning. Keys are the emoji's own UTF-8 text.
//
// A text names an emoji's picture "emoji_" and its codes ("emoji_1f600", "emoji_1f44d-1f3fd"); Picture resolves
// those names for the text engine.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/rect.h"
#include "engine/render/texture.h"

namespace orbisk {

class SmilesLibrary {
 public:
  static constexpr std::string_view kPicturePrefix = "emoji_";

  // Adds an atlas; earlier atlases are searched first.
  void AddAtlas(std::string name, engine::Sprite picture, std::string_view table);
  bool HasSprite(std::string_view emoji) const;
  // The emoji's picture: the atlas's texture with the emoji's rectangle; nullopt when no atlas holds it.
  std::optional<engine::Sprite> Find(std::string_view emoji) const;
  // The picture of an "emoji_…" name; nullopt for other names and unknown emoji.
  std::optional<engine::Sprite> Picture(std::string_view name) const;

  // The emoji of "1f600-1f3fd": nullopt unless every part is a hexadecimal Unicode scalar value.
  static std::optional<std::string> FromCodes(std::string_view codes);
  // "1f600-1f3fd" of an emoji.
  static std::string Codes(std::string_view emoji);

 private:
  struct Atlas {
    std::string name;
    engine::Sprite picture;
    std::map<std::string, Rect, std::less<>> pictures;
  };
  std::vector<Atlas> _atlases;
};

}  // namespace orbisk
