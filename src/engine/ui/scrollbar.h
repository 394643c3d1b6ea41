// Scrollbar: a handle of a size (0..1 of its track) at a value (0..1), dragged by the player or set by a scroll view.
// Pressing the track beside the handle moves it a page (its size) that way. Its change event fires whenever the value
// changes, by the player or by code; SetValueWithoutNotify changes it silently.
#pragma once

#include "engine/ui/selectable.h"
#include "engine/ui/slider.h"
#include "engine/ui/ui_event.h"

namespace orbisk::engine::ui {

class Scrollbar : public Selectable, public IBeginDragHandler, public IDragHandler {
 public:
  static void Describe(Members<Scrollbar>& members);

  Handle<SceneObject> handleRect;
  // Snaps the value to this many steps when above 1.
  int numberOfSteps = 0;
  UiEvent<float> onValueChanged;

  float Value() const { return _value; }
  void SetValue(float value) { Set(value, true); }
  void SetValueWithoutNotify(float value) { Set(value, false); }
  float Size() const { return _size; }
  void SetSize(float size);
  SliderDirection Direction() const { return _direction; }
  void SetDirection(SliderDirection direction);

  void OnPointerDown(PointerEvent& event) override;
  void OnBeginDrag(PointerEvent& event) override;
  void OnDrag(PointerEvent& event) override;

 protected:
  void OnEnabled() override;

 private:
  void Set(float value, bool notify);
  void UpdateVisuals();
  // The pointer along the track: 0..1 of its length, and the handle's extent in the same measure.
  bool Measure(const PointerEvent& event, float& at, float& handleStart, float& handleEnd) const;

  float _value = 0, _size = 0.2f;
  SliderDirection _direction = SliderDirection::LeftToRight;
  float _grab = 0;  // where in the handle the drag took it, 0..1 of the track
};

}  // namespace orbisk::engine::ui
