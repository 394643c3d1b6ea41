// OneTextSize: the shrinking texts below its object (a row of buttons, say) are drawn at one size, the smallest that
// any of them shrinks to in its own rectangle, so that words side by side read alike where one of them needs less
// room than another. Texts that do not shrink keep their own sizes. It looks again each frame, after the layouts of
// the frame before; an unchanged look costs a walk of the texts and no layout.
#pragma once

#include <vector>

#include "engine/members/members.h"
#include "engine/scene/component.h"
#include "engine/scene/handle.h"

namespace orbisk::engine::ui {

class Text;

class OneTextSize : public Component {
 public:
  static void Describe(Members<OneTextSize>&) {}

 protected:
  void OnLateUpdate() override;
  void OnDisabled() override;

 private:
  // The texts it capped, so that those that leave it or stop shrinking have their own size back.
  std::vector<Handle<Text>> _capped;
};

}  // namespace orbisk::engine::ui
