/*
 * Splits a marked text into what is printed, where its underlined stretches lie, and the markup
 * that draws them. The setters that accept a new value end in Print, which rebuilds _printed and
 * _underlined together from m_OriginText, so the two always describe the same text. UnderlinedAt
 * then answers from those stretches.
 */
#include "ui/text/text_extend.h"

#include <charconv>
#include <cmath>

#include "core/utf8.h"
#include "engine/templates/component_members.h"
#include "model/text/rich_text.h"

namespace orbisk {
namespace {

constexpr std::string_view kOpen = "<u>", kClose = "</u>";

std::string Number(float value) {
  char digits[32];
  auto [end, error] = std::to_chars(digits, digits + sizeof digits, value);
  return error == std::errc{} ? std::string(digits, end) : "0";
}

}  // namespace

void Text_Extend::Describe(engine::Members<Text_Extend>& members) {
  members.Base<engine::ui::Text>()
      .Property("underlineOffsetY", &Text_Extend::UnderlineOffsetY, &Text_Extend::SetUnderlineOffsetY)
      .Property("underlineHeightScale", &Text_Extend::UnderlineHeightScale, &Text_Extend::SetUnderlineHeightScale)
      .Property("OriginText", &Text_Extend::OriginText, &Text_Extend::SetOriginText);
}

void Text_Extend::SetUnderlineOffsetY(float offset) {
  if (offset == underlineOffsetY || !std::isfinite(offset)) return;
  underlineOffsetY = offset;
  Print();
}

void Text_Extend::SetUnderlineHeightScale(float scale) {
  // The test is written as !(scale >= 0) so that NaN is refused along with negative values.
  if (scale == underlineHeightScale || !(scale >= 0) || !std::isfinite(scale)) return;
  underlineHeightScale = scale;
  Print();
}

void Text_Extend::SetOriginText(std::string text) {
  // While nothing is printed yet, an equal text still goes through, so setting "" on a new label
  // reaches Print.
  if (text == m_OriginText && !_printed.empty()) return;
  m_OriginText = std::move(text);
  Print();
}

void Text_Extend::Print() {
  _printed.clear();
  _underlined.clear();
  std::string markup;
  std::string opening = "<u>";
  if (underlineOffsetY != 0 || underlineHeightScale != 1)
    opening = "<u offset=" + Number(underlineOffsetY) + " scale=" + Number(underlineHeightScale) + ">";
  std::string_view rest = m_OriginText;
  size_t printedChars = 0;
  auto plain = [&](std::string_view part) {
    _printed.append(part);
    markup += RichText::Escape(part);
    printedChars += Utf8::CharCount(part);
  };
  // A stretch runs from <u> to the nearest </u> after it and holds at least one character, across lines too.
  while (!rest.empty()) {
    // The marks in either case, so that an upper-cased text keeps them: ASCII lowering keeps every byte's place.
    std::string lowered(rest);
    for (char& c : lowered) c = (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
    const size_t open = lowered.find(kOpen);
    // The search starts one byte past the opening mark, so a closing mark directly behind it does
    // not end the stretch.
    const size_t close = open == std::string::npos ? open : lowered.find(kClose, open + kOpen.size() + 1);
    // An opening mark without a closing one stays in `rest` and is printed as written after the
    // loop.
    if (close == std::string::npos) break;
    plain(rest.substr(0, open));
    const std::string_view inner = rest.substr(open + kOpen.size(), close - open - kOpen.size());
    // Positions count characters of the printed text, not bytes or marks: "ab<u>cd</u>e" prints
    // "abcde" and records index 2, length 2.
    _underlined.push_back({printedChars, Utf8::CharCount(inner)});
    _printed.append(inner);
    markup += opening + RichText::Escape(inner) + "</u>";
    printedChars += Utf8::CharCount(inner);
    // `close` is an offset into the lowered copy, which fits `rest` because both have the same
    // length.
    rest.remove_prefix(close + kClose.size());
  }
  plain(rest);
  if (_underlined.empty()) {
    SetText(_printed);
  } else {
    SetMarkup(std::move(markup));
  }
}

int Text_Extend::UnderlinedAt(size_t index) const {
  for (size_t i = 0; i < _underlined.size(); ++i) {
    // The end is exclusive: a stretch with index 2 and length 2 holds 2 and 3, but not 4.
    if (index >= _underlined[i].index && index < _underlined[i].index + _underlined[i].length)
      return static_cast<int>(i);
  }
  return -1;
}

}  // namespace orbisk

ORBISK_REGISTER_COMPONENT(orbisk::Text_Extend)
