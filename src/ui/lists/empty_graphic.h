// EmptyGraphic: a graphic that draws nothing and still takes the pointer, so that a drag that starts between the
// rows of a list, or beside them, still reaches the list.
#pragma once

#include "engine/members/members.h"
#include "engine/ui/graphic.h"

namespace orbisk {

class EmptyGraphic : public engine::ui::Graphic {
 public:
  static void Describe(engine::Members<EmptyGraphic>& members) { members.Base<engine::ui::Graphic>(); }
  void Draw(const engine::ui::GraphicDrawContext& context) override { (void)context; }
};

}  // namespace orbisk
