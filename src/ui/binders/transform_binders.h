// Binders of an object's layout and placement.
//
//   LayoutElementStateBinder   the sizes of a LayoutElementState above 0 into the layout element
//   RotationBinder             the world rotation of the target (its own object by default)
#pragma once

#include <functional>

#include "engine/scene/vector_math.h"
#include "engine/ui/layout_element.h"
#include "ui/binders/layout_element_state.h"
#include "ui/binding/binder.h"

namespace orbisk {

class LayoutElementStateBinder : public Binder {
 public:
  static void Describe(engine::Members<LayoutElementStateBinder>& members);
  engine::Handle<engine::ui::LayoutElement> widget;

 protected:
  void Resolve() override;
  void Bind(bool init) override;

 private:
  std::function<LayoutElementState()> _get;
};

class RotationBinder : public Binder {
 public:
  static void Describe(engine::Members<RotationBinder>& members);
  engine::Handle<engine::SceneObject> targetRect;

 protected:
  void Resolve() override;
  void Bind(bool init) override;

 private:
  std::function<engine::Quaternion()> _get;
};

}  // namespace orbisk
