/*
 * Rewrites logical-order text so that drawing its characters from left to right puts right-to-left
 * words in reading order. Reorder splits the text into lines of code points, wraps them when a
 * limit is given, reverses each piece and joins the pieces with newlines. Directions and mirrored
 * brackets come from ICU's data for single characters, not from its full bidirectional algorithm.
 * An overload of LocalizationTerms::Get applies this to a term's text on request.
 */
#include "model/localization/right_to_left.h"

#include <unicode/uchar.h>

#include <algorithm>
#include <vector>

#include "core/utf8.h"
#include "model/localization/localization_terms.h"

namespace orbisk::RightToLeft {
namespace {

using Line = std::vector<char32_t>;

// Goes by direction class, so Arabic-Indic digits count as well as 0 to 9.
bool IsDigit(char32_t c) {
  const auto direction = u_charDirection(static_cast<UChar32>(c));
  return direction == U_EUROPEAN_NUMBER || direction == U_ARABIC_NUMBER;
}

// Characters whose own order survives: left-to-right letters, and digits when they are left alone.
bool KeepsOrder(char32_t c, bool ignoreNumbers) {
  return u_charDirection(static_cast<UChar32>(c)) == U_LEFT_TO_RIGHT || (ignoreNumbers && IsDigit(c));
}

// Spaces and punctuation, which join a kept run when they lie between two of its characters.
bool IsNeutral(char32_t c) {
  switch (u_charDirection(static_cast<UChar32>(c))) {
    case U_WHITE_SPACE_NEUTRAL:
    case U_OTHER_NEUTRAL:
    case U_COMMON_NUMBER_SEPARATOR:
    case U_EUROPEAN_NUMBER_SEPARATOR:
    case U_EUROPEAN_NUMBER_TERMINATOR:
    case U_SEGMENT_SEPARATOR:
    case U_DIR_NON_SPACING_MARK:
    case U_BOUNDARY_NEUTRAL: return true;
    default: return false;
  }
}

std::vector<Line> SplitLines(std::string_view text) {
  // Starting with one line means that an empty text gives one empty line, and a final newline
  // gives an empty last one.
  std::vector<Line> lines(1);
  while (!text.empty()) {
    const auto decoded = Utf8::DecodeFirst(text);
    text.remove_prefix(decoded.length);
    if (decoded.codePoint == U'\n') {
      lines.emplace_back();
    } else {
      lines.back().push_back(decoded.codePoint);
    }
  }
  return lines;
}

// The limit counts code points and must be above 0, or start might not advance. "ab cd ef" with
// limit 5 gives "ab cd" and "ef": the search begins at the character just past the limit, so a
// space there lets all five fit.
std::vector<Line> Wrap(const Line& line, size_t limit) {
  std::vector<Line> wrapped;
  size_t start = 0;
  while (line.size() - start > limit) {
    size_t cut = start + limit;
    size_t space = cut;
    while (space > start && line[space] != U' ') --space;
    if (space > start) cut = space;
    wrapped.emplace_back(line.begin() + static_cast<std::ptrdiff_t>(start),
                         line.begin() + static_cast<std::ptrdiff_t>(cut));
    start = cut;
    while (start < line.size() && line[start] == U' ') ++start;
  }
  wrapped.emplace_back(line.begin() + static_cast<std::ptrdiff_t>(start), line.end());
  return wrapped;
}

// Walks from the end of the line to its start. With capitals for right-to-left letters, "AB ok go
// C" becomes "C ok go BA": the run "ok go" is copied forward, and the space before it stays
// outside because begin moves only onto kept characters.
Line ReverseLine(const Line& line, bool ignoreNumbers) {
  Line out;
  out.reserve(line.size());
  size_t end = line.size();
  while (end > 0) {
    const size_t last = end - 1;
    if (!KeepsOrder(line[last], ignoreNumbers)) {
      out.push_back(static_cast<char32_t>(u_charMirror(static_cast<UChar32>(line[last]))));
      end = last;
      continue;
    }
    // The kept run that ends here: back over kept characters and over neutrals that have a kept one before them.
    size_t begin = last;
    for (size_t at = last; at > 0; --at) {
      const char32_t before = line[at - 1];
      if (KeepsOrder(before, ignoreNumbers)) {
        begin = at - 1;
      } else if (!IsNeutral(before)) {
        break;
      }
    }
    out.insert(out.end(), line.begin() + static_cast<std::ptrdiff_t>(begin),
               line.begin() + static_cast<std::ptrdiff_t>(end));
    end = begin;
  }
  return out;
}

}  // namespace

std::string Reorder(std::string_view text, std::int32_t maxLineLength, bool ignoreNumbers) {
  std::string out;
  out.reserve(text.size());
  bool first = true;
  for (const auto& line : SplitLines(text)) {
    // Wrapping comes before reversal; the other way round, the first line would hold the end of
    // the text.
    const auto pieces = maxLineLength > 0 ? Wrap(line, static_cast<size_t>(maxLineLength)) : std::vector<Line>{line};
    for (const auto& piece : pieces) {
      if (!first) out.push_back('\n');
      first = false;
      for (const char32_t c : ReverseLine(piece, ignoreNumbers)) Utf8::Append(out, c);
    }
  }
  return out;
}

}  // namespace orbisk::RightToLeft

namespace orbisk::LocalizationTerms {

// The call with one argument reaches the plain Get, since this overload needs fixForRtl as well.
std::string Get(std::string_view term, bool fixForRtl, std::int32_t maxLineLengthForRtl, bool ignoreNumbers) {
  std::string text = Get(term);
  return fixForRtl ? RightToLeft::Reorder(text, maxLineLengthForRtl, ignoreNumbers) : text;
}

}  // namespace orbisk::LocalizationTerms
