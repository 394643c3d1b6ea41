// HintPopup: the hint variant that shows nothing: it reads its target's hint text, when it has a target, and
// displays no bubble.
#pragma once

#include <string>

#include "ui/behaviours/hints.h"

namespace orbisk {

class HintPopup : public AHint {
 public:
  static void Describe(engine::Members<HintPopup>& members);

  // An object whose IHintInfo gives the text.
  engine::Handle<engine::SceneObject> target;

  void ShowHint() override;
  void HideHint() override {}
  const std::string& LastText() const noexcept { return _text; }

 private:
  std::string _text;
};

}  // namespace orbisk
