// TextCaret: the caret and selection of an input field, drawn over its text (on an object of its own under the
// text, covering it). It reads the text's layout for where characters are, and blinks while focused. What it draws
// follows the field's focus, caret and selection and the time, none of which it sees change: it marks its drawing
// changed each frame it is live.
#pragma once

#include "engine/ui/graphic.h"

namespace orbisk::engine::ui {

class InputField;
class Text;

class TextCaret : public Graphic {
 public:
  static void Describe(Members<TextCaret>& members) { members.Base<Graphic>(); }

  TextCaret();

  Handle<InputField> field;
  Handle<Text> text;

  // Restarts the blink with the caret shown, as after each key.
  void Restart();
  // The caret's rectangle in the text's box (units from its lower left), for the shown text's character `index`.
  Rect CaretBox(int index) const;

  void Draw(const GraphicDrawContext& context) override;

 protected:
  void OnLateUpdate() override { MarkDrawChanged(); }

 private:
  double _blinkStart = 0;
};

}  // namespace orbisk::engine::ui
