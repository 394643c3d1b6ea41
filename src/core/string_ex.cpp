#include "core/string_ex.h"

#include <array>
#include <optional>

#include "core/errors.h"
#include "core/log.h"

namespace orbisk::StringEx {

namespace {

bool IsLower(char c) { return c >= 'a' && c <= 'z'; }
bool IsUpper(char c) { return c >= 'A' && c <= 'Z'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
char ToLowerAscii(char c) { return IsUpper(c) ? static_cast<char>(c - 'A' + 'a') : c; }

std::optional<int> HexDigit(char c) {
  if (IsDigit(c)) return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return std::nullopt;
}

struct NamedColor {
  std::string_view name;
  Color color;
};

constexpr std::array<NamedColor, 17> kNamedColors{{
    {"black", {0, 0, 0, 1}},
    {"silver", {192 / 255.f, 192 / 255.f, 192 / 255.f, 1}},
    {"gray", {128 / 255.f, 128 / 255.f, 128 / 255.f, 1}},
    {"grey", {128 / 255.f, 128 / 255.f, 128 / 255.f, 1}},
    {"white", {1, 1, 1, 1}},
    {"maroon", {128 / 255.f, 0, 0, 1}},
    {"red", {1, 0, 0, 1}},
    {"purple", {128 / 255.f, 0, 128 / 255.f, 1}},
    {"fuchsia", {1, 0, 1, 1}},
    {"green", {0, 128 / 255.f, 0, 1}},
    {"lime", {0, 1, 0, 1}},
    {"olive", {128 / 255.f, 128 / 255.f, 0, 1}},
    {"yellow", {1, 1, 0, 1}},
    {"navy", {0, 0, 128 / 255.f, 1}},
    {"blue", {0, 0, 1, 1}},
    {"teal", {0, 128 / 255.f, 128 / 255.f, 1}},
    {"aqua", {0, 1, 1, 1}},
}};

std::optional<Color> ParseHexColor(std::string_view digits) {
  size_t n = digits.size();
  if (n != 3 && n != 4 && n != 6 && n != 8) return std::nullopt;
  bool shortForm = n <= 4;
  std::array<float, 4> channels{0, 0, 0, 1};
  for (size_t c = 0; c < (shortForm ? n : n / 2); ++c) {
    int value = 0;
    if (shortForm) {
      auto d = HexDigit(digits[c]);
      if (!d) return std::nullopt;
      value = *d * 17;
    } else {
      auto hi = HexDigit(digits[2 * c]), lo = HexDigit(digits[2 * c + 1]);
      if (!hi || !lo) return std::nullopt;
      value = *hi * 16 + *lo;
    }
    channels[c] = static_cast<float>(value) / 255.f;
  }
  return Color{channels[0], channels[1], channels[2], channels[3]};
}

constexpr std::string_view kBlanks = " \t\r\n";

}  // namespace

std::string_view Trim(std::string_view text) { return Trim(text, kBlanks); }

std::string_view Trim(std::string_view text, std::string_view blanks) {
  const auto first = text.find_first_not_of(blanks);
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(blanks) - first + 1);
}

std::string ToNonRichString(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  size_t i = 0;
  while (i < text.size()) {
    if (text[i] == '<') {
      size_t close = text.find_first_of(">\n", i + 1);
      if (close != std::string_view::npos && text[close] == '>') {
        i = close + 1;
        continue;
      }
    }
    out += text[i++];
  }
  return out;
}

std::string ToUnderscore(std::string_view input) {
  std::string out;
  out.reserve(input.size() + input.size() / 2);
  for (size_t i = 0; i < input.size(); ++i) {
    char c = input[i];
    if (IsUpper(c) && i > 0 && (IsLower(input[i - 1]) || IsDigit(input[i - 1]))) out += '_';
    out += c == '-' ? '_' : ToLowerAscii(c);
  }
  return out;
}

Color HexToColor(std::string_view text) {
  if (!text.empty() && text[0] == '#') return ParseHexColor(text.substr(1)).value_or(Color{});
  std::string lower;
  for (char c : text) lower += ToLowerAscii(c);
  for (const auto& named : kNamedColors)
    if (named.name == lower) return named.color;
  return {};
}

std::string ColoredRichText(std::string_view text, std::string_view color) {
  std::string out;
  out.reserve(text.size() + color.size() + 17);
  out.append("<color=#").append(color).append(">").append(text).append("</color>");
  return out;
}

void detail::ThrowEnumNotFound(std::string_view text, std::string_view typeName) {
  std::string reason =
      text.empty() ? std::string("the text is empty") : "no member is named '" + std::string(text) + "'";
  Log::Format(LogType::Warning, "Exception: Can't find {0} {1} : {2}",
              {std::string(typeName), std::string(text), reason});
  throw ArgumentNullError(std::string(typeName) + " Parse");
}

}  // namespace orbisk::StringEx
