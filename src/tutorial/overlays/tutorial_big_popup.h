// TutorialBigPopup: the tutorial's big message, typed out over a shade with a button per action (Continue, Start).
// Hiding it tells the UI manager (a tutorial action carrying the popup), so that a step waiting for it goes on.
#pragma once

#include <functional>
#include <string>

#include "engine/members/members.h"
#include "engine/ui/text.h"
#include "tutorial/overlays/tutorial_overlay.h"
#include "tutorial/overlays/tutorial_overlay_kinds.h"

namespace orbisk {

class KitButton;
class TutorialTypedText;
namespace engine::ui {
class Canvas;
}

class TutorialBigPopup : public TutorialOverlay<TutorialBigPopup> {
 public:
  static constexpr const char* kTemplate = "TutorialBigPopup";
  static void Describe(engine::Members<TutorialBigPopup>& members);

  engine::Handle<engine::SceneObject> popupObject, buttonsContainer;
  engine::Handle<KitButton> buttonTemplate;
  engine::Handle<engine::ui::Text> text;
  engine::Handle<TutorialTypedText> typedText;
  engine::Handle<engine::ui::Canvas> canvas;
  // The band that holds the message and the buttons, and its width on a PC, whose screen is wider than a phone's
  // (0: as the template gives it).
  engine::Handle<engine::SceneObject> band;
  float pcWidth = 0;

  bool IsVisible() const noexcept { return _isVisible; }
  // Without actions no button is made.
  void Show(const std::string& message, const TutorialPopupActions& actions);
  void Hide(std::function<void()> onHide);
  // Called once, by GetInstance: over the UI manager's content, hidden.
  void Place();

 private:
  bool _isVisible = false;
};

}  // namespace orbisk
