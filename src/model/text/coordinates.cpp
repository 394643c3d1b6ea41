/*
 * Parse rewrites older tags into the colon form, then walks the text once, appending escaped plain
 * stretches and a coloured link for each valid pair. Beside the markup it builds a list of where
 * each link lies, which CheckForClick later searches. That list describes only the last parsed
 * text, so an index must come from the markup that the same call returned.
 */
#include "model/text/coordinates.h"

#include <re2/re2.h>

#include <charconv>
#include <optional>
#include <string>

#include "core/utf8.h"

namespace orbisk {

namespace {

RE2::Options SingleLine() {
  RE2::Options options;
  options.set_dot_nl(true);
  options.set_log_errors(false);
  return options;
}

// Two numbers joined by a colon; the number form admits a decimal point and a percent sign, which then fail the
// conversion below.
const RE2& RLocation() {
  static const RE2 pattern(R"((\d*\.?\d+%?):(\d*\.?\d+%?))", SingleLine());
  return pattern;
}

const RE2& RLocationOld() {
  static const RE2 pattern(R"(<loc K=(\d*\.?\d+%?) X=(\d*\.?\d+%?) Y=(\d*\.?\d+%?)/>)", SingleLine());
  return pattern;
}

// A whole number of decimal digits that fits a coordinate.
std::optional<std::int32_t> Coordinate(std::string_view text) {
  std::int32_t value = 0;
  const auto* end = text.data() + text.size();
  const auto [ptr, ec] = std::from_chars(text.data(), end, value);
  // from_chars stops at the first character it cannot use, so "12.5" and "50%" end before `end`
  // and fail, and an overflow sets `ec`.
  if (text.empty() || ec != std::errc() || ptr != end || text.front() == '-') return std::nullopt;
  return value;
}

std::int32_t Chars(const std::string& text) { return static_cast<std::int32_t>(Utf8::CharCount(text)); }

}  // namespace

void Coordinates::SetClickHandler(const Lifetime& owner, ClickHandler handler) {
  _clickOwner = owner;
  _onClick = std::move(handler);
}

RichText Coordinates::Parse(std::string_view input) {
  std::vector<SubstringInfo> links;
  std::string text = Utf8::Repair(input);
  // The kingdom of the older tag is dropped.
  RE2::GlobalReplace(&text, RLocationOld(), R"(\2:\3)");

  RichText result;
  re2::StringPiece rest(text);
  re2::StringPiece xPiece, yPiece;
  while (true) {
    // Taken before the match, because FindAndConsume moves `rest` past it.
    const std::string_view before(rest.data(), rest.size());
    if (!RE2::FindAndConsume(&rest, RLocation(), &xPiece, &yPiece)) break;
    const std::string_view xText(xPiece.data(), xPiece.size());
    const std::string_view yText(yPiece.data(), yPiece.size());
    // The whole match ends where the second group ends.
    const auto matchStart = static_cast<size_t>(xText.data() - before.data());
    const std::string_view match =
        before.substr(matchStart, static_cast<size_t>(yText.data() + yText.size() - xText.data()));
    result += RichText::Plain(before.substr(0, matchStart));

    const auto x = Coordinate(xText);
    const auto y = Coordinate(yText);
    if (!x || !y) {
      result += RichText::Plain(match);
      continue;
    }
    const RichText link =
        RichText("<u>") +
        RichText::Colored(RichText::Plain(std::string("X:").append(xText).append(", Y:").append(yText)),
                          _coordinateColor) +
        RichText("</u>");
    auto location = MakeRef<KingdomLocation>();
    location->X = *x;
    location->Y = *y;
    SubstringInfo info;
    info.substringType = SubstringType::Location;
    info.color = Color{1, 1, 1, 1};
    // Counted before the link is appended, in markup characters with tags and escape marks
    // included: in "Hi 120:45" the link starts at 3 and its length covers its own tags too, not
    // just "X:120, Y:45".
    info.index = Chars(result.Markup());
    info.ContentLength = Chars(link.Markup());
    info.original = std::string(match);
    info.substringObject = std::move(location);
    links.push_back(std::move(info));
    result += link;
  }
  result += RichText::Plain(std::string_view(rest.data(), rest.size()));
  // Replaced only once the whole text is done; an exception earlier leaves the previous links in
  // place.
  _substrings = std::move(links);
  return result;
}

bool Coordinates::CheckForClick(std::int32_t index) const {
  for (const auto& link : _substrings) {
    if (!link.ContainsIndex(index)) continue;
    if (!_onClick || _clickOwner.IsEmpty() || _clickOwner.IsTerminated()) return false;
    // Copied: the handler may replace itself or parse again.
    const auto handler = _onClick;
    handler(std::any_cast<Ref<KingdomLocation>>(link.substringObject));
    return true;
  }
  return false;
}

}  // namespace orbisk
