/*
 * Sets a slider to the current number's distance from the start and lays out one cloned mark per
 * whole number across a container. Init stores the range and calls Refresh, which updates the
 * slider, clears the container and has FillMarks build the marks again. OnUpdate refreshes too
 * when the fill area's width changes, since the marks are spaced by width.
 */
#include "ui/widgets/game/generic_numbers_progress_bar.h"

#include <string>

#include "core/numeric.h"
#include "engine/templates/component_members.h"
#include "engine/templates/scene_cloner.h"
#include "engine/ui/text.h"

namespace orbisk {

using Self = GenericNumbersProgressBar;

void Self::Describe(engine::Members<Self>& members) {
  members.Field("slider", &Self::slider)
      .Field("normalNumberTemplate", &Self::normalNumberTemplate)
      .Field("activeNumberTemplate", &Self::activeNumberTemplate)
      .Field("numbersContainer", &Self::numbersContainer);
}

void Self::OnCreated() {
  if (normalNumberTemplate) normalNumberTemplate->SetActive(false);
  if (activeNumberTemplate) activeNumberTemplate->SetActive(false);
}

void Self::Init(uint32_t start, uint32_t finish, uint32_t current) {
  // Numbers above the int32_t maximum are held at that maximum instead of wrapping to negative.
  _startNumber = SaturatingCast<int32_t>(start);
  _finishNumber = SaturatingCast<int32_t>(finish);
  _currentNumber = SaturatingCast<int32_t>(current);
  Refresh();
}

void Self::Refresh() {
  if (slider) {
    slider->SetWholeNumbers(true);
    slider->SetMaxValue(static_cast<float>(_finishNumber - _startNumber));
    slider->SetValue(static_cast<float>(_currentNumber - _startNumber));
  }
  if (!numbersContainer) return;
  // Every child goes, not just the marks, so the templates must live outside this container.
  for (const auto& child : numbersContainer->Children()) {
    child->SetActive(false);
    child->Destroy();
  }
  FillMarks();
}

void Self::FillMarks() {
  if (_finishNumber < _startNumber) return;
  const auto& container = numbersContainer->Transform();
  const Rect rect = container.LocalRect();
  const int32_t steps = _finishNumber - _startNumber;
  // A width of 300 from 1 to 4 gives a step of 100, so marks sit 0, 100, 200 and 300 from the left
  // edge. Equal ends would otherwise divide by zero.
  const float step = steps > 0 ? rect.width / static_cast<float>(steps) : 0.0f;
  for (int32_t n = _startNumber; n <= _finishNumber; ++n) {
    const auto& source = n == _currentNumber ? activeNumberTemplate : normalNumberTemplate;
    if (!source) continue;
    auto mark = engine::SceneCloner::Clone(*source, numbersContainer);
    mark->SetActive(true);
    mark->Transform().SetLocalPosition(
        {rect.x + step * static_cast<float>(n - _startNumber), container.LocalPosition().y, 0});
    if (auto text = mark->GetComponentInChildren<engine::ui::Text>(engine::Inactive::Include)) {
      text->SetText(std::to_string(n));
    }
  }
}

float Self::FillAreaWidth() const {
  if (!slider) return 0;
  auto area = slider->fillRect ? slider->fillRect->Parent() : engine::HandleOf(slider->Object());
  return area ? area->Transform().LocalRect().width : 0;
}

void Self::OnUpdate() {
  const float width = FillAreaWidth();
  // The stored width starts at 0, so the first update with a real width places the marks even if
  // Init ran before layout.
  if (width == _oldWidth) return;
  Refresh();
  _oldWidth = width;
}

}  // namespace orbisk

ORBISK_REGISTER_COMPONENT(orbisk::GenericNumbersProgressBar)
