#include "tutorial/campaign/game_tutorial_overlays.h"

#include "core/rect.h"
#include "engine/input/pointer_event.h"
#include "engine/scene/stage.h"
#include "engine/ui/canvas.h"
#include "screens/chat/chat_widgets.h"
#include "tutorial/campaign/tutorial_arrow_room.h"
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

// Pixels a unit of the canvas an object is drawn on: the HUD and the tutorial's overlays have canvases of their own
// units.
float PixelsPerUnit(const engine::SceneObject& object) {
  const auto canvas = object.GetComponentInParent<engine::ui::Canvas>();
  const auto root = canvas ? canvas->RootCanvas() : engine::Handle<engine::ui::Canvas>();
  return root ? root->Scale().pixelsPerUnit : 1.0f;
}

// An object's rectangle on the screen, in pixels.
Rect PixelRect(const engine::SceneObject& object) {
  const float scale = PixelsPerUnit(object);
  const Rect world = object.Transform().WorldRect();
  return {world.x * scale, world.y * scale, world.width * scale, world.height * scale};
}

// The PC's chat panel, folded out, stands over the left of the city, where the camera cannot always bring a place to
// the middle: a place pointed at there, and the arrow with it, would lie beneath the panel, which folds for it.
void FoldTheChatOffThePlace(const TutorialArrow& arrow) {
  if (!arrow.Target() || arrow.Target()->IsRect() || !arrow._image || !arrow._arrowObject) return;
  const Rect picture = PixelRect(arrow._image->Object());
  const Vector3 tip = arrow._arrowObject->Transform().WorldPosition() * PixelsPerUnit(*arrow._arrowObject);
  for (const auto& chat : arrow.Stage().FindObjectsOfType<PCChatWidget>()) {
    if (!chat->Object().ActiveInHierarchy() || !chat->IsRestored()) continue;
    const Rect panel = PixelRect(chat->Object());
    const Rect under = picture.Intersect(panel);
    if ((under.width > 0 && under.height > 0) || panel.Contains({tip.x, tip.y})) chat->Hide();
  }
}

// A phone's chat strip stands on the bottom bar, so that the arrow pointing down at one of the bar's buttons lies over
// its lines: the strip makes room for it.
void ClearTheChatStripUnderTheArrow(const TutorialArrow& arrow) {
  for (const auto& strip : arrow.Stage().FindObjectsOfType<ClientChatController>()) {
    if (!strip->GetComponent<TutorialArrowRoom>() && TutorialArrowRoom::Under(arrow, strip->Object()))
      strip->Object().AddComponent<TutorialArrowRoom>();
  }
}

}  // namespace

void GameTutorialOverlays::ShowArrow(const engine::Handle<engine::SceneObject>& target,
                                     const engine::Handle<engine::SceneObject>& container, ArrowDirection direction,
                                     bool autorotate) {
  const auto arrow = Instance<TutorialArrow>();
  if (!arrow) return;
  arrow->Show(target, container, direction, autorotate);
  FoldTheChatOffThePlace(*arrow);
  ClearTheChatStripUnderTheArrow(*arrow);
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
