// A marked span of a displayed text: the text components rewrite their source (a coordinate pair becomes
// underlined, coloured markup; an underline tag becomes its inner text) and keep one of these per rewritten span.
#pragma once

#include <any>
#include <cstdint>
#include <string>

#include "core/color.h"
#include "core/enum_names.h"
#include "core/utf8.h"

namespace orbisk {

enum class SubstringType : int32_t { Location = 0, Name = 1, Underline = 2, Icon = 3 };
ORBISK_ENUM_NAMES(SubstringType, Location, Name, Underline, Icon)

struct SubstringInfo {
  SubstringType substringType = SubstringType::Location;
  // Position of the span's first character in the rewritten text, and its length there, in characters.
  int32_t index = 0;
  int32_t ContentLength = 0;
  Color color;
  // The source text that the span replaced.
  std::string original;
  std::string icon;
  // What a click on the span reports: a map location for a location span.
  std::any substringObject;

  // The length in characters of the replaced source text.
  int32_t TotalLength() const { return static_cast<int32_t>(Utf8::CharCount(original)); }
  bool ContainsIndex(int32_t idx) const { return index <= idx && idx < int64_t{index} + ContentLength; }
};

}  // namespace orbisk
