/*
 * Uses the image's raycastTarget both as the switch that catches touches and as the lock's state,
 * so IsLocked reads back what Lock and Hide set. Without an image those two do nothing and
 * IsLocked is false.
 */
#include "tutorial/overlays/tutorial_lock_image.h"

#include "engine/templates/component_members.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"

namespace orbisk {

void TutorialLockImage::Describe(engine::Members<TutorialLockImage>& members) { (void)members; }

engine::Handle<engine::ui::Image> TutorialLockImage::Graphic() const { return GetComponent<engine::ui::Image>(); }

void TutorialLockImage::Place() {
  Hide();
  TutorialOverlays::PlaceOver(*this, TutorialOverlays::UIRootObject(), engine::ui::SortingLayer::TutorialLock,
                              kSortingOrder);
}

void TutorialLockImage::Lock() {
  if (auto image = Graphic()) {
    image->raycastTarget = true;
    image->SetColor({0, 0, 0, 0.05f});
  }
}

void TutorialLockImage::Hide() {
  if (auto image = Graphic()) {
    image->raycastTarget = false;
    image->SetColor({0, 0, 0, 0});
  }
}

bool TutorialLockImage::IsLocked() const {
  auto image = Graphic();
  return image && image->raycastTarget;
}

void TutorialLockImage::OnPointerClick(engine::PointerEvent& event) {
  if (OnClickLictener) {
    // Called through a copy, because a step may clear or replace OnClickLictener from inside its
    // own listener, which would destroy the function while it runs.
    auto listener = OnClickLictener;
    listener(event);
  }
}

}  // namespace orbisk

ORBISK_REGISTER_COMPONENT(orbisk::TutorialLockImage)
