/*
 * Strips group separators from typed text and reads the rest as one whole number.
 */
#include "model/format/typed_amount.h"

#include <charconv>
#include <string>

namespace orbisk::TypedAmount {
namespace {

constexpr std::string_view kSeparators[] = {",", ".", " ", "\u2005", "\u00a0", "\u202f"};

std::string WithoutSeparators(std::string_view text) {
  std::string digits;
  digits.reserve(text.size());
  while (!text.empty()) {
    bool skipped = false;
    // Compares whole separators, since some take several bytes in UTF-8; other bytes are copied
    // unchanged.
    for (const auto separator : kSeparators) {
      if (text.starts_with(separator)) {
        text.remove_prefix(separator.size());
        skipped = true;
        break;
      }
    }
    if (skipped) continue;
    digits.push_back(text.front());
    text.remove_prefix(1);
  }
  return digits;
}

}  // namespace

std::int64_t Parse(std::string_view text) {
  const std::string digits = WithoutSeparators(text);
  std::int64_t value = 0;
  const auto* end = digits.data() + digits.size();
  const auto [ptr, error] = std::from_chars(digits.data(), end, value);
  // The number must reach the end of the text, so "12a" gives 0 and not 12.
  if (error != std::errc() || ptr != end) return 0;
  return value;
}

std::uint64_t ParseClamped(std::string_view text, std::uint64_t maximum) {
  const std::int64_t value = Parse(text);
  // Negative amounts stop here, before the unsigned cast would make them huge.
  if (value <= 0) return 0;
  const auto amount = static_cast<std::uint64_t>(value);
  return amount < maximum ? amount : maximum;
}

}  // namespace orbisk::TypedAmount
