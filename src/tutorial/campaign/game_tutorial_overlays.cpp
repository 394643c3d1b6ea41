#include "tutorial/campaign/game_tutorial_overlays.h"

#include "engine/input/pointer_event.h"
#include "engine/scene/stage.h"
#include "tutorial/overlays/tutorial_arrow.h"
#include "tutorial/overlays/tutorial_big_popup.h"
#include "tutorial/overlays/tutorial_lock_image.h"
#include "tutorial/overlays/tutorial_popups_manager.h"

namespace orbisk {
namespace {

// The overlays live on the current stage; without one nothing is shown.
template <class T>
engine::Handle<T> Instance() {
  return engine::Stage::HasCurrent() ? T::GetInstance() : engine::Handle<T>();
}

}  // namespace

void GameTutorialOverlays::ShowArrow(const engine::Handle<engine::SceneObject>& target,
                                     const engine::Handle<engine::SceneObject>& container, ArrowDirection direction,
                                     bool autorotate) {
  if (const auto arrow = Instance<TutorialArrow>()) arrow->Show(target, container, direction, autorotate);
}

void GameTutorialOverlays::HideArrow(bool force) {
  if (const auto arrow = Instance<TutorialArrow>()) arrow->Hide(force);
}

bool GameTutorialOverlays::ArrowVisible() const {
  const auto arrow = Instance<TutorialArrow>();
  return arrow && arrow->IsVisible();
}

void GameTutorialOverlays::ShowSmallLocale(const std::string& key, PopupPosition position) {
  if (engine::Stage::HasCurrent()) TutorialPopupsManager().ShowSmallLocale(key, position);
}

void GameTutorialOverlays::ShowBigLocale(const std::string& key, PopupActions actions) {
  if (engine::Stage::HasCurrent()) TutorialPopupsManager().ShowBigLocale(key, std::move(actions));
}

void GameTutorialOverlays::HidePopups() {
  if (engine::Stage::HasCurrent()) TutorialPopupsManager().Hide();
}

bool GameTutorialOverlays::IsBigPopup(const std::any& action) const {
  if (const auto* popup = std::any_cast<engine::Handle<TutorialBigPopup>>(&action)) return static_cast<bool>(*popup);
  if (const auto* component = std::any_cast<engine::Handle<engine::Component>>(&action))
    return dynamic_cast<const TutorialBigPopup*>(component->Get()) != nullptr;
  return false;
}

void GameTutorialOverlays::Lock(std::function<void(const engine::PointerEvent&)> onClick) {
  const auto lock = Instance<TutorialLockImage>();
  if (!lock) return;
  lock->OnClickLictener = [onClick = std::move(onClick)](engine::PointerEvent& event) {
    if (onClick) onClick(event);
  };
  lock->Lock();
}

void GameTutorialOverlays::Unlock() {
  const auto lock = Instance<TutorialLockImage>();
  if (!lock) return;
  lock->OnClickLictener = {};
  lock->Hide();
}

}  // namespace orbisk
