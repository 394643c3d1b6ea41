#include "core/text_format.h"

#include <charconv>
#include <optional>

#include "core/number_formatter.h"
#include "core/utf8.h"

namespace orbisk {

std::string FormatArg::ToString(std::string_view format, const NumberFormatInfo& info) const {
  struct Visitor {
    std::string_view format;
    const NumberFormatInfo& info;
    std::string operator()(std::string_view text) const { return std::string(text); }
    std::string operator()(bool value) const { return value ? "True" : "False"; }
    std::string operator()(double value) const { return FormatNumber(value, format, info); }
    std::string operator()(float value) const { return FormatNumber(value, format, info); }
    std::string operator()(Signed value) const { return detail::FormatSigned(value.value, value.bits, format, info); }
    std::string operator()(Unsigned value) const {
      return detail::FormatUnsigned(value.value, value.bits, format, info);
    }
  };
  return std::visit(Visitor{format, info}, _value);
}

namespace {

struct Item {
  size_t index;
  int width;  // negative: align left
  std::string_view format;
  size_t end;  // one past the closing brace
};

// Reads "{index[,width][:format]}" at `open`; nullopt when it does not parse.
std::optional<Item> ParseItem(std::string_view text, size_t open) {
  size_t close = text.find('}', open + 1);
  if (close == std::string_view::npos) return std::nullopt;
  std::string_view body = text.substr(open + 1, close - open - 1);
  std::string_view format;
  if (size_t colon = body.find(':'); colon != std::string_view::npos) {
    format = body.substr(colon + 1);
    body = body.substr(0, colon);
  }
  std::string_view widthText;
  if (size_t comma = body.find(','); comma != std::string_view::npos) {
    widthText = body.substr(comma + 1);
    body = body.substr(0, comma);
  }
  auto trim = [](std::string_view s) {
    while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
    while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
    return s;
  };
  body = trim(body);
  if (body.empty() || body.size() > 6 || body.front() == '+' || body.front() == '-') return std::nullopt;
  Item item{0, 0, format, close + 1};
  auto [end, ec] = std::from_chars(body.data(), body.data() + body.size(), item.index);
  if (ec != std::errc() || end != body.data() + body.size()) return std::nullopt;
  if (widthText = trim(widthText); !widthText.empty()) {
    auto [wend, wec] = std::from_chars(widthText.data(), widthText.data() + widthText.size(), item.width);
    if (wec != std::errc() || wend != widthText.data() + widthText.size() || item.width > 10000 || item.width < -10000)
      return std::nullopt;
  }
  return item;
}

}  // namespace

std::string FormatComposite(std::string_view format, std::span<const FormatArg> args, const NumberFormatInfo& info) {
  std::string out;
  out.reserve(format.size() + 16 * args.size());
  for (size_t i = 0; i < format.size(); ++i) {
    char c = format[i];
    if ((c == '{' || c == '}') && i + 1 < format.size() && format[i + 1] == c) {
      out += c;
      ++i;
      continue;
    }
    if (c == '{') {
      if (auto item = ParseItem(format, i); item && item->index < args.size()) {
        std::string text = args[item->index].ToString(item->format, info);
        size_t width = static_cast<size_t>(item->width < 0 ? -item->width : item->width);
        size_t length = Utf8::CharCount(text);
        size_t pad = width > length ? width - length : 0;
        if (item->width > 0) out.append(pad, ' ');
        out += text;
        if (item->width < 0) out.append(pad, ' ');
        i = item->end - 1;
        continue;
      }
    }
    out += c;
  }
  return out;
}

std::string FormatComposite(std::string_view format, std::span<const FormatArg> args) {
  return FormatComposite(format, args, NumberFormatInfo::Current());
}

}  // namespace orbisk
