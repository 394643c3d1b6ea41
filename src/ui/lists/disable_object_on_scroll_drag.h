// DisableObjectOnScrollDrag: hides an image (its alpha to 0) while the player drags the list it sits on, and shows it
// again when the drag ends.
#pragma once

#include "engine/input/event_handlers.h"
#include "engine/members/members.h"
#include "engine/scene/component.h"
#include "engine/ui/image.h"

namespace orbisk {

class DisableObjectOnScrollDrag : public engine::Component,
                                  public engine::IBeginDragHandler,
                                  public engine::IEndDragHandler {
 public:
  static void Describe(engine::Members<DisableObjectOnScrollDrag>& members);

  DisableObjectOnScrollDrag() = default;
  DisableObjectOnScrollDrag(const DisableObjectOnScrollDrag& other)
      : Component(other), _hideContent(other._hideContent) {}

  engine::Handle<engine::ui::Image> _hideContent;

  void OnBeginDrag(engine::PointerEvent& event) override;
  void OnEndDrag(engine::PointerEvent& event) override;

 private:
  void SetAlpha(float alpha);
};

}  // namespace orbisk
