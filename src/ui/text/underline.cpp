#include "ui/text/underline.h"

#include <exception>

#include "core/log.h"
#include "core/utf8.h"
#include "model/format/data_format_ex.h"
#include "model/text/rich_text.h"

namespace orbisk {
namespace {

// The escaped forms of "<u>" and "</u>": what a player's tags look like once the text is made inert.
const std::string kOpen = "<" + std::string(RichText::kEscapeMark) + "u>";
const std::string kClose = "<" + std::string(RichText::kEscapeMark) + "/u>";

int32_t Chars(std::string_view text) { return static_cast<int32_t>(Utf8::CharCount(text)); }

}  // namespace

std::string Underline::Parse(std::string_view input, Color lineColor) {
  substrings.clear();
  std::string out;
  size_t at = 0;
  try {
    const std::string open = "<u=" + DataFormatEx::ToRGBHex(lineColor) + ">";
    _openLength = Chars(open);
    while (at < input.size()) {
      const size_t start = input.find(kOpen, at);
      if (start == std::string_view::npos) break;
      const size_t contentStart = start + kOpen.size();
      // The content holds one character at least.
      const auto first = contentStart < input.size() ? Utf8::DecodeFirst(input.substr(contentStart)).length : 0;
      const size_t close = first ? input.find(kClose, contentStart + first) : std::string_view::npos;
      if (close == std::string_view::npos) break;
      const std::string_view content = input.substr(contentStart, close - contentStart);
      out.append(input.substr(at, start - at));
      out += open;
      SubstringInfo span;
      span.substringType = SubstringType::Underline;
      span.color = Color{1, 1, 1, 1};
      span.index = Chars(out);
      span.ContentLength = Chars(content);
      span.original = std::string(input.substr(start, close + kClose.size() - start));
      out.append(content);
      out += "</u>";
      substrings.push_back(std::move(span));
      at = close + kClose.size();
    }
    out.append(input.substr(at));
  } catch (const std::exception&) {
    Log::Error("Error UnderLine Parse text:" + std::string(input));
    out.append(input.substr(std::min(at, input.size())));
  }
  return out;
}

int32_t Underline::InputIndex(int32_t outputIndex) const {
  // How many characters the output is ahead of the input: each span's tags are longer or shorter than the escaped
  // ones they replace.
  const int32_t openShift = _openLength - Chars(kOpen), closeShift = Chars("</u>") - Chars(kClose);
  int32_t ahead = 0;
  for (const SubstringInfo& span : substrings) {
    if (outputIndex < span.index) return outputIndex - ahead;
    ahead += openShift;
    if (outputIndex < span.index + span.ContentLength) return outputIndex - ahead;
    ahead += closeShift;
  }
  return outputIndex - ahead;
}

}  // namespace orbisk
