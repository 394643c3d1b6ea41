/*
 * Reads a stage's UI components afresh on each call and keeps no results, so an answer holds for
 * the moment it was asked. Texts and controls go through the same two filters: a positive opacity
 * from the canvas groups, then OnScreen, which cuts the object's rectangle to the masks above it
 * and to the viewport. The lookups narrow those lists: Find and FindBeside work on FindAll, while
 * Anchor picks the one text of Texts that marks a row. A lookup that fails returns nullopt and
 * writes its reason into the caller's string.
 */
#include "journeys/support/screen_reader.h"

#include <algorithm>
#include <cmath>

#include "engine/input/event_system.h"
#include "engine/scene/stage.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"
#include "engine/ui/mask.h"
#include "engine/ui/rect_clip.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_context.h"

namespace orbisk::journeys {
namespace {

using engine::Handle;
using engine::SceneObject;

// The opacity the canvas groups above leave an object.
float GroupAlpha(const SceneObject& object) {
  // Alphas multiply, so groups at 0.5 and 0.5 leave 0.25, and one active group at 0 hides the
  // object whatever the others say.
  float alpha = 1;
  for (const auto& group : object.GetComponentsInParent<engine::ui::CanvasGroup>())
    if (group->IsActiveAndEnabled()) alpha *= group->Alpha();
  return alpha;
}

// What the masks and clips above an object leave of its rectangle (in world units): each clips it to its own
// rectangle, and the outermost mask shows nothing where its graphic is transparent, as the mask draws. An inverted
// mask is not read.
std::optional<Rect> Unmasked(const SceneObject& object, Rect world) {
  // Each mask met on the way up overwrites this, so the outermost one decides; with no mask it
  // stays true.
  bool seenThrough = true;
  // The walk starts at the parent: a clip or mask on the object itself does not cut its own
  // rectangle.
  for (auto above = object.Parent(); above; above = above->Parent()) {
    if (const auto clip = above->GetComponent<engine::ui::RectClip>(); clip && clip->IsActiveAndEnabled())
      world = world.Intersect(above->Transform().WorldRect());
    const auto mask = above->GetComponent<engine::ui::Mask>();
    if (!mask || !mask->IsActiveAndEnabled() || mask->Inverted()) continue;
    const auto graphic = above->GetComponent<engine::ui::Graphic>();
    // A mask with no active graphic counts as transparent, like one whose colour has alpha 0.
    seenThrough = graphic && graphic->IsActiveAndEnabled() && graphic->GetColor().a > 0;
    world = world.Intersect(above->Transform().WorldRect());
  }
  if (!seenThrough || world.width <= 0 || world.height <= 0) return std::nullopt;
  return world;
}

// The part of an object's rectangle on the screen, in pixels; nullopt when it is off the screen, masked away or has
// no canvas.
std::optional<Rect> OnScreen(const SceneObject& object, engine::Stage& stage) {
  const auto canvas = object.GetComponentInParent<engine::ui::Canvas>();
  // Without a canvas there is no scale to turn world units into pixels.
  if (!canvas || !object.Transform().IsRect()) return std::nullopt;
  const auto world = Unmasked(object, object.Transform().WorldRect());
  if (!world) return std::nullopt;
  const float scale = canvas->Scale().pixelsPerUnit;
  const Rect pixels{world->x * scale, world->y * scale, world->width * scale, world->height * scale};
  const Vector2 viewport = engine::ui::UiContext::Of(stage).Viewport();
  // Cutting to the viewport moves the centre that a tap will use: pixels from x -20 with width 100
  // leave 0 to 80, so the centre is 40 and not 30.
  const Rect seen = pixels.Intersect({0, 0, viewport.x, viewport.y});
  if (seen.width <= 0 || seen.height <= 0) return std::nullopt;
  return seen;
}

// Says nothing of position: callers add OnScreen where the place matters.
bool Shown(const engine::ui::Graphic& graphic) {
  return graphic.IsActiveAndEnabled() && graphic.GetColor().a > 0 && GroupAlpha(graphic.Object()) > 0;
}

}  // namespace

std::vector<ShownText> ScreenReader::Texts() const {
  std::vector<ShownText> texts;
  for (const auto& text : _stage.FindObjectsOfType<engine::ui::Text>()) {
    if (text->GetText().empty() || !Shown(*text)) continue;
    if (auto seen = OnScreen(text->Object(), _stage)) texts.push_back({text->GetText(), *seen, text->ObjectHandle()});
  }
  // The origin is at the bottom, so a larger top comes first. Tops are compared exactly, since a
  // tolerance would not be transitive and std::stable_sort needs a consistent order; two texts
  // whose tops differ by a fraction of a pixel therefore count as separate rows.
  std::stable_sort(texts.begin(), texts.end(), [](const ShownText& a, const ShownText& b) {
    if (a.screen.Top() != b.screen.Top()) return a.screen.Top() > b.screen.Top();
    return a.screen.x < b.screen.x;
  });
  return texts;
}

std::vector<SizedText> ScreenReader::TextsSmallerThan(float units) const {
  std::vector<SizedText> found;
  for (const auto& text : _stage.FindObjectsOfType<engine::ui::Text>()) {
    if (text->GetText().empty() || !Shown(*text) || !OnScreen(text->Object(), _stage)) continue;
    const auto layout = text->CurrentLayout();
    // A text without a layout has no font size to measure and is left out.
    if (!layout) continue;
    const auto& transform = text->Object().Transform();
    // The length of the object's own up vector in world space is its accumulated vertical scale.
    // Subtracting the transformed origin removes the position, and the hypotenuse keeps a rotation
    // in the plane from changing the result. Font size 24 at a scale of 0.5 gives 12.
    const Vector3 up = transform.TransformPoint({0, 1, 0}) - transform.TransformPoint({0, 0, 0});
    const float size = layout->FontSize() * std::hypot(up.x, up.y);
    // A hair below, as a layout's whole pixels give it.
    if (size < units - 0.5f) found.push_back({layout->Text(), text->Object().Path(), size});
  }
  return found;
}

// Being covered by something else does not remove a control from this list; FindBeside checks that
// separately through TopAt.
std::vector<TapTarget> ScreenReader::Controls() const {
  std::vector<TapTarget> found;
  for (const auto& control : _stage.FindObjectsOfType<engine::ui::Selectable>()) {
    const SceneObject& object = control->Object();
    if (!control->IsInteractable() || !engine::ui::CanvasGroup::AllowsInteraction(object) || GroupAlpha(object) <= 0)
      continue;
    if (auto seen = OnScreen(object, _stage)) found.push_back({control->ObjectHandle(), seen->Center()});
  }
  return found;
}

// Compares whole strings, unlike Anchor's substring search. A control is added once however many
// of its texts match, and a matching label needs only to be visible, not itself on the screen.
std::vector<TapTarget> ScreenReader::FindAll(std::string_view textOrId) const {
  std::vector<TapTarget> found;
  for (auto& target : Controls()) {
    bool named = target.control->Name() == textOrId;
    for (const auto& text : target.control->GetComponentsInChildren<engine::ui::Text>())
      named = named || (text->GetText() == textOrId && Shown(*text));
    if (named) found.push_back(std::move(target));
  }
  return found;
}

std::optional<TapTarget> ScreenReader::Locate(const engine::Handle<engine::SceneObject>& control,
                                              std::string& why) const {
  // The handle is tested before anything is read through it; the later reasons need the control's
  // name.
  if (!control) {
    why = "the control is gone";
    return std::nullopt;
  }
  const auto selectable = control->GetComponent<engine::ui::Selectable>();
  if (!selectable || !selectable->IsInteractable() || !engine::ui::CanvasGroup::AllowsInteraction(*control) ||
      GroupAlpha(*control) <= 0) {
    why = control->Name() + " takes no tap";
    return std::nullopt;
  }
  const auto seen = OnScreen(*control, _stage);
  if (!seen) {
    why = control->Name() + " is not on the screen";
    return std::nullopt;
  }
  return TapTarget{control, seen->Center()};
}

std::optional<TapTarget> ScreenReader::Find(std::string_view textOrId, std::string& why) const {
  const std::vector<TapTarget> found = FindAll(textOrId);
  if (found.size() == 1) return found.front();
  // A window or popup open over the HUD is what the player is working in: a name that the HUD also shows means
  // the window's control.
  if (found.size() > 1) {
    // With "Close" in the HUD and in one popup, two are found and one is left here, so the popup's
    // is returned. Two outside the HUD stay ambiguous and fall through to the failure below.
    std::vector<TapTarget> outsideHud;
    for (const auto& target : found)
      if (!target.control->Scene().Name().starts_with("Scene_Hud")) outsideHud.push_back(target);
    if (outsideHud.size() == 1) return outsideHud.front();
  }
  why = (found.empty() ? "no shown, interactable control shows \"" : "several controls show \"") +
        std::string(textOrId) + "\". The screen shows:\n" + Describe();
  return std::nullopt;
}

// Matches any part of a text, so "Farm" is ambiguous when both "Farm" and "Farm 2" are shown. An
// empty anchor is held by every text.
std::optional<ShownText> ScreenReader::Anchor(std::string_view anchor, std::string& why) const {
  std::vector<ShownText> holding;
  for (auto& text : Texts())
    if (text.text.find(anchor) != std::string::npos) holding.push_back(std::move(text));
  if (holding.size() == 1) return holding.front();
  why = (holding.empty() ? "no shown text holds \"" : "several shown texts hold \"") + std::string(anchor) +
        "\". The screen shows:\n" + Describe();
  return std::nullopt;
}

std::optional<ShownText> ScreenReader::TextBeside(std::string_view anchor,
                                                  const std::function<bool(const std::string&)>& match,
                                                  std::string& why) const {
  const auto row = Anchor(anchor, why);
  if (!row) return std::nullopt;
  std::optional<ShownText> nearest;
  // The anchor's own text is among the candidates: if `match` takes it, its distance is 0 and
  // nothing can be nearer.
  for (auto& text : Texts()) {
    if (!match(text.text)) continue;
    const float distance = std::abs(text.screen.Center().y - row->screen.Center().y);
    // Only a strictly smaller distance replaces the choice, so a tie goes to the earlier text in
    // reading order: with the row at 300, a text at 310 wins over one at 290. No distance is too
    // far.
    if (!nearest || distance < std::abs(nearest->screen.Center().y - row->screen.Center().y)) nearest = std::move(text);
  }
  if (!nearest) why = "nothing that matches is shown beside \"" + std::string(anchor) + "\":\n" + Describe();
  return nearest;
}

std::optional<TapTarget> ScreenReader::FindBeside(std::string_view anchor, std::string_view textOrId,
                                                  std::string& why) const {
  const auto row = Anchor(anchor, why);
  if (!row) return std::nullopt;
  // Of the controls at the anchor's height the nearest that a finger reaches: a covered one (a line of a folded panel
  // under the window) only when no other is there.
  std::optional<TapTarget> nearest;
  bool nearestReached = false;
  for (const auto& target : FindAll(textOrId)) {
    const auto top = TopAt(target.point);
    // The hit may be a child of the control, such as its label, which counts as reaching the
    // control too.
    const bool reached = top && (top == target.control || top->IsChildOf(*target.control));
    const bool nearer = nearest && std::abs(target.point.y - row->screen.Center().y) <
                                       std::abs(nearest->point.y - row->screen.Center().y);
    // Being reached outranks distance: a reachable control 40 pixels away replaces a covered one
    // at 0, and no covered one can take the place back. Distance decides only between two of the
    // same kind.
    if (!nearest || (reached && !nearestReached) || (reached == nearestReached && nearer)) {
      nearest = target;
      nearestReached = reached;
    }
  }
  if (!nearest)
    why = "no shown, interactable control shows \"" + std::string(textOrId) + "\". The screen shows:\n" + Describe();
  return nearest;
}

// Takes the first hit as the topmost. No hit gives an empty handle, which FindBeside treats as not
// reached.
Handle<SceneObject> ScreenReader::TopAt(Vector2 screen) const {
  const auto hits = engine::EventSystem::Of(_stage).RaycastAll(screen);
  return hits.empty() ? Handle<SceneObject>() : hits.front().object;
}

std::string ScreenReader::Describe() const {
  std::string lines;
  for (const auto& text : Texts()) lines += "  " + text.text + "\n";
  return lines.empty() ? "  (no text)\n" : lines;
}

}  // namespace orbisk::journeys
