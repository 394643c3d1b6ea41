// LayoutElement: overrides the sizes an object reports to its parent's layout. A size below 0 is not set and leaves
// the object's own (its text's, image's or group's) in place; `ignoreLayout` takes the object out of the layout.
#pragma once

#include "engine/members/members.h"
#include "engine/scene/component.h"
#include "engine/ui/layout_source.h"

namespace orbisk::engine::ui {

class LayoutElement : public Component, public ILayoutSource {
 public:
  static void Describe(Members<LayoutElement>& members);

  float MinWidth() const { return _min[0]; }
  float MinHeight() const { return _min[1]; }
  float PreferredWidth() const { return _preferred[0]; }
  float PreferredHeight() const { return _preferred[1]; }
  float FlexibleWidth() const { return _flexible[0]; }
  float FlexibleHeight() const { return _flexible[1]; }
  bool IgnoreLayout() const { return _ignoreLayout; }
  void SetMinWidth(float value) { Set(_min[0], value); }
  void SetMinHeight(float value) { Set(_min[1], value); }
  void SetPreferredWidth(float value) { Set(_preferred[0], value); }
  void SetPreferredHeight(float value) { Set(_preferred[1], value); }
  void SetFlexibleWidth(float value) { Set(_flexible[0], value); }
  void SetFlexibleHeight(float value) { Set(_flexible[1], value); }
  void SetIgnoreLayout(bool value);
  void SetLayoutPriority(int value);

  AxisSizes LayoutSizes(int axis) override { return {_min[axis], _preferred[axis], _flexible[axis]}; }
  int LayoutPriority() const override { return _priority; }

 protected:
  void OnEnabled() override { Changed(); }
  void OnDisabled() override { Changed(); }

 private:
  void Set(float& field, float value);
  void Changed();

  float _min[2] = {-1, -1}, _preferred[2] = {-1, -1}, _flexible[2] = {-1, -1};
  bool _ignoreLayout = false;
  int _priority = 1;
};

}  // namespace orbisk::engine::ui
