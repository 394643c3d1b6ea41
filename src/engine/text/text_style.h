// How a text is set: font, size, colour, alignment in its box, and what happens when it does not fit.
#pragma once

#include <cstdint>
#include <string>

#include "core/enum_names.h"
#include "engine/render/color.h"

namespace orbisk::engine {

// The names live beside the enums: a template that names a member ("Center") reads it through them wherever the
// member table was first made.
enum class TextAlign : uint8_t { Left, Center, Right };
ORBISK_ENUM_NAMES(TextAlign, Left, Center, Right)
enum class TextVerticalAlign : uint8_t { Top, Middle, Bottom };
ORBISK_ENUM_NAMES(TextVerticalAlign, Top, Middle, Bottom)

// Overflow draws past the box; Ellipsis cuts the last line that fits with "…"; Shrink makes the font smaller, down to
// `minSize`, until the text fits.
enum class TextOverflow : uint8_t { Overflow, Ellipsis, Shrink };
ORBISK_ENUM_NAMES(TextOverflow, Overflow, Ellipsis, Shrink)

struct TextStyle {
  // The first choice; scripts and emoji it lacks fall back to the other Noto faces.
  std::string family = "Noto Serif";
  // In canvas units.
  float size = 36;
  Color color = Color::White();
  bool bold = false, italic = false;
  TextAlign align = TextAlign::Left;
  TextVerticalAlign verticalAlign = TextVerticalAlign::Top;
  bool wrap = true;
  TextOverflow overflow = TextOverflow::Overflow;
  float minSize = 12;
  // A factor of the font's own line height.
  float lineSpacing = 1;
  // Rich text reads tags (see rich_text_parser.h); plain text shows every character as written.
  bool rich = false;

  friend bool operator==(const TextStyle&, const TextStyle&) = default;
};

}  // namespace orbisk::engine
