// OneTextSize: the shrinking texts below its object (a row of buttons, say) are drawn at one size, the smallest that
// any of them shrinks to in its own rectangle, so that words side by side read alike where one of them needs less
// room than another. Texts that do not shrink keep their own sizes. It settles the size each time the canvases are
// about to be drawn, after their layout, so that the words take the rectangles of the frame they are drawn in and
// no later frame is needed to mend them; an unchanged look costs a walk of the texts and no layout.
#pragma once

#include <optional>
#include <vector>

#include "core/lifetime.h"
#include "engine/members/members.h"
#include "engine/scene/component.h"
#include "engine/scene/handle.h"

namespace orbisk::engine::ui {

class Text;

class OneTextSize : public Component {
 public:
  static void Describe(Members<OneTextSize>&) {}

 protected:
  void OnEnabled() override;
  void OnDisabled() override;

 private:
  void Settle();
  void Release();

  // While enabled: its settling before each drawing.
  std::optional<LifetimeDefinition> _enabled;
  // The texts it capped, so that those that leave it or stop shrinking have their own size back.
  std::vector<Handle<Text>> _capped;
};

}  // namespace orbisk::engine::ui
