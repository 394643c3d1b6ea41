// Underline: the underline layer of a rich text. A player's "<u>…</u>" reaches it escaped, as any tag of outside
// text does; Parse turns each such span into a real underline, drawn in the line colour given (the text's link
// colour), and records it. What the span holds stays escaped, and the coordinate links inside it stay links.
//
// The tags match as the pattern "<u>(.+?)</u>" matches over line breaks: the first "</u>" after at least one
// character closes a span. A "<u>" without its "</u>" shows as written.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/color.h"
#include "core/substring_info.h"

namespace orbisk {

class Underline {
 public:
  // The markup with the escaped underline spans of `input` (markup) made real. Indexes and lengths of the spans
  // recorded count characters of the returned markup.
  std::string Parse(std::string_view input, Color lineColor);
  // The spans of the last Parse, in text order.
  const std::vector<SubstringInfo>& Substrings() const { return substrings; }
  // The character of the last Parse's input that a character of its output, outside the tags it added, came from.
  int32_t InputIndex(int32_t outputIndex) const;

 private:
  std::vector<SubstringInfo> substrings;
  // The length in characters of the opening tag that the last Parse wrote.
  int32_t _openLength = 0;
};

}  // namespace orbisk
