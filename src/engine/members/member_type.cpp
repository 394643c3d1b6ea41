/*
 * Turns C++ type information into readable names and converts scalar values to and from text,
 * choosing by the kind in MemberType. ParseValue puts exactly the C++ type of the kind into the
 * any, and ValueText casts back to that same type, so a value of another type makes any_cast
 * throw. Numbers go through from_chars and to_chars, which ignore the locale.
 */
#include "engine/members/member_type.h"

#include <cxxabi.h>

#include <array>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <memory>

namespace orbisk::engine {
namespace {

std::string Demangled(const std::type_info& type) {
  int status = 0;
  // The demangler allocates its result with malloc, so it must be released with free. If it fails,
  // the raw name is used.
  std::unique_ptr<char, void (*)(void*)> out(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
  return status == 0 && out ? std::string(out.get()) : std::string(type.name());
}

// The name with its template arguments cut off at the outermost level.
std::string WithoutTemplateArguments(const std::string& name) {
  std::string out;
  // '<' raises the depth before the character is tested and '>' lowers it afterwards, so both
  // brackets are dropped. "Box<a::B<int>>::Item" becomes "Box::Item".
  int depth = 0;
  for (char c : name) {
    if (c == '<') ++depth;
    if (depth == 0) out += c;
    if (c == '>') --depth;
  }
  return out;
}

// The result is a view into the caller's text and lives no longer than it.
std::string_view Trim(std::string_view text) {
  auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
  while (!text.empty() && blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && blank(text.back())) text.remove_suffix(1);
  return text;
}

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    // tolower is undefined for negative values, which a plain char may hold, hence the casts.
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
  }
  return true;
}

template <class F>
std::optional<F> ParseFloating(std::string_view text) {
  text = Trim(text);
  // from_chars does not accept a leading plus sign.
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  F value{};
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The whole text must be used up, so "1.5px" gives nothing rather than 1.5. Values out of range
  // give nothing too.
  if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

template <class F>
std::string FloatingText(F value) {
  // Handled here because to_chars would write "nan" and "inf". from_chars ignores case and knows
  // "infinity", so these spellings read back.
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
  std::array<char, 64> buffer{};
  auto [end, error] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
  return std::string(buffer.data(), error == std::errc() ? end : buffer.data());
}

}  // namespace

std::string ShortTypeName(const std::type_info& type) {
  // Arguments are cut before the last "::" is sought; otherwise "std::vector<a::B>" would give
  // "B>".
  std::string name = WithoutTemplateArguments(Demangled(type));
  auto colon = name.rfind("::");
  return colon == std::string::npos ? name : name.substr(colon + 2);
}

// Template arguments are kept, unlike in ShortTypeName, and their namespaces get dots as well.
std::string FullTypeName(const std::type_info& type) {
  std::string name = Demangled(type);
  std::string out;
  for (size_t i = 0; i < name.size(); ++i) {
    if (name.compare(i, 2, "::") == 0) {
      out += '.';
      // Steps over the second colon, so "a::B" gives one dot.
      ++i;
    } else {
      out += name[i];
    }
  }
  return out;
}

namespace detail {

std::optional<long long> ParseInteger(std::string_view text) {
  text = Trim(text);
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  long long value = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

std::string ScalarTypeName(ValueKind kind) {
  // In the order of ValueKind, whose value is the index. Other comes after the last name, so at()
  // throws for it.
  static constexpr std::array<std::string_view, 7> kNames = {"bool",   "int32",  "int64", "float",
                                                             "double", "string", "enum"};
  return std::string(kNames.at(static_cast<size_t>(kind)));
}

}  // namespace detail

std::optional<std::any> ParseValue(const MemberType& type, std::string_view text) {
  switch (type.kind) {
    case ValueKind::Bool: {
      auto trimmed = Trim(text);
      if (EqualsIgnoringCase(trimmed, "true")) return std::any(true);
      if (EqualsIgnoringCase(trimmed, "false")) return std::any(false);
      return std::nullopt;
    }
    case ValueKind::Int32: {
      auto value = detail::ParseInteger(text);
      // Read as 64 bits first, so 2147483648 is refused instead of wrapping to a negative number.
      if (!value || *value < INT32_MIN || *value > INT32_MAX) return std::nullopt;
      return std::any(static_cast<int32_t>(*value));
    }
    case ValueKind::Int64: {
      auto value = detail::ParseInteger(text);
      if (!value) return std::nullopt;
      return std::any(static_cast<int64_t>(*value));
    }
    case ValueKind::Float:
      if (auto value = ParseFloating<float>(text)) return std::any(*value);
      return std::nullopt;
    case ValueKind::Double:
      if (auto value = ParseFloating<double>(text)) return std::any(*value);
      return std::nullopt;
    // Text is kept as it stands, with its blanks, unlike the other kinds.
    case ValueKind::String: return std::any(std::string(text));
    case ValueKind::Enum: return type.enumParse ? type.enumParse(Trim(text)) : std::nullopt;
    case ValueKind::Other: return std::nullopt;
  }
  return std::nullopt;
}

std::string ValueText(const MemberType& type, const std::any& value) {
  switch (type.kind) {
    case ValueKind::Bool: return std::any_cast<bool>(value) ? "True" : "False";
    case ValueKind::Int32: return std::to_string(std::any_cast<int32_t>(value));
    case ValueKind::Int64: return std::to_string(std::any_cast<int64_t>(value));
    case ValueKind::Float: return FloatingText(std::any_cast<float>(value));
    case ValueKind::Double: return FloatingText(std::any_cast<double>(value));
    case ValueKind::String: return std::any_cast<const std::string&>(value);
    // Needs enumText to be set, as TypeOf does for enums; enumParse, by contrast, may be null
    // above.
    case ValueKind::Enum: return type.enumText(value);
    case ValueKind::Other: return type.name;
  }
  return type.name;
}

}  // namespace orbisk::engine
