// ScrollViewFocusHelper: a binder of a 1-based index that glides a plain horizontal strip so that the strip's child at
// that index stands in the middle of the visible width, as far as the strip's ends allow.
#pragma once

#include <functional>
#include <vector>

#include "engine/scene/routine.h"
#include "ui/binding/binder.h"

namespace orbisk {

class ScrollViewFocusHelper : public Binder {
 public:
  static void Describe(engine::Members<ScrollViewFocusHelper>& members);

  ScrollViewFocusHelper() = default;
  ScrollViewFocusHelper(const ScrollViewFocusHelper& other)
      : Binder(other),
        strip(other.strip),
        parent(other.parent),
        minSpeed(other.minSpeed),
        cofDistanceSpeed(other.cofDistanceSpeed) {}

  // The strip that moves; its children are the entries.
  engine::Handle<engine::SceneObject> strip;
  // The element whose width is the visible width.
  engine::Handle<engine::SceneObject> parent;
  float minSpeed = 200;
  float cofDistanceSpeed = 5;

  bool IsMoving() const noexcept { return _currentAnim.IsRunning(); }

 protected:
  void Resolve() override;
  void Bind(bool init) override;

 private:
  engine::Routine MoveTo(float target);

  std::function<int()> _getter;
  std::vector<engine::Handle<engine::SceneObject>> _rects;
  int _lastSelect = -1;
  engine::RoutineHandle _currentAnim;
};

}  // namespace orbisk
