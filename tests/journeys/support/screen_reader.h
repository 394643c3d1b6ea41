// ScreenReader: what a player sees on the stage, as it is laid out: the texts shown and the controls that take a
// tap. Shown means active, on a canvas, not faded out by a canvas group, not masked or clipped away and at least partly
// on the screen.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/rect.h"
#include "core/vectors.h"
#include "engine/scene/handle.h"

namespace orbisk::engine {
class SceneObject;
class Stage;
}  // namespace orbisk::engine

namespace orbisk::journeys {

struct ShownText {
  std::string text;
  Rect screen;  // pixels, origin at the bottom left
  engine::Handle<engine::SceneObject> object;
};

// A shown text with the size it is drawn at, in canvas units: its layout's font size (after shrinking to fit) times
// the scales of its object and of those above it.
struct SizedText {
  std::string text, path;
  float size = 0;
};

struct TapTarget {
  engine::Handle<engine::SceneObject> control;
  Vector2 point;  // the centre of what is seen of it, in screen pixels
};

class ScreenReader {
 public:
  explicit ScreenReader(engine::Stage& stage) : _stage(stage) {}

  // The texts shown, top to bottom, then left to right.
  std::vector<ShownText> Texts() const;
  // The shown texts drawn smaller than `units`, in the stage's order.
  std::vector<SizedText> TextsSmallerThan(float units) const;
  // The one shown, interactable control whose object is named `textOrId` or that shows that text; otherwise
  // nullopt, with the reason in `why` (none, or several, and what is shown).
  std::optional<TapTarget> Find(std::string_view textOrId, std::string& why) const;
  // Of the texts that `match` takes, the one nearest in height to the one shown text that holds `anchor`: what a
  // row of a list or panel shows beside its name. nullopt, with the reason in `why`, when the anchor is not shown
  // once or nothing matches.
  std::optional<ShownText> TextBeside(std::string_view anchor, const std::function<bool(const std::string&)>& match,
                                      std::string& why) const;
  // As Find, of the controls named `textOrId` or showing it, the one nearest in height to the text that holds
  // `anchor` (the button of one row among rows that each have one); one that something covers only when none is
  // uncovered.
  std::optional<TapTarget> FindBeside(std::string_view anchor, std::string_view textOrId, std::string& why) const;
  // The control itself when it is shown and interactable; otherwise nullopt, with the reason in `why`.
  std::optional<TapTarget> Locate(const engine::Handle<engine::SceneObject>& control, std::string& why) const;
  // Every shown, interactable control, in the stage's order.
  std::vector<TapTarget> Controls() const;
  // The object on top at a screen point, if any.
  engine::Handle<engine::SceneObject> TopAt(Vector2 screen) const;
  // The texts shown, one line each, for failure messages.
  std::string Describe() const;

 private:
  std::vector<TapTarget> FindAll(std::string_view textOrId) const;
  std::optional<ShownText> Anchor(std::string_view anchor, std::string& why) const;

  engine::Stage& _stage;
};

}  // namespace orbisk::journeys
