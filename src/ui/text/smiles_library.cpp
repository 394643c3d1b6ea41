/*
 * Builds a searchable set of emoji rectangles from atlas tables and hands out sprites cut from the
 * atlas pictures. LoadAndInit and AddAtlas both end in Init, which parses the table and appends
 * the atlas, so the order of adding is the order of search. Lookups go by UTF-8 text, and
 * PopulateRawTexture and Picture both rely on Find. Find is const yet changes the mutable library:
 * the first hit in a loaded atlas uploads its picture and drops the pixels.
 */
#include "ui/text/smiles_library.h"

#include <charconv>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "assets/bundles/content_root.h"
#include "core/log.h"
#include "core/utf8.h"

namespace orbisk {
namespace {

// The parts are views into `text` and live no longer than it does. There is always at least one,
// so callers may read the first unchecked: an empty text gives one empty part, and "a;" gives "a"
// and "".
std::vector<std::string_view> Split(std::string_view text, char separator) {
  std::vector<std::string_view> parts;
  size_t start = 0;
  while (true) {
    size_t end = text.find(separator, start);
    parts.push_back(text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
    if (end == std::string_view::npos) return parts;
    start = end + 1;
  }
}

// A carriage return is dropped at the back too, so the last field of a line ending in CRLF still
// reads.
std::optional<float> Number(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r')) text.remove_suffix(1);
  float value = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // from_chars stops at the first character it cannot use, so the end is compared as well: "0.5x"
  // would otherwise pass as 0.5.
  if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

std::optional<std::string> ReadText(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream text;
  text << in.rdbuf();
  return std::move(text).str();
}

}  // namespace

std::optional<std::string> SmilesData::GetConvertedString(std::string_view codes) {
  std::string emoji;
  for (std::string_view part : Split(codes, '-')) {
    uint32_t code = 0;
    auto [end, error] = std::from_chars(part.data(), part.data() + part.size(), code, 16);
    bool scalar = code <= 0x10FFFF && !(code >= 0xD800 && code <= 0xDFFF);
    // Six digits are enough for 10ffff, so a longer part is refused even when leading zeros keep
    // its value in range. An empty `codes` splits into one empty part and is refused here too.
    if (part.empty() || part.size() > 6 || error != std::errc() || end != part.data() + part.size() || !scalar)
      return std::nullopt;
    Utf8::Append(emoji, static_cast<char32_t>(code));
  }
  return emoji;
}

// Digits come out in lower case without padding, so U+1F44D followed by U+1F3FD becomes
// "1f44d-1f3fd", which GetConvertedString reads back.
std::string SmilesLibrary::Codes(std::string_view emoji) {
  std::string codes;
  while (!emoji.empty()) {
    Utf8::Decoded decoded = Utf8::DecodeFirst(emoji);
    char buffer[8];
    auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, static_cast<uint32_t>(decoded.codePoint), 16);
    (void)error;
    if (!codes.empty()) codes += '-';
    codes.append(buffer, end);
    emoji.remove_prefix(decoded.length);
  }
  return codes;
}

std::shared_ptr<const SmilesLibrary> SmilesLibrary::Instance() {
  // As read, never drawn from: its pictures stay to be uploaded by each copy.
  static const SmilesLibrary read = [] {
    SmilesLibrary library;
    library.LoadAndInit(assets::ContentRoot::Resources());
    return library;
  }();
  return std::make_shared<const SmilesLibrary>(read);
}

// An atlas whose table or picture fails is skipped and the rest still load. A JSON error ends the
// loop instead, but atlases handed to Init before it stay.
void SmilesLibrary::LoadAndInit(const std::filesystem::path& resources) {
  const std::filesystem::path listing = resources / (std::string(kResource) + ".json");
  const std::string where = listing.string();
  std::optional<std::string> text = ReadText(listing);
  if (!text) {
    Log::Warning("The emoji atlases are missing: " + where);
    return;
  }
  try {
    const auto json = nlohmann::json::parse(*text);
    for (const auto& entry : json.at("library")) {
      SmilesData::AtlasData atlas;
      atlas.name = entry.at("name").get<std::string>();
      const std::filesystem::path folder = listing.parent_path();
      // Paths stay below the listing's folder.
      const std::filesystem::path picture(entry.at("atlasTexture").get<std::string>());
      const std::filesystem::path table(entry.at("atlasData").get<std::string>());
      bool inside = true;
      for (const auto& path : {picture, table})
        for (const auto& part : path)
          if (part == ".." || path.is_absolute()) inside = false;
      std::optional<std::string> rows = inside ? ReadText(folder / table) : std::nullopt;
      if (!rows) {
        Log::Warning("The emoji atlas " + atlas.name + " has no table it can read: " + where);
        continue;
      }
      try {
        atlas.atlasPicture = engine::Image::Load((folder / picture).string());
      } catch (const std::exception& error) {
        Log::Warning("The emoji atlas " + atlas.name + " has no picture it can read: " + error.what());
        continue;
      }
      atlas.atlasData = std::move(*rows);
      Init(std::move(atlas));
    }
  } catch (const nlohmann::json::exception& error) {
    Log::Warning("The emoji atlases do not read: " + where + ": " + error.what());
  }
}

void SmilesLibrary::AddAtlas(std::string name, engine::Sprite picture, std::string_view table) {
  SmilesData::AtlasData atlas;
  atlas.name = std::move(name);
  // With atlasPicture left empty, Find has nothing to upload for this atlas and uses the sprite as
  // given.
  atlas.atlasTexture = std::move(picture);
  atlas.atlasData = std::string(table);
  Init(std::move(atlas));
}

void SmilesLibrary::Init(SmilesData::AtlasData atlas) {
  for (std::string_view line : Split(atlas.atlasData, '\n')) {
    if (line.empty() || line == "\r") continue;
    auto fields = Split(line, ';');
    std::optional<std::string> emoji = SmilesData::GetConvertedString(fields[0]);
    // Edge i sits in field i + 1, after the codes; a line with too few fields gives nullopt here
    // and is left out below.
    const auto edge = [&fields](size_t i) -> std::optional<float> {
      return i + 1 < fields.size() ? Number(fields[i + 1]) : std::nullopt;
    };
    const auto left = edge(0), top = edge(1), right = edge(2), bottom = edge(3);
    if (!emoji || !left || !top || !right || !bottom) {
      Log::Warning("The emoji atlas " + atlas.name + " has a line that does not read: " + std::string(line));
      continue;
    }
    // The table gives edges, the Rect a corner and a size: "1f600;0;0.5;0.5;0" has left 0, top
    // 0.5, right 0.5 and bottom 0, and becomes x 0, y 0, width 0.5, height 0.5.
    atlas.dictionary.insert_or_assign(*emoji, Rect{*left, *bottom, *right - *left, *top - *bottom});
  }
  // The lines read above are views into atlas.atlasData, so the atlas may be moved only after the
  // loop.
  _smilesData.library.push_back(std::move(atlas));
}

bool SmilesLibrary::HasSprite(std::string_view emoji) const {
  // The dictionary's std::less<> compares with a string_view directly, so no key string is built;
  // unlike Find, this uploads nothing.
  for (const SmilesData::AtlasData& atlas : _smilesData.library)
    if (atlas.dictionary.contains(emoji)) return true;
  return false;
}

std::optional<engine::Sprite> SmilesLibrary::Find(std::string_view emoji) const {
  for (SmilesData::AtlasData& atlas : _smilesData.library) {
    auto it = atlas.dictionary.find(emoji);
    if (it == atlas.dictionary.end()) continue;
    if (!atlas.atlasTexture.Valid() && !atlas.atlasPicture.Empty()) {
      atlas.atlasTexture = engine::Sprite::Of(engine::Texture::FromImage(atlas.atlasPicture));
      atlas.atlasPicture = {};
    }
    // A copy, so that cutting it down to one emoji leaves the atlas's own sprite whole. A
    // rectangle with y 0 and height 0.5 gets v = 1 - 0 - 0.5 = 0.5, the lower half of the picture.
    engine::Sprite sprite = atlas.atlasTexture;
    // Table rectangles count v from the bottom of the picture; sprites count it from the top.
    sprite.uv = {it->second.x, 1 - it->second.y - it->second.height, it->second.width, it->second.height};
    sprite.size = {sprite.size.x * it->second.width, sprite.size.y * it->second.height};
    return sprite;
  }
  return std::nullopt;
}

bool SmilesLibrary::PopulateRawTexture(engine::Sprite& image, std::string_view emoji) const {
  std::optional<engine::Sprite> found = Find(emoji);
  if (!found) return false;
  image = std::move(*found);
  return true;
}

std::optional<engine::Sprite> SmilesLibrary::Picture(std::string_view name) const {
  if (!name.starts_with(kPicturePrefix)) return std::nullopt;
  std::optional<std::string> emoji = FromCodes(name.substr(kPicturePrefix.size()));
  if (!emoji) return std::nullopt;
  return Find(*emoji);
}

}  // namespace orbisk
