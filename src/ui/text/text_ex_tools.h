// TextExTools: which character of a laid-out text a point falls on, line by line, as a tap on a rich text needs it.
//
// The questions are asked of a TextGenerator: the lines of a layout (first character, top and height) and each
// shown character's left edge and width, in pixels of the layout (units times pixels per unit), y up from the
// bottom of the text's box. Positions handed in are in units of the text's box; `pixelsPerUnit` converts them.
//
//   auto generator = TextExTools::TextGenerator::Of(*text.CurrentLayout());
//   int index = TextExTools::GetCharacterIndex(text, event, generator, layout->PixelScale());
#pragma once

#include <string_view>
#include <vector>

#include "core/color.h"
#include "engine/input/pointer_event.h"
#include "engine/render/geometry.h"
#include "engine/text/text_layout.h"
#include "engine/ui/graphic.h"

namespace orbisk {

class TextExTools {
 public:
  // The em quad.
  static constexpr char32_t emSpace = U'\u2001';

  struct LineInfo {
    int startCharIdx = 0;
    float topY = 0, height = 0;
  };
  struct CharacterInfo {
    float cursorPos = 0, charWidth = 0;
  };
  struct TextGenerator {
    std::vector<LineInfo> lines;
    std::vector<CharacterInfo> characters;
    int characterCountVisible = 0;

    // The lines and characters of a layout: a line begins where a character stands below the row of the one before
    // it.
    static TextGenerator Of(const engine::TextLayout& layout);
  };

  // The character under a pointer on `rect` (a text, its layout the generator's); -1 when the text is on no canvas.
  static int GetCharacterIndex(const engine::ui::Graphic& rect, const engine::PointerEvent& event,
                               const TextGenerator& generator, float pixelsPerUnit);
  // The character nearest `position` on its line: the first whose left edge is nearer than its right; the line's end
  // past the last; 0 above the first line or without lines, the count of characters below the last line.
  static int GetCharacterIndexFromPosition(Vector2 position, const TextGenerator& generator, float pixelsPerUnit);
  // The line at `position`: a point between two lines goes to the nearer; -1 above the first line, the line count
  // below the last.
  static int GetUnclampedCharacterLineFromPosition(Vector2 position, const TextGenerator& generator,
                                                   float pixelsPerUnit);
  // The last character of a line: one before the next line's first, or the count of characters on the last line.
  static int GetLineEndPosition(const TextGenerator& generator, int line);
  // "e2b45a": red, green and blue as two hexadecimal digits each, opaque. FormatError for a text that does not begin
  // with six hexadecimal digits.
  static Color HexToColor(std::string_view hex);
};

}  // namespace orbisk
