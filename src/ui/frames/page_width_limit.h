// PageWidthLimit: keeps a stretched layer at most `maxWidth` units wide, centred in its parent. A PC window's canvas
// is some 3200 units wide, and pages stretched over all of it would draw cards and rows across the whole screen;
// narrower parents are filled as before.
#pragma once

#include "engine/members/members.h"
#include "engine/scene/component.h"

namespace orbisk {

class PageWidthLimit : public engine::Component {
 public:
  static void Describe(engine::Members<PageWidthLimit>& members);

  float maxWidth = 2000;

 protected:
  void OnEnabled() override { Apply(); }
  void OnLateUpdate() override { Apply(); }

 private:
  void Apply();
};

}  // namespace orbisk
