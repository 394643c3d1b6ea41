#include "ui/text/smiles_library.h"

#include <charconv>

#include "core/log.h"
#include "core/utf8.h"

namespace orbisk {
namespace {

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

std::optional<float> Number(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r')) text.remove_suffix(1);
  float value = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

}  // namespace

std::optional<std::string> SmilesLibrary::FromCodes(std::string_view codes) {
  std::string emoji;
  for (std::string_view part : Split(codes, '-')) {
    uint32_t code = 0;
    auto [end, error] = std::from_chars(part.data(), part.data() + part.size(), code, 16);
    bool scalar = code <= 0x10FFFF && !(code >= 0xD800 && code <= 0xDFFF);
    if (part.empty() || part.size() > 6 || error != std::errc() || end != part.data() + part.size() || !scalar)
      return std::nullopt;
    Utf8::Append(emoji, static_cast<char32_t>(code));
  }
  return emoji;
}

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

void SmilesLibrary::AddAtlas(std::string name, engine::Sprite picture, std::string_view table) {
  Atlas atlas{std::move(name), std::move(picture), {}};
  for (std::string_view line : Split(table, '\n')) {
    if (line.empty() || line == "\r") continue;
    auto fields = Split(line, ';');
    std::optional<std::string> emoji = FromCodes(fields[0]);
    const auto edge = [&fields](size_t i) -> std::optional<float> {
      return i + 1 < fields.size() ? Number(fields[i + 1]) : std::nullopt;
    };
    const auto left = edge(0), top = edge(1), right = edge(2), bottom = edge(3);
    if (!emoji || !left || !top || !right || !bottom) {
      Log::Warning("The emoji atlas " + atlas.name + " has a line that does not read: " + std::string(line));
      continue;
    }
    atlas.pictures.insert_or_assign(*emoji, Rect{*left, *bottom, *right - *left, *top - *bottom});
  }
  _atlases.push_back(std::move(atlas));
}

bool SmilesLibrary::HasSprite(std::string_view emoji) const { return Find(emoji).has_value(); }

std::optional<engine::Sprite> SmilesLibrary::Find(std::string_view emoji) const {
  for (const Atlas& atlas : _atlases) {
    auto it = atlas.pictures.find(emoji);
    if (it == atlas.pictures.end()) continue;
    engine::Sprite sprite = atlas.picture;
    // Table rectangles count v from the bottom of the picture; sprites count it from the top.
    sprite.uv = {it->second.x, 1 - it->second.y - it->second.height, it->second.width, it->second.height};
    sprite.size = {sprite.size.x * it->second.width, sprite.size.y * it->second.height};
    return sprite;
  }
  return std::nullopt;
}

std::optional<engine::Sprite> SmilesLibrary::Picture(std::string_view name) const {
  if (!name.starts_with(kPicturePrefix)) return std::nullopt;
  std::optional<std::string> emoji = FromCodes(name.substr(kPicturePrefix.size()));
  if (!emoji) return std::nullopt;
  return Find(*emoji);
}

}  // namespace orbisk
