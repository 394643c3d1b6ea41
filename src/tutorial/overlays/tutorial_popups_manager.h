// TutorialPopupsManager: the front of the tutorial's two popups. A big message first hides whatever popup shows;
// Hide runs its callback once for each popup that was showing (twice when both were), or at once when none was.
#pragma once

#include <functional>
#include <string>

#include "tutorial/overlays/tutorial_overlay_kinds.h"

namespace orbisk {

class TutorialBigPopup;
class TutorialSmallPopup;

class TutorialPopupsManager {
 public:
  bool PopupIsVisible() const;
  void ShowSmallLocale(const std::string& localeKey, PopupPosition position) const;
  void ShowSmallText(const std::string& text, PopupPosition position) const;
  void ShowSmall(const std::string& text, PopupPosition position) const;
  void ShowBigLocale(const std::string& localeKey, TutorialPopupActions actions = {}) const;
  // Hides the popups that show, then shows the big one.
  void ShowBigText(const std::string& text, TutorialPopupActions actions = {}) const;
  // Without actions, one Continue that hides the popup.
  void ShowBig(const std::string& text, TutorialPopupActions actions = {}) const;
  void Hide(const std::function<void()>& callback = {}) const;

  static engine::Handle<TutorialBigPopup> big();
  static engine::Handle<TutorialSmallPopup> small();
};

}  // namespace orbisk
