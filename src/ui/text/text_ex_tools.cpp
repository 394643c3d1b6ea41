/*
 * Finds the character under a point in two stages: TextGenerator::Of groups a layout's glyph boxes
 * into rows and character extents, then the position methods pick a row by height and a character
 * by its middle. The generator is in layout pixels while points come in units, so pixelsPerUnit
 * must be the scale of the layout the generator was made from. HexToColor stands apart and only
 * reads a colour.
 */
#include "ui/text/text_ex_tools.h"

#include <algorithm>
#include <charconv>

#include "core/errors.h"
#include "engine/ui/canvas.h"

namespace orbisk {

TextExTools::TextGenerator TextExTools::TextGenerator::Of(const engine::TextLayout& layout) {
  TextGenerator generator;
  const float scale = layout.PixelScale();
  const auto& glyphs = layout.Glyphs();
  // The count comes from the highest index, not from the number of boxes, because a character may
  // have no box or several.
  for (const engine::GlyphBox& glyph : glyphs)
    generator.characterCountVisible = std::max(generator.characterCountVisible, glyph.index + 1);
  generator.characters.resize(static_cast<size_t>(generator.characterCountVisible));
  std::vector<bool> placed(generator.characters.size(), false);
  for (const engine::GlyphBox& glyph : glyphs) {
    auto at = static_cast<size_t>(glyph.index);
    // The first box of a character decides its place; later boxes with the same index are passed
    // over.
    if (glyph.index < 0 || placed[at]) continue;
    placed[at] = true;
    generator.characters[at] = {glyph.box.x * scale, glyph.box.width * scale};
    const float top = (glyph.box.y + glyph.box.height) * scale, bottom = glyph.box.y * scale;
    // A character that reaches no higher than the row's bottom (half a pixel of slack) begins the next row; a row's
    // characters may stand a little apart in height, as fonts of other scripts or pictures do.
    if (generator.lines.empty() || top <= generator.lines.back().topY - generator.lines.back().height + 0.5f) {
      // With the last row at top 40 and height 20, its bottom is 20: a character whose top is 20.4
      // starts a new row, one whose top is 30 joins the old.
      generator.lines.push_back({glyph.index, top, top - bottom});
    } else {
      LineInfo& line = generator.lines.back();
      // The old bottom has to be taken before topY moves. A row with top 40 and height 20, joined
      // by a character from 18 to 43, gets top 43 and height 25.
      const float lineBottom = std::min(line.topY - line.height, bottom);
      line.topY = std::max(line.topY, top);
      line.height = line.topY - lineBottom;
    }
  }
  // A character with no box of its own (a line's break) stands at the end of the one before it.
  for (size_t i = 1; i < generator.characters.size(); ++i)
    if (!placed[i])
      generator.characters[i] = {generator.characters[i - 1].cursorPos + generator.characters[i - 1].charWidth, 0};
  return generator;
}

int TextExTools::GetCharacterIndex(const engine::ui::Graphic& rect, const engine::PointerEvent& event,
                                   const TextGenerator& generator, float pixelsPerUnit) {
  auto canvas = rect.GetComponentInParent<engine::ui::Canvas>(engine::Inactive::Include);
  if (!canvas) return -1;
  Vector2 point = canvas->ScreenToCanvas(event.position) - rect.CanvasRect().Min();
  return GetCharacterIndexFromPosition(point, generator, pixelsPerUnit);
}

int TextExTools::GetCharacterIndexFromPosition(Vector2 position, const TextGenerator& generator, float pixelsPerUnit) {
  if (generator.lines.empty()) return 0;
  const int line = GetUnclampedCharacterLineFromPosition(position, generator, pixelsPerUnit);
  if (line < 0) return 0;
  if (line >= static_cast<int>(generator.lines.size())) return generator.characterCountVisible;
  const int start = generator.lines[static_cast<size_t>(line)].startCharIdx;
  const int end = GetLineEndPosition(generator, line);
  for (int i = start; i < end && i < generator.characterCountVisible; ++i) {
    const CharacterInfo& character = generator.characters[static_cast<size_t>(i)];
    const float cx = character.cursorPos / pixelsPerUnit, w = character.charWidth / pixelsPerUnit;
    // True left of the character's middle. For a left edge of 10 and a width of 8, x 13 gives 3 <
    // 5 and is taken, while x 15 gives 5 < 3 and moves on. A point left of the row gets the row's
    // first character.
    if (position.x - cx < cx + w - position.x) return i;
  }
  return end;
}

int TextExTools::GetUnclampedCharacterLineFromPosition(Vector2 position, const TextGenerator& generator,
                                                       float pixelsPerUnit) {
  const float y = position.y * pixelsPerUnit;
  float previousBottom = 0;
  for (size_t i = 0; i < generator.lines.size(); ++i) {
    const float top = generator.lines[i].topY, bottom = top - generator.lines[i].height;
    const int line = static_cast<int>(i);
    // In a gap the middle decides: with the row above ending at 60 and this one starting at 50, y
    // 57 lies over 55 and goes to the row above, y 53 to this one. For the first row
    // previousBottom is still 0, so with a positive top a point above it gives -1.
    if (y > top) return y > top - 0.5f * (top - previousBottom) ? line - 1 : line;
    if (y > bottom) return line;
    previousBottom = bottom;
  }
  return static_cast<int>(generator.lines.size());
}

int TextExTools::GetLineEndPosition(const TextGenerator& generator, int line) {
  const auto at = static_cast<size_t>(std::max(line, 0));
  if (at + 1 < generator.lines.size()) return generator.lines[at + 1].startCharIdx - 1;
  return generator.characterCountVisible;
}

Color TextExTools::HexToColor(std::string_view hex) {
  float channels[3];
  for (size_t i = 0; i < 3; ++i) {
    unsigned value = 0;
    const char* begin = hex.data() + 2 * i;
    auto [end, error] = hex.size() >= 2 * i + 2 ? std::from_chars(begin, begin + 2, value, 16)
                                                : std::from_chars_result{begin, std::errc::invalid_argument};
    // The end is compared too, so a pair like "4g", which parses as 4, is refused. Characters past
    // the sixth are not looked at. "e2b45a" gives 226, 180 and 90, each then divided by 255.
    if (error != std::errc() || end != begin + 2)
      throw FormatError("Not a colour of six hexadecimal digits: " + std::string(hex));
    channels[i] = static_cast<float>(value) / 255.f;
  }
  return {channels[0], channels[1], channels[2], 1};
}

}  // namespace orbisk
