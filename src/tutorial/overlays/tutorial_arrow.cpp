#include "tutorial/overlays/tutorial_arrow.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "city/scene/city_root.h"
#include "city/scene/city_viewport.h"
#include "core/rect.h"
#include "engine/motion/tweens.h"
#include "engine/scene/stage.h"
#include "engine/templates/component_members.h"
#include "engine/text/text_layout.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "map/view/map_root.h"
#include "map/view/map_view_manager.h"
#include "screens/hud_panels/client_notification_controller.h"
#include "ui/generic_window.h"
#include "ui/tutorial/tutorial_anchor.h"
#include "ui/widgets/bar.h"

namespace orbisk {
namespace {

engine::Handle<engine::ui::Canvas> RootCanvasOf(const engine::SceneObject& object) {
  auto canvas = object.GetComponentInParent<engine::ui::Canvas>(engine::Inactive::Include);
  return canvas ? canvas->RootCanvas() : engine::Handle<engine::ui::Canvas>();
}

// A point of another interface tree (the HUD has a canvas of its own, in its own units) in `into`'s world.
Vector3 IntoCanvas(Vector3 world, const engine::SceneObject& source, const engine::Handle<engine::ui::Canvas>& into) {
  auto from = RootCanvasOf(source);
  if (!from || !into || from == into) return world;
  const float scale = from->Scale().pixelsPerUnit / into->Scale().pixelsPerUnit;
  return {world.x * scale, world.y * scale, world.z};
}

// The screen point of a place of the scene: through the city's camera while the city is up, else the map's; none
// while neither shows (the frames in which the city gives way to the map).
std::optional<Vector3> ScreenPointOfScene(const engine::Stage& stage, Vector3 world) {
  auto city = stage.FindObjectOfType<CityRoot>();
  if (city && city->Viewport) return city->Viewport->Camera().WorldToScreen(world);
  auto map = stage.FindObjectOfType<MapRoot>();
  if (map && map->ViewManager())
    if (auto camera = map->ViewManager()->Camera()) return camera->WorldToScreen(world);
  return std::nullopt;
}

// Whether anything of an object is drawn: no group above it has made it clear (a part of the HUD giving way).
bool Drawn(const engine::SceneObject& object) {
  for (const auto& group : object.GetComponentsInParent<engine::ui::CanvasGroup>())
    if (group->IsActiveAndEnabled() && group->Alpha() <= 0) return false;
  return true;
}

// Of the picture's length (its extent `picture` from the tip at full size, heading `direction`), the share that ends
// short of `other`.
float ShareShortOf(const Rect& picture, const Rect& other, ArrowDirection direction) {
  constexpr float kMargin = 4;
  switch (direction) {
    case ArrowDirection::ToDown: return (other.y - kMargin - picture.y) / picture.height;
    case ArrowDirection::ToUp: return (picture.Top() - other.Top() - kMargin) / picture.height;
    case ArrowDirection::ToLeft: return (other.x - kMargin - picture.x) / picture.width;
    case ArrowDirection::ToRight: return (picture.Right() - other.Right() - kMargin) / picture.width;
  }
  return 1;
}

bool Sideways(ArrowDirection direction) {
  return direction == ArrowDirection::ToLeft || direction == ArrowDirection::ToRight;
}

// The turn about the view axis from the picture's own, which points down.
float AngleOf(ArrowDirection direction) {
  switch (direction) {
    case ArrowDirection::ToUp: return 180.0f;
    case ArrowDirection::ToRight: return 90.0f;
    case ArrowDirection::ToLeft: return -90.0f;
    case ArrowDirection::ToDown: break;
  }
  return 0.0f;
}

// What the player sees of a control the arrow points at: the button of an anchor written inside it, whose own place
// is only a part of the button's face.
const engine::SceneObject& ShownControl(const engine::SceneObject& target) {
  const auto anchor = target.GetComponent<TutorialAnchor>();
  return anchor && anchor->button && anchor->button->Object().IsRect() ? anchor->button->Object() : target;
}

}  // namespace

void TutorialArrow::Describe(engine::Members<TutorialArrow>& members) {
  members.Field("_arrowObject", &TutorialArrow::_arrowObject).Field("_image", &TutorialArrow::_image);
}

void TutorialArrow::Place() {
  Hide(true);
  TutorialOverlays::PlaceOver(*this, TutorialOverlays::UIContent(), engine::ui::SortingLayer::TutorialArrow,
                              kControlOrder);
  // The picture's tip (its lower middle) stands a little off the arrow object's place, whichever way it turns.
  if (_image && _image->Object().IsRect()) {
    auto& picture = _image->Transform();
    picture.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    picture.SetPivot({0.5f, 0});
    picture.SetAnchoredPosition({0, kTipGap});
  }
}

void TutorialArrow::Show(const engine::Handle<engine::SceneObject>& target,
                         const engine::Handle<engine::SceneObject>& targetContainer, ArrowDirection arrowDirection,
                         bool autorotate) {
  if (!target) {
    Hide(true);
    return;
  }
  _target = target;
  _targetContainer = targetContainer;
  _across.Reset();
  _arrowDirection = arrowDirection;
  _autorotate = autorotate;
  _turnedOntoScreen = false;
  _turnedBeside = false;
  _targetHidden = false;
  _fittedTip.reset();
  if (_image) _image->Transform().SetLocalScale({1, 1, 1});
  SetArrowDirection(arrowDirection, true);
  ConfigureCanvas();
  SetPosition();
  _isVisible = true;
  if (_arrowObject) _arrowObject->SetActive(true);
  FadeImage(1, kShowSeconds);
  // The HUD's toasts, which rise above the bottom bar where the arrow may point from above, keep clear of it.
  if (_image)
    for (const auto& toasts : Object().Stage().FindObjectsOfType<ClientNotificationController>())
      toasts->KeepAbove(_image->ObjectHandle());
}

void TutorialArrow::FadeImage(float alpha, float seconds) {
  if (!_image) return;
  engine::Tweens::Kill(_image);
  if (seconds <= 0) {
    auto color = _image->GetColor();
    color.a = alpha;
    _image->SetColor(color);
    return;
  }
  auto image = _image;
  engine::Tweens::Float(
      _image, [image] { return image ? image->GetColor().a : 0.0f; },
      [image](float value) {
        if (!image) return;
        auto color = image->GetColor();
        color.a = value;
        image->SetColor(color);
      },
      alpha, seconds)
      .SetUnscaled();
}

void TutorialArrow::Hide(bool force) {
  _isVisible = false;
  _targetHidden = false;
  _target.Reset();
  FadeImage(0, force ? 0.0f : kHideSeconds);
}

void TutorialArrow::OnUpdate() {
  if (!_isVisible) return;
  // What it pointed at is gone (a timer's speed-up button once the timer has run out): it points at nothing more.
  if (!_target) {
    Hide(false);
    return;
  }
  FollowTargetShown();
  SetPosition();
  if (_autorotate && !Sideways(_arrowDirection)) {
    CheckDirection();
  } else {
    KeepOnScreen();
  }
  FitTheRoom();
}

void TutorialArrow::FitTheRoom() {
  if (!_image || !_arrowObject || !_target || !_target->IsRect() || _turning) return;
  const Vector3 tip = _arrowObject->Transform().WorldPosition();
  if (_fittedTip && _fittedHeading == _arrowDirection && std::abs(_fittedTip->x - tip.x) < 0.5f &&
      std::abs(_fittedTip->y - tip.y) < 0.5f)
    return;
  auto& picture = _image->Transform();
  picture.SetLocalScale({1, 1, 1});
  const auto readable = ReadableAround();
  auto [share, covered] = ShareClearOf(readable);
  // Even the shortest picture would hide a figure, a word or an icon beside the target (the odds beside a slot, a
  // material's picture beside its count): the arrow points from another side of the target where it hides nothing,
  // once for this showing.
  if (covered && !_turnedBeside && !_turnedOntoScreen) {
    const ArrowDirection given = _arrowDirection;
    // Another way up or down only where no turning with the screen's halves undoes it.
    for (const ArrowDirection side :
         {ArrowDirection::ToRight, ArrowDirection::ToLeft, ArrowDirection::ToDown, ArrowDirection::ToUp}) {
      if (side == given || (_autorotate && !Sideways(side))) continue;
      SetArrowDirection(side, true);
      SetPosition();
      const auto [sideShare, sideCovered] = ShareClearOf(readable);
      if (!sideCovered && PictureOnScreen()) {
        _turnedBeside = true;
        share = sideShare;
        break;
      }
    }
    if (!_turnedBeside) {
      SetArrowDirection(given, true);
      SetPosition();
    }
  }
  const Vector3 fitted = _arrowObject->Transform().WorldPosition();
  _fittedTip = fitted;
  _fittedHeading = _arrowDirection;
  picture.SetLocalScale({share, share, 1});
}

std::vector<Rect> TutorialArrow::ReadableAround() const {
  std::vector<Rect> found;
  // The target's window (or its interface tree), but for the target's own parts, what holds it, and the arrow.
  const auto window = _target->GetComponentInParent<GenericWindow>();
  const auto canvas = RootCanvasOf(*_target);
  const engine::SceneObject* scope = window ? &window->Object() : canvas ? &canvas->Object() : nullptr;
  if (!scope) return found;
  const auto around = [&](const engine::SceneObject& object) {
    return &object != &*_target && !object.IsChildOf(*_target) && !_target->IsChildOf(object) &&
           !object.IsChildOf(Object()) && object.ActiveInHierarchy() && Drawn(object);
  };
  for (const auto& button : scope->GetComponentsInChildren<engine::ui::Selectable>())
    if (around(button->Object()) && button->IsInteractable())
      found.push_back(TutorialOverlays::ScreenRect(button->Object()));
  for (const auto& text : scope->GetComponentsInChildren<engine::ui::Text>()) {
    if (!around(text->Object()) || !text->IsActiveAndEnabled() || text->GetText().empty()) continue;
    // The lines as drawn, not the box they are laid out in, which may be far wider.
    const Rect box = TutorialOverlays::ScreenRect(text->Object());
    const auto layout = text->CurrentLayout();
    if (!layout || layout->BoxSize().x <= 0 || layout->BoxSize().y <= 0) {
      found.push_back(box);
      continue;
    }
    const float sx = box.width / layout->BoxSize().x, sy = box.height / layout->BoxSize().y;
    const Rect& lines = layout->Extent();
    found.push_back({box.x + lines.x * sx, box.y + lines.y * sy, lines.width * sx, lines.height * sy});
  }
  for (const auto& bar : scope->GetComponentsInChildren<Bar>())
    if (around(bar->Object())) found.push_back(TutorialOverlays::ScreenRect(bar->Object()));
  // Icons: the pictures no larger than the arrow's own (a larger one is a frame or a backdrop).
  const Rect own = TutorialOverlays::ScreenRect(_image->Object());
  for (const auto& image : scope->GetComponentsInChildren<engine::ui::Image>()) {
    if (!around(image->Object()) || !image->IsActiveAndEnabled() || !image->ShownSprite().Valid()) continue;
    if (image->GetColor().a <= 0) continue;
    const Rect rect = TutorialOverlays::ScreenRect(image->Object());
    if (rect.width * rect.height <= own.width * own.height) found.push_back(rect);
  }
  return found;
}

std::pair<float, bool> TutorialArrow::ShareClearOf(const std::vector<Rect>& readable) const {
  const Rect full = TutorialOverlays::ScreenRect(_image->Object());
  const Rect target = TutorialOverlays::ScreenRect(ShownControl(*_target));
  float share = 1;
  bool covered = false;
  for (const Rect& other : readable) {
    if (other.Intersect(full).Empty() || !other.Intersect(target).Empty()) continue;
    const float clear = ShareShortOf(full, other, _arrowDirection);
    if (clear >= kShortest) {
      share = std::min(share, clear);
    } else {
      covered = true;
    }
  }
  return {std::clamp(share, kShortest, 1.0f), covered};
}

bool TutorialArrow::PictureOnScreen() const {
  const auto own = RootCanvasOf(Object());
  if (!own || !_image) return false;
  const auto size = own->Scale().size;
  for (const auto& corner : _image->Transform().WorldCorners())
    if (corner.x < 0 || corner.y < 0 || corner.x > size.x || corner.y > size.y) return false;
  return true;
}

// A control that is no longer shown (a part of the HUD that the kingdom map leaves out) takes the picture with it at
// once, and gives it back when it shows again; the arrow still points at it meanwhile.
void TutorialArrow::FollowTargetShown() {
  const bool shown = !_target || !_target->IsRect() || _target->ActiveInHierarchy();
  if (shown != _targetHidden) return;
  _targetHidden = !shown;
  FadeImage(shown ? 1.0f : 0.0f, shown ? kShowSeconds : 0.0f);
}

// A control at an edge of the screen is pointed at from the other side, so that the arrow is seen.
void TutorialArrow::KeepOnScreen() {
  if (_turnedOntoScreen || _turning || !_image || !_arrowObject || !_target || !_target->IsRect()) return;
  auto own = RootCanvasOf(Object());
  if (!own) return;
  // The picture's extent, whichever way it is turned.
  const auto corners = _image->Transform().WorldCorners();
  float left = corners[0].x, right = left, bottom = corners[0].y, top = bottom;
  for (const auto& corner : corners) {
    left = std::min(left, corner.x);
    right = std::max(right, corner.x);
    bottom = std::min(bottom, corner.y);
    top = std::max(top, corner.y);
  }
  const auto size = own->Scale().size;
  ArrowDirection other = _arrowDirection;
  if (_arrowDirection == ArrowDirection::ToUp && bottom < 0) other = ArrowDirection::ToDown;
  if (_arrowDirection == ArrowDirection::ToDown && top > size.y) other = ArrowDirection::ToUp;
  if (_arrowDirection == ArrowDirection::ToLeft && right > size.x) other = ArrowDirection::ToRight;
  if (_arrowDirection == ArrowDirection::ToRight && left < 0) other = ArrowDirection::ToLeft;
  if (other == _arrowDirection) return;
  _turnedOntoScreen = true;
  _arrowDirection = other;
  SetArrowDirection(_arrowDirection, true);
  SetPosition();
}

void TutorialArrow::ConfigureCanvas() {
  auto canvas = GetComponent<engine::ui::Canvas>();
  if (!canvas) return;
  canvas->SetOverrideSorting(true);
  const bool control = _target && _target->IsRect();
  canvas->SetSortingLayer(control ? engine::ui::SortingLayer::TutorialArrow : engine::ui::SortingLayer::Windows);
  canvas->SetSortingOrder(control ? kControlOrder : kSceneOrder);
}

void TutorialArrow::SetPosition() {
  if (!_target || !_arrowObject) return;
  try {
    auto own = RootCanvasOf(Object());
    Vector3 p = _target->Transform().WorldPosition();
    if (_target->IsRect()) {
      // The tip stops at the control's edge, so that the arrow leaves its face readable; from the side it points at
      // the edge's middle.
      const auto rect = ShownControl(*_target).Transform().WorldRect();
      const auto heading = _turning ? _turningTo : _arrowDirection;
      const auto across = _across && _across->IsRect() ? _across->Transform().WorldRect() : rect;
      if (Sideways(heading)) {
        p.x = heading == ArrowDirection::ToLeft ? rect.Max().x : rect.Min().x;
        p.y = (across.Min().y + across.Max().y) / 2;
      } else {
        if (_across && _across->IsRect()) p.x = (across.Min().x + across.Max().x) / 2;
        p.y = heading == ArrowDirection::ToUp ? rect.Min().y : rect.Max().y;
      }
      p = IntoCanvas(p, *_target, own);
      if (_targetContainer) {
        const auto corners = _targetContainer->Transform().WorldCorners();
        const float low = IntoCanvas(corners[0], *_targetContainer, own).y;
        const float high = IntoCanvas(corners[1], *_targetContainer, own).y;
        p.y = std::clamp(p.y, std::min(low, high), std::max(low, high));
      }
    } else {
      auto screen = ScreenPointOfScene(Stage(), p);
      if (!screen || !own) return;
      const Vector2 point = own->ScreenToCanvas({screen->x, screen->y});
      p = {point.x, point.y, 0};
    }
    _arrowObject->Transform().SetWorldPosition(p);
  } catch (...) {
    const std::string message = "Error tutorial errow, target object:" + (_target ? _target->Name() : std::string());
    try {
      std::throw_with_nested(std::runtime_error(message));
    } catch (...) {
      Log::Exception(std::current_exception());
    }
  }
}

void TutorialArrow::CheckDirection() {
  if (!_arrowObject) return;
  auto own = RootCanvasOf(Object());
  // The middle of the interface's height stands for its world origin: the root canvas's origin is its lower left.
  const float y = _arrowObject->Transform().WorldPosition().y - (own ? own->Scale().size.y / 2 : 0);
  if (y > 0) SetArrowDirection(ArrowDirection::ToUp, false);
  if (y < 0) SetArrowDirection(ArrowDirection::ToDown, false);
}

void TutorialArrow::SetArrowDirection(ArrowDirection direction, bool force) {
  if (!_arrowObject) return;
  const auto wanted = engine::Quaternion::AngleAxis(AngleOf(direction), {0, 0, 1});
  auto& transform = _arrowObject->Transform();
  if (force) {
    engine::Tweens::Kill(_arrowObject);
    transform.SetLocalRotation(wanted);
    _arrowDirection = direction;
    _turning = false;
    return;
  }
  // A turn under way toward the same direction goes on: restarting it each frame would only slow it.
  if (_turning ? _turningTo == direction : _arrowDirection == direction) return;
  engine::Tweens::Kill(_arrowObject);
  _turningTo = direction;
  _turning = true;
  engine::Tweens::Rotate(_arrowObject, wanted, kTurnSeconds).SetUnscaled().OnComplete(Existence(), [this, direction] {
    _arrowDirection = direction;
    _turning = false;
  });
}

}  // namespace orbisk

ORBISK_REGISTER_COMPONENT(orbisk::TutorialArrow)
