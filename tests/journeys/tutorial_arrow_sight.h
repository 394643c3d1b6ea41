// What the tutorial's arrow shows a player: whether its picture is drawn, and what it lies over.
#pragma once

#include <algorithm>
#include <optional>
#include <string>

#include "city/scene/city_root.h"
#include "core/rect.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/stage.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "journeys/support/screen_reader.h"
#include "tutorial/overlays/tutorial_arrow.h"
#include "tutorial/overlays/tutorial_small_popup.h"
#include "ui/generic_window.h"
#include "ui/widgets/bar.h"
#include "ui/widgets/game/build_tab_item.h"
#include "ui/widgets/game/generic_item_widget.h"
#include "ui/widgets/game/troop_item.h"

namespace orbisk::journeys {

// Whether the arrow's picture is on the screen.
inline bool ArrowDrawn(const engine::Handle<TutorialArrow>& arrow) {
  return arrow && arrow->_arrowObject && arrow->_arrowObject->ActiveInHierarchy() && arrow->_image &&
         arrow->_image->GetColor().a > 0;
}

// An object's rectangle on the screen, in pixels, whichever way it is turned.
inline Rect Pixels(const engine::SceneObject& object) {
  const auto canvas = object.GetComponentInParent<engine::ui::Canvas>();
  const float scale = canvas ? canvas->Scale().pixelsPerUnit : 1.0f;
  const auto corners = object.Transform().WorldCorners();
  float left = corners[0].x, right = left, bottom = corners[0].y, top = bottom;
  for (const auto& corner : corners) {
    left = std::min(left, corner.x), right = std::max(right, corner.x);
    bottom = std::min(bottom, corner.y), top = std::max(top, corner.y);
  }
  return Rect{left * scale, bottom * scale, (right - left) * scale, (top - bottom) * scale};
}

// The row of a list (the construction list's, an item card's, a troop's) that holds what the arrow points at; the
// target itself elsewhere.
inline const engine::SceneObject& OwnRowOf(const engine::SceneObject& target) {
  if (const auto row = target.GetComponentInParent<BuildTabItem>()) return row->Object();
  if (const auto card = target.GetComponentInParent<GenericItemWidget>()) return card->Object();
  if (const auto troop = target.GetComponentInParent<TroopItem>()) return troop->Object();
  return target;
}

// Whether a rectangle lies wholly within another.
inline bool Within(const Rect& inner, const Rect& outer) {
  const Rect both = inner.Intersect(outer);
  return both.width >= inner.width - 1 && both.height >= inner.height - 1;
}

// Whether the texts of the list's row that holds what the arrow points at count, as those around it do.
enum class RowTexts { Left, Read };

// The texts that the arrow's picture lies over, but for those of what it points at (a button's own label) and of
// the list's row that holds it (unless `row` reads them too), those that the target's window hides (the PC's HUD
// beneath it), and the city's level flags, which go with the scene beneath the interface wherever the camera stands.
inline std::string TextsUnderTheArrow(engine::Stage& stage, RowTexts row = RowTexts::Left) {
  const auto arrow = stage.FindObjectOfType<TutorialArrow>();
  if (!ArrowDrawn(arrow) || !arrow->Target() || !arrow->Target()->IsRect()) return {};
  const Rect picture = Pixels(arrow->_image->Object());
  const Rect own = Pixels(row == RowTexts::Left ? OwnRowOf(*arrow->Target()) : *arrow->Target());
  const auto window = arrow->Target()->GetComponentInParent<GenericWindow>();
  const auto city = stage.FindObjectOfType<CityRoot>();
  const auto flags = city ? city->LevelFlags : engine::Handle<engine::SceneObject>();
  std::string covered;
  for (const auto& text : ScreenReader(stage).Texts()) {
    if (Within(text.screen, own)) continue;
    if (flags && text.object && text.object->IsChildOf(*flags)) continue;
    if (window && text.object && !text.object->GetComponentInParent<GenericWindow>() &&
        Within(text.screen, Pixels(window->Object())))
      continue;
    const Rect under = text.screen.Intersect(picture);
    if (under.width > 2 && under.height > 2) covered += (covered.empty() ? "\"" : ", \"") + text.text + "\"";
  }
  return covered;
}

// The bars and icons beside what the arrow points at that its picture lies over (a bar's end, a legend's square):
// the pictures no larger than the arrow's own, but for those of what it points at and of the arrow itself.
inline int PicturesUnderTheArrow(engine::Stage& stage) {
  const auto arrow = stage.FindObjectOfType<TutorialArrow>();
  if (!ArrowDrawn(arrow) || !arrow->Target() || !arrow->Target()->IsRect()) return 0;
  const Rect picture = Pixels(arrow->_image->Object());
  const Rect target = Pixels(*arrow->Target());
  const auto beside = [&](const engine::SceneObject& object) {
    if (!object.ActiveInHierarchy() || object.IsChildOf(arrow->Object())) return false;
    if (&object == &*arrow->Target() || object.IsChildOf(*arrow->Target()) || arrow->Target()->IsChildOf(object))
      return false;
    const Rect rect = Pixels(object);
    const Rect under = rect.Intersect(picture);
    return under.width > 2 && under.height > 2 && rect.Intersect(target).Empty();
  };
  int covered = 0;
  for (const auto& bar : stage.FindObjectsOfType<Bar>()) covered += beside(bar->Object());
  for (const auto& image : stage.FindObjectsOfType<engine::ui::Image>()) {
    if (!image->ShownSprite().Valid() || image->GetColor().a <= 0) continue;
    const Rect rect = Pixels(image->Object());
    if (rect.width * rect.height <= picture.width * picture.height) covered += beside(image->Object());
  }
  return covered;
}

// Where the tutorial's small popup shows its words, in pixels; none while it is not shown.
inline std::optional<Rect> WordsOnTheScreen(engine::Stage& stage) {
  const auto words = stage.FindObjectOfType<TutorialSmallPopup>();
  if (!words || !words->IsVisible() || !words->text) return std::nullopt;
  for (const auto& text : ScreenReader(stage).Texts())
    if (text.object && &*text.object == &words->text->Object()) return text.screen;
  return std::nullopt;
}

// The window of what the arrow points at; none when it points at no window's control.
inline const engine::SceneObject* WindowOf(const engine::Handle<TutorialArrow>& arrow) {
  const auto window = arrow && arrow->Target() ? arrow->Target()->GetComponentInParent<GenericWindow>()
                                               : engine::Handle<GenericWindow>();
  return window ? &window->Object() : nullptr;
}

// The texts of a window that the tutorial's small popup's words lie over.
inline std::string TextsUnderTheWords(engine::Stage& stage, const engine::SceneObject* window) {
  const auto words = WordsOnTheScreen(stage);
  if (!words || !window) return {};
  std::string covered;
  for (const auto& text : ScreenReader(stage).Texts()) {
    if (!text.object || !text.object->IsChildOf(*window)) continue;
    const Rect under = text.screen.Intersect(*words);
    if (under.width > 2 && under.height > 2) covered += (covered.empty() ? "\"" : ", \"") + text.text + "\"";
  }
  return covered;
}

}  // namespace orbisk::journeys
