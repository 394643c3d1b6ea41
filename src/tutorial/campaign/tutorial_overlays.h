// ITutorialOverlays: what the campaign's steps show over the game: the pointing arrow, the small and the big
// popup and the input lock. The steps only say what to show; the application plugs in the overlays that draw it, so
// the steps run, and are tested, without them.
#pragma once

#include <any>
#include <functional>
#include <string>

#include "engine/scene/handle.h"
#include "tutorial/overlays/tutorial_overlay_kinds.h"

namespace orbisk {

namespace engine {
class SceneObject;
struct PointerEvent;
}  // namespace engine

class ITutorialOverlays {
 public:
  using PopupActions = TutorialPopupActions;

  virtual ~ITutorialOverlays() = default;
  // Points at `target`, kept within the height of `container` when one is given; without a target the arrow hides
  // at once.
  virtual void ShowArrow(const engine::Handle<engine::SceneObject>& target,
                         const engine::Handle<engine::SceneObject>& container, ArrowDirection direction,
                         bool autorotate) = 0;
  // Fades the arrow out, or hides it at once when forced.
  virtual void HideArrow(bool force) = 0;
  virtual bool ArrowVisible() const = 0;
  virtual void ShowSmallLocale(const std::string& key, PopupPosition position) = 0;
  // Without actions the popup has one Continue button that hides it.
  virtual void ShowBigLocale(const std::string& key, PopupActions actions) = 0;
  virtual void HidePopups() = 0;
  // Whether a tutorial action is the big popup telling that it has closed.
  virtual bool IsBigPopup(const std::any& action) const = 0;
  // Locks the screen: every tap lands on the lock, which hands it to `onClick`.
  virtual void Lock(std::function<void(const engine::PointerEvent&)> onClick) = 0;
  // Forgets the lock's listener and lets the taps through again.
  virtual void Unlock() = 0;
};

}  // namespace orbisk
