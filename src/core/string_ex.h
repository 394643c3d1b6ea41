// Conversions between identifiers, sprite-style names, rich-text markup, colour texts and enum names, and the
// trimming of blanks.
#pragma once

#include <string>
#include <string_view>

#include "core/color.h"
#include "core/enum_names.h"

namespace orbisk::StringEx {

// The text without markup tags: each "<" up to the nearest ">" on the same line goes; a "<" with no ">" after it
// on its line stays.
std::string ToNonRichString(std::string_view text);

// The text without the spaces, tabs and line breaks at either end; empty when it holds nothing else.
std::string_view Trim(std::string_view text);
// The same, dropping the characters of `blanks` instead.
std::string_view Trim(std::string_view text, std::string_view blanks);

// "HeroSkills" -> "hero_skills", "my-name" -> "my_name": an underscore before each capital A-Z that follows a
// lower-case letter or digit, "-" to "_", then lower case. Letters outside ASCII are left as they are.
std::string ToUnderscore(std::string_view input);

// "#RGB", "#RGBA", "#RRGGBB", "#RRGGBBAA" or one of the sixteen basic HTML colour names (any case). A text that
// does not parse gives a colour with all four components 0.
Color HexToColor(std::string_view text);

// `color` is the hex digits without "#". The text is put in as it is: callers pass only their own text.
std::string ColoredRichText(std::string_view text, std::string_view color);

namespace detail {
[[noreturn]] void ThrowEnumNotFound(std::string_view text, std::string_view typeName);
}

// The member named exactly `text`. A name the enum does not declare logs a warning and raises ArgumentNullError
// whose parameter reads "<type> Parse": callers rely on getting a member or an error, never a default.
template <NamedEnum TEnum>
TEnum ToEnum(std::string_view text) {
  if (auto value = ParseEnum<TEnum>(text)) return *value;
  detail::ThrowEnumNotFound(text, EnumTypeName<TEnum>());
}

}  // namespace orbisk::StringEx
