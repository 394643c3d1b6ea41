// TutorialLockImage: the input lock of the tutorial, a graphic over the whole screen above the windows. Locked, it
// takes every touch aimed at anything beneath it (faintly shaded); a step that wants the taps listens to them
// (OnClickLictener). Hidden, it is clear and lets every touch through.
#pragma once

#include <functional>

#include "engine/input/event_handlers.h"
#include "engine/members/members.h"
#include "tutorial/overlays/tutorial_overlay.h"

namespace orbisk {

namespace engine::ui {
class Image;
}

class TutorialLockImage : public TutorialOverlay<TutorialLockImage>, public engine::IPointerClickHandler {
 public:
  static constexpr const char* kTemplate = "CampaignTutorialLockImage";
  static constexpr int kSortingOrder = 20;
  static void Describe(engine::Members<TutorialLockImage>& members);

  // A tap on the locked screen; steps set and clear it.
  std::function<void(engine::PointerEvent&)> OnClickLictener;

  void Lock();
  void Hide();
  bool IsLocked() const;
  // Called once, by GetInstance: over the whole interface, hidden.
  void Place();

  void OnPointerClick(engine::PointerEvent& event) override;

 private:
  engine::Handle<engine::ui::Image> Graphic() const;
};

}  // namespace orbisk
