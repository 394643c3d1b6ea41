// Reads the tags of rich text: <color=#rrggbb|name>, <size=N>, <b>, <u> with their closing tags, and <img=name>
// pictures. An underline may name its colour (<u=#rrggbb>) and move its line: <u offset=N> raises it N units (lowers
// it, negative), <u scale=N> makes it N times as thick. Anything that is not a well-formed known tag stays in the text
// as written, so broken markup shows harmlessly. A tag left open runs to the end; a closing tag closes the innermost
// open tag of its kind.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/render/color.h"

namespace orbisk::engine {

struct RichSpan {
  enum class Kind { Color, Size, Bold, Underline };
  Kind kind = Kind::Color;
  // Byte range in the text without tags.
  size_t begin = 0, end = 0;
  Color color;
  float size = 0;
  // An underline's shift upwards, in units, and the factor of its thickness.
  float lineOffset = 0, lineScale = 1;
};

struct RichPicture {
  // Byte offset in the text without tags, where the picture's placeholder character stands.
  size_t offset = 0;
  std::string name;
};

struct RichText {
  std::string text;
  std::vector<RichSpan> spans;
  std::vector<RichPicture> pictures;
};

namespace RichTextParser {

// The character that stands for a picture in the text without tags.
inline constexpr std::string_view kPicturePlaceholder = "\xEF\xBF\xBC";

// The text must be valid UTF-8 already.
RichText Parse(std::string_view markup);

}  // namespace RichTextParser
}  // namespace orbisk::engine
