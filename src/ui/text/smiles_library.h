// SmilesLibrary: the emoji pictures that chat texts show, from atlases of one picture and one table each.
//
// A table has a line per emoji: the code points in hexadecimal joined by "-", then the picture's left, top, right and
// bottom edges as texture coordinates, separated by ";" ("1f600;0;0.5;0.5;0"). Empty lines are skipped, later lines
// replace earlier ones of the same emoji, fields past the fifth are ignored, and a line that does not read is left
// out with a warning. Keys are the emoji's own UTF-8 text.
//
// The game's atlases are a built-in resource, "Emojies/SmilesData": a listing (SmilesData.json) of atlases, each a
// name, a picture and a table, the paths relative to the listing:
//
//   {"library": [{"name": "faces", "atlasTexture": "faces.png", "atlasData": "faces.txt"}]}
//
// The listing is read once for the process, at the first call of Instance; a listing that does not read leaves the
// library empty with a warning, and emoji then show as the fonts draw them. An atlas's picture is read with the
// listing; each game takes a library of its own from Instance, which uploads the picture when the first of its emoji
// is drawn, into the window drawing it, and lets the upload go with the library. A texture belongs to the GL context
// it was made in: one kept for the process would be drawn, after its window closed, as a name that another window
// does not know, or knows as another picture.
//
// A text names an emoji's picture "emoji_" and its codes ("emoji_1f600", "emoji_1f44d-1f3fd"); Picture resolves
// those names for the text engine.
#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/rect.h"
#include "engine/render/image.h"
#include "engine/render/texture.h"

namespace orbisk {

struct SmilesData {
  struct AtlasData {
    std::string name;
    // The atlas's picture: given, or uploaded from `atlasPicture` at first use.
    engine::Sprite atlasTexture;
    engine::Image atlasPicture;
    // The atlas's table.
    std::string atlasData;
    // Each emoji's rectangle in the picture (v from the bottom); filled at load.
    std::map<std::string, Rect, std::less<>> dictionary;
  };
  std::vector<AtlasData> library;

  // The emoji of "1f600-1f3fd": nullopt unless every part is a hexadecimal Unicode scalar value.
  static std::optional<std::string> GetConvertedString(std::string_view codes);
};

class SmilesLibrary {
 public:
  static constexpr std::string_view kPicturePrefix = "emoji_";
  static constexpr std::string_view kResource = "Emojies/SmilesData";

  // A library for a game: the built-in resources' atlases, read at the first call, none of their pictures uploaded.
  static std::shared_ptr<const SmilesLibrary> Instance();

  // Reads the listing `<resources>/Emojies/SmilesData.json` and its atlases, in listing order, after those added.
  void LoadAndInit(const std::filesystem::path& resources);
  // Adds an atlas; earlier atlases are searched first.
  void AddAtlas(std::string name, engine::Sprite picture, std::string_view table);
  bool HasSprite(std::string_view emoji) const;
  // The emoji's picture: the first atlas's that holds it, with the emoji's rectangle; nullopt when none holds it.
  std::optional<engine::Sprite> Find(std::string_view emoji) const;
  // The same into an image's sprite; false, the sprite untouched, when no atlas holds it.
  bool PopulateRawTexture(engine::Sprite& image, std::string_view emoji) const;
  // The picture of an "emoji_…" name; nullopt for other names and unknown emoji.
  std::optional<engine::Sprite> Picture(std::string_view name) const;

  // The emoji of "1f600-1f3fd", as SmilesData::GetConvertedString.
  static std::optional<std::string> FromCodes(std::string_view codes) { return SmilesData::GetConvertedString(codes); }
  // "1f600-1f3fd" of an emoji.
  static std::string Codes(std::string_view emoji);

 private:
  void Init(SmilesData::AtlasData atlas);

  // Atlases keep their pictures to upload at first use.
  mutable SmilesData _smilesData;
};

}  // namespace orbisk
