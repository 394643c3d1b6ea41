/*
 * Places a blinking bar from the input's focus, caret position and text layout. GetCaret builds
 * the object, links it to its input and starts the blink. At each drawing CaretVisible decides
 * whether the bar shows, CaretBox finds it in the text's box, and Draw shifts it to the label's
 * place on the canvas.
 */
#include "ui/behaviours/mobile_input_caret.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/stage.h"
#include "engine/templates/component_members.h"
#include "ui/behaviours/mobile_input.h"

namespace orbisk {

engine::Handle<MobileInputCaret> MobileInputCaret::GetCaret(MobileInput& input) {
  auto object = engine::SceneObject::CreateRect("Mobile Input Caret", input.ObjectHandle());
  object->Transform().SetAnchors({0, 0}, {1, 1});
  object->Transform().SetSizeDelta({0, 0});
  auto caret = object->AddComponent<MobileInputCaret>();
  // The caret's rectangle covers the whole input, so it must not catch the presses meant for it.
  caret->raycastTarget = false;
  caret->input = engine::HandleOf(input);
  caret->Show();
  return caret;
}

void MobileInputCaret::Show() { _blinkStartTime = Stage().Clock().UnscaledTime(); }

bool MobileInputCaret::CaretVisible() const {
  if (!input || !input->IsFocused()) return false;
  if (input->caretBlinkRate <= 0) return true;
  double period = 1.0 / input->caretBlinkRate;
  // A rate of 0.85 makes a period of about 1.18 seconds, with the bar shown for the first 0.59.
  return std::fmod(Stage().Clock().UnscaledTime() - _blinkStartTime, period) < period / 2;
}

Rect MobileInputCaret::CaretBox() {
  if (!input || !input->textComponent) return {};
  const engine::ui::Text& text = *input->textComponent;
  auto layout = input->textComponent->CurrentLayout();
  const auto& glyphs = layout->Glyphs();
  float width = static_cast<float>(input->caretWidth);
  if (glyphs.empty()) return {0, layout->BoxSize().y - text.FontSize() * 1.2f, width, text.FontSize() * 1.2f};
  int index = input->CaretPosition();
  // Expects glyphs in rising index order, possibly with gaps. With indexes 0, 1 and 4 and the
  // caret at 3, the search stops at 4 and the bar goes to the right edge of glyph 1.
  auto at = std::find_if(glyphs.begin(), glyphs.end(), [index](const engine::GlyphBox& g) { return g.index >= index; });
  if (at != glyphs.end() && at->index == index) return {at->box.x, at->box.y, width, at->box.height};
  const engine::GlyphBox& last = at == glyphs.begin() ? glyphs.front() : *(at - 1);
  return {last.box.Right(), last.box.y, width, last.box.height};
}

void MobileInputCaret::Draw(const engine::ui::GraphicDrawContext& context) {
  if (!CaretVisible() || !input->textComponent) return;
  Rect box = CaretBox();
  Vector2 origin = input->textComponent->CanvasRect().Min();
  // Snapped to whole pixels so that the bar stays sharp.
  float scale = context.pixelsPerUnit > 0 ? context.pixelsPerUnit : 1;
  float x = std::round((origin.x + box.x) * scale) / scale;
  engine::DrawStyle style = StyleFor(context);
  style.tint = input->caretColor;
  // The width is in pixels, unlike the height: at 2 pixels per unit, a caretWidth of 2 is drawn 1
  // unit wide.
  context.batcher.DrawRect({x, origin.y + box.y, box.width / scale, box.height}, style);
}

}  // namespace orbisk

ORBISK_REGISTER_COMPONENT(orbisk::MobileInputCaret)
