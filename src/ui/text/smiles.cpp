#include "ui/text/smiles.h"

#include <optional>

#include "core/utf8.h"

namespace orbisk {
namespace {

constexpr std::string_view kOpen = "<icon=", kEscapedOpen = "<\u2060icon=", kClose = "/>";

}  // namespace

std::string Smiles::ConvertOldTags(std::string_view text) {
  std::string out;
  size_t at = 0;
  while (at < text.size()) {
    size_t plain = text.find(kOpen, at), escaped = text.find(kEscapedOpen, at);
    size_t start = std::min(plain, escaped);
    if (start == std::string_view::npos) break;
    size_t contentStart = start + (start == plain ? kOpen.size() : kEscapedOpen.size());
    size_t close = text.find(kClose, contentStart);
    if (close == std::string_view::npos) break;
    out.append(text.substr(at, start - at));
    auto emoji = SmilesLibrary::FromCodes(text.substr(contentStart, close - contentStart));
    if (emoji) {
      out += *emoji;
      at = close + kClose.size();
    } else {
      // Not a tag of ours: shown as written, and the search goes on after its "<".
      out += text[start];
      at = start + 1;
    }
  }
  out.append(text.substr(at));
  return out;
}

std::string Smiles::Parse(std::string_view input) {
  _replacements.clear();
  std::string out;
  std::string text = Utf8::Repair(ConvertOldTags(input));
  std::string_view rest = text;
  // The piece of `rest` that is `units` UTF-16 units long; none when a character would be cut or too little is left.
  const auto piece = [&rest](size_t units) -> std::optional<std::string_view> {
    size_t bytes = 0, counted = 0;
    while (counted < units && bytes < rest.size()) {
      Utf8::Decoded next = Utf8::DecodeFirst(rest.substr(bytes));
      counted += next.codePoint > 0xFFFF ? 2 : 1;
      bytes += next.length;
    }
    if (counted != units) return std::nullopt;
    return rest.substr(0, bytes);
  };
  while (!rest.empty()) {
    bool found = false;
    for (size_t units : kPieces) {
      std::optional<std::string_view> candidate = piece(units);
      if (!candidate || !_library.HasSprite(*candidate) || kFirstMark + _replacements.size() > kLastMark) continue;
      Utf8::Append(out, kFirstMark + static_cast<char32_t>(_replacements.size()));
      _replacements.emplace_back(*candidate);
      rest.remove_prefix(candidate->size());
      found = true;
      break;
    }
    if (found) continue;
    Utf8::Decoded first = Utf8::DecodeFirst(rest);
    // A mark typed into the text is no emoji: it is dropped rather than shown as one.
    if (!IsMark(first.codePoint)) out.append(rest.substr(0, first.length));
    rest.remove_prefix(first.length);
  }
  return out;
}

std::string Smiles::Expand(std::string_view markup) const {
  std::string out;
  std::string_view rest = markup;
  while (!rest.empty()) {
    Utf8::Decoded first = Utf8::DecodeFirst(rest);
    size_t index = first.codePoint - kFirstMark;
    if (IsMark(first.codePoint) && index < _replacements.size()) {
      out += "<img=";
      out += SmilesLibrary::kPicturePrefix;
      out += SmilesLibrary::Codes(_replacements[index]);
      out += ">";
    } else {
      out.append(rest.substr(0, first.length));
    }
    rest.remove_prefix(first.length);
  }
  return out;
}

}  // namespace orbisk
