// GameTutorialOverlays: the campaign steps' overlays as the game shows them: the arrow, the tutorial manager's
// popups and the input lock, each looked up at every use.
#pragma once

#include "tutorial/campaign/tutorial_overlays.h"

namespace orbisk {

class GameTutorialOverlays final : public ITutorialOverlays {
 public:
  void ShowArrow(const engine::Handle<engine::SceneObject>& target,
                 const engine::Handle<engine::SceneObject>& container, ArrowDirection direction,
                 bool autorotate) override;
  void HideArrow(bool force) override;
  bool ArrowVisible() const override;
  void ShowSmallLocale(const std::string& key, PopupPosition position) override;
  void ShowBigLocale(const std::string& key, PopupActions actions) override;
  void HidePopups() override;
  bool IsBigPopup(const std::any& action) const override;
  void Lock(std::function<void(const engine::PointerEvent&)> onClick) override;
  void Unlock() override;
};

}  // namespace orbisk
