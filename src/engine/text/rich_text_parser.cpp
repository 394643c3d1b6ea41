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
  if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
    return value.substr(1, value.size() - 2);
  return value;
}

// An opening tag made into a span whose end is not known yet; nullopt when the tag or its value is not valid.
std::optional<RichSpan> Open(std::string_view name, std::optional<std::string_view> value) {
  auto kind = KindOf(name);
  if (!kind) return std::nullopt;
  RichSpan span{.kind = *kind};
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
      std::string_view digits = Unquote(*value);
      float size = 0;
      auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), size);
      if (error != std::errc{} || end != digits.data() + digits.size() || !(size > 0 && size <= 1000))
        return std::nullopt;
      span.size = size;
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
    if (gt == std::string_view::npos || (nextLt != std::string_view::npos && nextLt < gt)) {
      out.text.push_back('<');
      at = lt + 1;
      continue;
    }
    std::string_view body = markup.substr(lt + 1, gt - lt - 1);
    bool handled = false;
    if (body.starts_with('/')) {
      auto kind = KindOf(body.substr(1));
      auto match = std::find_if(open.rbegin(), open.rend(), [&](const RichSpan& s) { return kind && s.kind == *kind; });
      if (match != open.rend()) {
        match->end = out.text.size();
        out.spans.push_back(*match);
        open.erase(std::next(match).base());
        handled = true;
      }
    } else {
      size_t eq = body.find('=');
      std::string_view name = body.substr(0, eq);
      std::optional<std::string_view> value;
      if (eq != std::string_view::npos) value = body.substr(eq + 1);
      if (name == "img" && value) {
        std::string_view picture = Unquote(value->ends_with('/') ? value->substr(0, value->size() - 1) : *value);
        if (!picture.empty()) {
          out.pictures.push_back({out.text.size(), std::string(picture)});
          out.text.append(kPicturePlaceholder);
          handled = true;
        }
      } else if (auto span = Open(name, value)) {
        span->begin = out.text.size();
        open.push_back(*span);
        handled = true;
      }
    }
    if (!handled) out.text.append(markup.substr(lt, gt - lt + 1));
    at = gt + 1;
  }
  for (RichSpan& span : open) {
    span.end = out.text.size();
    out.spans.push_back(span);
  }
  return out;
}

}  // namespace orbisk::engine::RichTextParser
