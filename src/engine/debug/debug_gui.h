// DebugGui: the immediate-mode toolkit of developer panels, drawn over everything else by the DebugOverlay.
//
// Panels call it from their draw callback, every frame, and read the player's input from the return values: a
// button returns true in the frame it was clicked, an edited value is written back through its reference. Positions
// and sizes are pixels of the drawable, y down from the top left, times the current scale. Labels and ids are
// shown as text, never read as a format. Only valid inside a draw callback of the overlay.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/vectors.h"
#include "engine/render/color.h"

namespace orbisk::engine {

class DebugGui {
 public:
  // The drawable's size in pixels.
  Vector2 ScreenSize() const;
  // Scales every panel begun after it (the scale matrix); 1 is the overlay's normal size.
  void SetScale(float scale);

  // A window titled `title`; `maxWidth` above 0 caps its width. Its controls go between Begin and End, which must be
  // called whatever Begin returned; false means it is collapsed.
  bool BeginPanel(std::string_view title, float maxWidth = 0);
  // Where the next panel opens the first time (its top left); later the player may move it.
  void PlaceNextPanel(Vector2 position);
  void EndPanel();
  // A row (horizontal) or a column of controls inside a panel; nests.
  void BeginGroup(bool horizontal);
  void EndGroup();
  // A scrolled region of the given height inside a panel; `toEnd` scrolls it to its end this frame.
  void BeginScroll(std::string_view id, float height, bool toEnd = false);
  void EndScroll();
  // Inside a scroll: `count` rows of one line each, of which only those in view are drawn (`row` with the index),
  // the rest taking their room, so that a long list costs what its visible rows cost.
  void ClippedRows(std::size_t count, const std::function<void(std::size_t)>& row);

  void Label(std::string_view text);
  void Label(std::string_view text, Color color);
  // A hover text for the control drawn last.
  void Tooltip(std::string_view text);
  bool Button(std::string_view label, float width = 0);
  // Flips `value` when clicked; returns whether it changed.
  bool Toggle(std::string_view label, bool& value);
  // One line of text; `maxCharacters` above 0 caps its length. Returns true when Enter was pressed in it.
  bool TextField(std::string_view id, std::string& text, float width = 0, std::size_t maxCharacters = 0);
  // The same, keeping only the typed characters that `accepts` lets through.
  bool TextField(std::string_view id, std::string& text, float width, const std::function<bool(char32_t)>& accepts);
  // Keeps the keyboard on the text field drawn last; a control pressed meanwhile keeps its press, and the field
  // takes the keyboard back after its release.
  void FocusLast();
  // Returns whether the value changed.
  bool Slider(std::string_view id, float& value, float min, float max, float width = 0);
  // One button per choice, `columns` a row; the chosen one shows pressed. Returns whether the choice changed.
  bool ChoiceGrid(std::string_view id, int& selected, std::span<const std::string> choices, int columns);

  // The centre of the control drawn last, where a pointer would press it.
  Vector2 LastItemCentre() const;

  // A text anywhere on the screen, outside any panel: top left at `position`, `size` pixels high.
  void ScreenText(Vector2 position, float size, Color color, std::string_view text);

 private:
  friend class DebugOverlay;
  DebugGui() = default;
  // Puts the next control beside the last one inside a horizontal group.
  void Place();

  float _scale = 1;
  // Per open group: whether it is a row, and whether it has a control yet.
  struct Group {
    bool horizontal;
    bool empty = true;
  };
  std::vector<Group> _groups;
};

}  // namespace orbisk::engine
