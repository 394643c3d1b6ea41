// How a shown word sits in the button it names, for the journeys that compare a row of buttons' words.
#pragma once

#include <algorithm>
#include <string>

#include "engine/scene/scene_object.h"
#include "engine/scene/stage.h"
#include "engine/scene/transform.h"
#include "engine/text/text_layout.h"
#include "engine/ui/text.h"
#include "journeys/support/journey.h"

namespace orbisk::journeys {

// The font size a word is drawn at, and the room left on the narrower side between it and its button's edges, as a
// share of the button's width. Nothing when the word is not shown.
struct WordFit {
  float fontSize = 0.0f;
  float sideRoom = -1.0f;
};

inline WordFit FitOf(Player& player, const std::string& word) {
  for (const auto& label : player.Stage().FindObjectsOfType<engine::ui::Text>()) {
    if (!label->Object().ActiveInHierarchy() || label->GetText() != word) continue;
    const auto layout = label->CurrentLayout();
    const auto button = label->Object().Parent();
    if (!layout || !button) return {};
    const Rect box = label->Object().Transform().LocalRect();
    const Rect shown = label->Object().Transform().WorldRect();
    const Rect face = button->Transform().WorldRect();
    const float scale = box.width > 0.0f ? shown.width / box.width : 1.0f;
    const float left = shown.x + layout->Extent().x * scale - face.x;
    const float right = face.Right() - (shown.x + layout->Extent().Right() * scale);
    return {layout->FontSize(), std::min(left, right) / face.width};
  }
  return {};
}

}  // namespace orbisk::journeys
