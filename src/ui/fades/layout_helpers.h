// Small components that fix a layout or an order.
//
// LastSiblingSetupper: moves its object in front of its siblings when enabled. WindowDecorLevator: while enabled,
// the UI root's spacer is as high as its own rectangle, so windows make room for a decoration above them.
#pragma once

#include "engine/members/members.h"
#include "engine/scene/component.h"

namespace orbisk {

class LastSiblingSetupper : public engine::Component {
 public:
  static void Describe(engine::Members<LastSiblingSetupper>& members);

 protected:
  void OnEnabled() override;
};

class WindowDecorLevator : public engine::Component {
 public:
  static void Describe(engine::Members<WindowDecorLevator>& members);

 protected:
  void OnEnabled() override;
  void OnDisabled() override;

 private:
  void SetSpacer(float height);
};

}  // namespace orbisk
