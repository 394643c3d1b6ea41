// MobileInputCaret: the caret of a MobileInput, a bar at the input's caret position on the line of that character.
// It blinks while the input is focused (visible for the first half of each period of 1 / blink rate seconds) and
// draws nothing otherwise. It draws from the input's focus and caret and from the time, which it does not see change,
// so it marks its drawing changed each frame it is live.
#pragma once

#include "engine/ui/graphic.h"

namespace orbisk {

class MobileInput;

class MobileInputCaret : public engine::ui::Graphic {
 public:
  static void Describe(engine::Members<MobileInputCaret>& members) { members.Base<engine::ui::Graphic>(); }

  // A new caret on an object of its own under the input, covering its text.
  static engine::Handle<MobileInputCaret> GetCaret(MobileInput& input);

  engine::Handle<MobileInput> input;

  // Each shows the caret at once and starts its blink again.
  void Show();
  void UpdateCaret() { Show(); }
  void Hide() { Show(); }
  bool CaretVisible() const;
  // The bar in the text's box, units from its lower left.
  Rect CaretBox();

  void Draw(const engine::ui::GraphicDrawContext& context) override;

 protected:
  void OnLateUpdate() override { MarkDrawChanged(); }

 private:
  double _blinkStartTime = 0;
};

}  // namespace orbisk
