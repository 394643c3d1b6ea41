/*
 * Draws either the selection or the blinking caret of a focused field, never both in one pass.
 * Draw takes the caret, anchor and composition from the field, finds boxes in the text's current
 * layout, and adds the lower left corner of the text's rectangle to place them. Restart and Draw
 * share _blinkStart and must read the same unscaled clock.
 */
#include "engine/ui/text_caret.h"

#include <algorithm>
#include <cmath>

#include "core/utf8.h"
#include "engine/scene/stage.h"
#include "engine/templates/component_members.h"
#include "engine/ui/input_field.h"
#include "engine/ui/text.h"

namespace orbisk::engine::ui {

TextCaret::TextCaret() { raycastTarget = false; }

void TextCaret::Restart() { _blinkStart = Stage().Clock().UnscaledTime(); }

Rect TextCaret::CaretBox(int index) const {
  if (!text) return {};
  auto layout = text->CurrentLayout();
  const auto& glyphs = layout->Glyphs();
  float lineHeight = text->FontSize() * 1.2f;
  // Without glyphs the caret's place comes from the alignment, and its height from the font: size
  // 20 gives 24.
  if (glyphs.empty()) {
    Rect extent = layout->Extent();
    float x = text->Align() == TextAlign::Left     ? 0
              : text->Align() == TextAlign::Center ? layout->BoxSize().x / 2
                                                   : layout->BoxSize().x;
    float top = text->VerticalAlign() == TextVerticalAlign::Top ? layout->BoxSize().y : extent.Top();
    return {x, top - lineHeight, 0, lineHeight};
  }
  auto at = std::find_if(glyphs.begin(), glyphs.end(), [index](const GlyphBox& g) { return g.index >= index; });
  // The caret stands at the left edge of its character. When no glyph has that index, as after the
  // last character, it takes the right edge of the glyph before.
  if (at != glyphs.end() && at->index == index) return {at->box.x, at->box.y, 0, at->box.height};
  const GlyphBox& last = at == glyphs.begin() ? glyphs.front() : *(at - 1);
  return {last.box.Right(), last.box.y, 0, last.box.height};
}

void TextCaret::Draw(const GraphicDrawContext& context) {
  if (!field || !text || !field->IsFocused()) return;
  Vector2 origin = text->CanvasRect().Min();
  int caret = field->CaretPosition(), anchor = field->SelectionAnchor();
  DrawStyle style = StyleFor(context);
  if (caret != anchor) {
    auto layout = text->CurrentLayout();
    int from = std::min(caret, anchor), to = std::max(caret, anchor);
    for (const GlyphBox& glyph : layout->Glyphs()) {
      // The range leaves out its end: caret 2 and anchor 5 cover characters 2, 3 and 4.
      if (glyph.index < from || glyph.index >= to) continue;
      Rect box = glyph.box;
      context.batcher.DrawRect({origin.x + box.x, origin.y + box.y, box.width, box.height},
                               DrawStyle{.tint = field->selectionColor});
    }
    return;
  }
  double period = field->caretBlinkRate > 0 ? 1.0 / field->caretBlinkRate : 0;
  const double phase = period > 0 ? std::fmod(Stage().Clock().UnscaledTime() - _blinkStart, period) : 0;
  // The loop sleeps while nothing changes: the caret's next turn asks for its frame.
  if (period > 0) Stage().WakeIn(phase < period / 2 ? period / 2 - phase : period - phase);
  // A rate of 2 gives a period of 0.5 seconds, shown for the first 0.25. The wake is requested
  // before this return, since a hidden caret needs it to reappear. A rate of zero or less never
  // blinks.
  if (period > 0 && phase >= period / 2) return;
  // Text being composed pushes the caret along: position 4 with two composed characters shows at
  // 6.
  int shownIndex = caret + static_cast<int>(Utf8::CharCount(field->Composition()));
  Rect box = CaretBox(shownIndex);
  style.tint = field->caretColor;
  context.batcher.DrawRect({origin.x + box.x - field->caretWidth / 2, origin.y + box.y, field->caretWidth, box.height},
                           style);
}

}  // namespace orbisk::engine::ui

ORBISK_REGISTER_COMPONENT(orbisk::engine::ui::TextCaret)
