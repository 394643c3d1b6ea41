// How a shown word sits in the button it names, and where that button stands, for the journeys that compare a row of
// buttons.
#pragma once

#include <algorithm>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "core/rect.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/stage.h"
#include "engine/scene/transform.h"
#include "engine/text/text_layout.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "journeys/support/journey.h"
#include "journeys/support/screen_reader.h"
#include "ui/widgets/kit_button.h"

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

// The face of the shown button whose label reads `word`, where it stands: a priced button's face lies under its
// price. Nothing when no shown button reads it.
inline std::optional<Rect> FaceOf(Player& player, const std::string& word) {
  for (const auto& shown : ScreenReader(player.Stage()).Texts()) {
    if (shown.text != word || !shown.object) continue;
    if (const auto button = shown.object->GetComponentInParent<KitButton>(); button && button->face)
      return button->face->Object().Transform().WorldRect();
  }
  return std::nullopt;
}

// Expects the buttons reading `first` and `second` to stand side by side on one foot and as tall, a price above
// either.
inline void ExpectOnOneFoot(Player& player, const std::string& first, const std::string& second) {
  const auto a = FaceOf(player, first), b = FaceOf(player, second);
  ASSERT_TRUE(a && b) << first << ", " << second;
  EXPECT_NEAR(a->y, b->y, 1.0f) << "the feet of " << first << " and " << second;
  EXPECT_NEAR(a->height, b->height, 1.0f) << first << " and " << second;
}

// Expects the words of two buttons side by side to be drawn at one size, the longer shrinking no further than the
// other.
inline void ExpectWordsAtOneSize(Player& player, const std::string& first, const std::string& second) {
  const WordFit a = FitOf(player, first), b = FitOf(player, second);
  ASSERT_GT(a.fontSize, 0.0f) << first;
  ASSERT_GT(b.fontSize, 0.0f) << second;
  EXPECT_EQ(a.fontSize, b.fontSize) << first << " beside " << second;
}

// Expects the row that lays out the shown button named `name` to stand as tall as the button, in its own units.
inline void ExpectRowAsTallAsItsButton(Player& player, const std::string& name) {
  for (const auto& button : player.Stage().FindObjectsOfType<KitButton>()) {
    if (button->Object().Name() != name || !button->Object().ActiveInHierarchy()) continue;
    const auto row = button->Object().Parent();
    ASSERT_TRUE(row) << name;
    EXPECT_EQ(row->Transform().Size().y, button->Object().Transform().Size().y) << "the row of " << name;
    return;
  }
  ADD_FAILURE() << "no button " << name << " is shown";
}

}  // namespace orbisk::journeys
