/*
 * Builds markup strings in which outside text stays inert. Escape puts a mark after each character
 * that could open a tag or a format item, and Unescape takes it out. The colour overloads all end
 * in the one that checks the colour's text before writing the tag.
 */
#include "model/text/rich_text.h"

#include "core/errors.h"
#include "core/utf8.h"
#include "model/format/data_format_ex.h"
#include "model/localization/localization_terms.h"

namespace orbisk {
namespace {

// Bytes can be tested singly: in UTF-8 these ASCII values never occur inside a longer character.
constexpr bool NeedsMark(char c) { return c == '<' || c == '{' || c == '}'; }

}  // namespace

RichText RichText::Term(std::string_view key) { return RichText(LocalizationTerms::Get(key), Trusted{}); }

RichText RichText::Plain(std::string_view text) { return RichText(Escape(text), Trusted{}); }

std::string RichText::Escape(std::string_view text) {
  std::string repaired = Utf8::Repair(text);
  std::string out;
  out.reserve(repaired.size() + 8);
  for (char c : repaired) {
    out += c;
    if (NeedsMark(c)) out += kEscapeMark;
  }
  return out;
}

std::string RichText::Unescape(std::string_view markup) {
  std::string out;
  out.reserve(markup.size());
  for (size_t i = 0; i < markup.size(); ++i) {
    out += markup[i];
    // Skips one mark only, so a mark that the text itself had after "<" survives the round trip.
    if (NeedsMark(markup[i]) && markup.substr(i + 1).starts_with(kEscapeMark)) i += kEscapeMark.size();
  }
  return out;
}

RichText RichText::Colored(const RichText& content, engine::Color color) {
  return Colored(content, std::string_view(DataFormatEx::ToRGBHex(color)));
}

RichText RichText::Colored(const RichText& content, Color color) {
  return Colored(content, std::string_view(DataFormatEx::ToRGBHex(color)));
}

RichText RichText::Colored(const RichText& content, Color32 color) {
  return Colored(content, std::string_view(DataFormatEx::ToRGBHex(color)));
}

RichText RichText::Colored(const RichText& content, std::string_view hex) {
  // An angle bracket would end the tag early, so it is refused before parsing.
  if (hex.find_first_of("<>") != std::string_view::npos || !engine::Color::Parse(hex))
    throw ArgumentError(orbisk::Format("\"{0}\" is not a colour", hex), "hex");
  return RichText("<color=" + std::string(hex) + ">" + content._markup + "</color>", Trusted{});
}

RichText RichText::FormatList(const RichText& format, std::span<const FormatArg> args) {
  // Not escaped again: RichFormatArg has already escaped the string arguments.
  return RichText(FormatComposite(format._markup, args), Trusted{});
}

}  // namespace orbisk
