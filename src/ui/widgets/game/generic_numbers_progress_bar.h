// GenericNumbersProgressBar: a progress bar with a numbered mark for every step from the start to the finish, the
// current one drawn from its own template. The marks are placed anew whenever the bar's width changes. A bar whose
// start equals its finish has one mark, at the left.
#pragma once

#include <cstdint>

#include "engine/scene/component.h"
#include "engine/ui/slider.h"

namespace orbisk {

class GenericNumbersProgressBar : public engine::Component {
 public:
  static void Describe(engine::Members<GenericNumbersProgressBar>& members);

  void Init(uint32_t start, uint32_t finish, uint32_t current);
  void Refresh();

  engine::Handle<engine::ui::Slider> slider;
  engine::Handle<engine::SceneObject> normalNumberTemplate;
  engine::Handle<engine::SceneObject> activeNumberTemplate;
  engine::Handle<engine::SceneObject> numbersContainer;

 protected:
  void OnCreated() override;
  void OnUpdate() override;

 private:
  void FillMarks();
  float FillAreaWidth() const;

  int32_t _startNumber = 1;
  int32_t _finishNumber = 1;
  int32_t _currentNumber = 1;
  float _oldWidth = 0;
};

}  // namespace orbisk
