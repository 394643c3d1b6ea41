/*
 * Walks the stage's active rows that lie under a canvas and are not faded out, and reports those
 * whose labelled buttons differ in width. The findings can then be turned into text for a failure
 * message, one line per row, which is empty when nothing was found.
 */
#include "journeys/support/button_rows.h"

#include <algorithm>
#include <cstdio>

#include "engine/scene/stage.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "ui/widgets/kit_button.h"
#include "ui/widgets/stack.h"

namespace orbisk::journeys {
namespace {

// Not faded out by a canvas group above it.
bool Opaque(const engine::SceneObject& object) {
  // One enabled group at zero alpha is enough to hide the object; a disabled group does not count.
  for (const auto& group : object.GetComponentsInParent<engine::ui::CanvasGroup>())
    if (group->IsActiveAndEnabled() && group->Alpha() <= 0) return false;
  return true;
}

}  // namespace

std::vector<UnlikeButtons> RowsOfUnlikeButtons(engine::Stage& stage) {
  std::vector<UnlikeButtons> found;
  for (const auto& row : stage.FindObjectsOfType<Row>()) {
    if (!row->IsActiveAndEnabled() || !row->Object().GetComponentInParent<engine::ui::Canvas>() ||
        !Opaque(row->Object()))
      continue;
    std::string words;
    float narrowest = 0, widest = 0;
    int buttons = 0;
    for (engine::SceneObject* child : row->LayoutChildren()) {
      const auto button = child->GetComponent<KitButton>();
      if (!button || !button->label) continue;
      const float width = child->Transform().Size().x;
      // The first button sets the minimum outright, as a minimum begun at 0 would stay there.
      narrowest = buttons == 0 ? width : std::min(narrowest, width);
      widest = std::max(widest, width);
      char size[16];
      std::snprintf(size, sizeof size, " %.0f", width);
      words += (buttons++ == 0 ? "" : ", ") + button->label->GetText() + size;
    }
    // Widths of 120 and 121 pass, 120 and 124 are reported; a lone button has nothing to differ
    // from.
    if (buttons >= 2 && widest - narrowest > 1) found.push_back({row->Object().Path(), words});
  }
  return found;
}

std::string Describe(const std::vector<UnlikeButtons>& rows) {
  std::string lines;
  for (const UnlikeButtons& row : rows) lines += "\n  " + row.path + ": " + row.buttons;
  return lines;
}

}  // namespace orbisk::journeys
