/*
 * Splits marked-up text into plain text plus spans and pictures that refer to it by byte offset.
 * The parser goes through the markup once: plain runs are copied, an opening tag puts a span on
 * the open list, and a closing tag completes it and moves it to the result. Nothing is reported as
 * an error; a tag that is unknown, has a bad value or closes nothing stays in the text as written.
 */
#include "engine/text/rich_text_parser.h"

#include <array>
#include <charconv>
#include <optional>
#include <utility>

namespace orbisk::engine::RichTextParser {
namespace {

constexpr std::array<std::pair<std::string_view, RichSpan::Kind>, 4> kTags{{
    {"color", RichSpan::Kind::Color},
    {"size", RichSpan::Kind::Size},
    {"b", RichSpan::Kind::Bold},
    {"u", RichSpan::Kind::Underline},
}};

std::optional<RichSpan::Kind> KindOf(std::string_view name) {
  for (auto [tag, kind] : kTags)
    if (tag == name) return kind;
  return std::nullopt;
}

std::string_view Unquote(std::string_view value) {
  // Two characters at least, or a lone quote would count as both its own opening and closing one.
  if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
    return value.substr(1, value.size() - 2);
  return value;
}

std::optional<float> Number(std::string_view text, float low, float high) {
  float number = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
  // The whole text must be the number, so "12px" fails. The range test is written as a negation so
  // that "nan", which from_chars accepts, fails too.
  if (error != std::errc{} || end != text.data() + text.size() || !(number >= low && number <= high))
    return std::nullopt;
  return number;
}

// The offset= and scale= settings of an underline, space-separated; false when one is not valid.
bool ReadLineSettings(std::string_view settings, RichSpan& span) {
  while (!settings.empty()) {
    size_t space = settings.find(' ');
    std::string_view setting = settings.substr(0, space);
    settings = space == std::string_view::npos ? std::string_view() : settings.substr(space + 1);
    // Repeated spaces leave empty pieces, which are skipped.
    if (setting.empty()) continue;
    size_t eq = setting.find('=');
    if (eq == std::string_view::npos) return false;
    std::string_view key = setting.substr(0, eq), value = Unquote(setting.substr(eq + 1));
    std::optional<float> number;
    if (key == "offset" && (number = Number(value, -1000, 1000))) {
      span.lineOffset = *number;
    } else if (key == "scale" && (number = Number(value, 0, 100))) {
      span.lineScale = *number;
    } else {
      // Also reached by a known key whose number is out of range. The span may already hold
      // earlier settings by then, but Open drops it.
      return false;
    }
  }
  return true;
}

// An opening tag made into a span whose end is not known yet; nullopt when the tag or its value is not valid.
std::optional<RichSpan> Open(std::string_view name, std::optional<std::string_view> value, std::string_view settings) {
  auto kind = KindOf(name);
  if (!kind) return std::nullopt;
  RichSpan span{.kind = *kind};
  // Settings on a tag other than an underline make the whole tag invalid.
  if (!settings.empty() && (*kind != RichSpan::Kind::Underline || !ReadLineSettings(settings, span)))
    return std::nullopt;
  switch (*kind) {
    case RichSpan::Kind::Color: {
      if (!value) return std::nullopt;
      auto color = Color::Parse(Unquote(*value));
      if (!color) return std::nullopt;
      span.color = *color;
      return span;
    }
    case RichSpan::Kind::Size: {
      if (!value) return std::nullopt;
      auto size = Number(Unquote(*value), 0, 1000);
      // Number lets its lower bound through, so zero is refused here.
      if (!size || *size <= 0) return std::nullopt;
      span.size = *size;
      return span;
    }
    case RichSpan::Kind::Underline: {
      // <u> draws the line in the text's colour, which a clear span colour stands for; <u=#rrggbb> in its own.
      span.color = Color::Clear();
      if (!value) return span;
      auto color = Color::Parse(Unquote(*value));
      if (!color) return std::nullopt;
      span.color = *color;
      return span;
    }
    case RichSpan::Kind::Bold:
      if (value) return std::nullopt;
      return span;
  }
  return std::nullopt;
}

}  // namespace

RichText Parse(std::string_view markup) {
  RichText out;
  // Open spans in the order opened; their end is filled when they close.
  std::vector<RichSpan> open;
  size_t at = 0;
  while (at < markup.size()) {
    size_t lt = markup.find('<', at);
    out.text.append(markup.substr(at, lt == std::string_view::npos ? std::string_view::npos : lt - at));
    if (lt == std::string_view::npos) break;
    size_t gt = markup.find('>', lt + 1);
    size_t nextLt = markup.find('<', lt + 1);
    // A "<" with no ">" before the next "<" is plain text. Only that character is copied and the
    // scan resumes right after it, so in "1 < 2 <b>x</b>" the bold tag is still found.
    if (gt == std::string_view::npos || (nextLt != std::string_view::npos && nextLt < gt)) {
      out.text.push_back('<');
      at = lt + 1;
      continue;
    }
    std::string_view body = markup.substr(lt + 1, gt - lt - 1);
    bool handled = false;
    if (body.starts_with('/')) {
      auto kind = KindOf(body.substr(1));
      // Searches from the back, so the innermost open span of that kind closes, even when others
      // opened later. "<b><u>x</b>y</u>" gives bold 0 to 1 and underline 0 to 2. An unknown name
      // matches nothing.
      auto match = std::find_if(open.rbegin(), open.rend(), [&](const RichSpan& s) { return kind && s.kind == *kind; });
      if (match != open.rend()) {
        match->end = out.text.size();
        out.spans.push_back(*match);
        // A reverse iterator's base is one element further on, so the next one's base is the match
        // itself.
        open.erase(std::next(match).base());
        handled = true;
      }
    } else {
      // The tag, with its value, before the first space; the settings after it.
      size_t space = body.find(' ');
      std::string_view head = body.substr(0, space);
      std::string_view settings = space == std::string_view::npos ? std::string_view() : body.substr(space + 1);
      size_t eq = head.find('=');
      std::string_view name = head.substr(0, eq);
      std::optional<std::string_view> value;
      if (eq != std::string_view::npos) value = head.substr(eq + 1);
      if (name == "img" && value) {
        // A picture's name may hold spaces: the whole rest of the tag.
        value = body.substr(eq + 1);
        // The slash of a self-closed tag goes first, since the closing quote must be last for
        // Unquote to see it.
        std::string_view picture = Unquote(value->ends_with('/') ? value->substr(0, value->size() - 1) : *value);
        if (!picture.empty()) {
          // Recorded before the placeholder is appended, so the offset is where the placeholder
          // starts.
          out.pictures.push_back({out.text.size(), std::string(picture)});
          out.text.append(kPicturePlaceholder);
          handled = true;
        }
      } else if (auto span = Open(name, value, settings)) {
        span->begin = out.text.size();
        open.push_back(*span);
        handled = true;
      }
    }
    if (!handled) out.text.append(markup.substr(lt, gt - lt + 1));
    at = gt + 1;
  }
  // Spans never closed run to the end of the text and follow the closed ones, in the order opened:
  // "a<b>b<u>c" gives "abc" with bold 1 to 3, then underline 2 to 3.
  for (RichSpan& span : open) {
    span.end = out.text.size();
    out.spans.push_back(span);
  }
  return out;
}

}  // namespace orbisk::engine::RichTextParser
